#pragma once
// The shop's picture buttons: a coloured base at 0.7 with the pictures and words of its kind,
// centred on its position, and a veil of its own that darkens it.
//   0 pack_with_gold   1 pack_with_apple   2 buy_apple   3 go_single   4 get_apple   5 go_pack
#include "kit/New_Sprite.hpp"
#include "platform/image.hpp"

#include <memory>
#include <string>

namespace collection {

class Buy_button : public kit::New_Sprite {
public:
    explicit Buy_button(int kind);

    // Yes: veiled and untouchable ("dark"); no: unveiled and touchable again.
    void black(bool yes);
    bool dark() const { return dark_; }
    int kind() const { return kind_; }

    // The child name of a kind.
    static std::string name_of(int kind);

    platform::ImagePtr blackimage;

private:
    int kind_;
    bool dark_ = false;
};

using Buy_buttonPtr = std::shared_ptr<Buy_button>;

}  // namespace collection
