#pragma once
// The options screen's own buttons: an entry of the top window (and a link of the other window), an
// avatar, and a saved replay with its lock.
#include "kit/New_Sprite.hpp"
#include "options/option_rules.hpp"
#include "platform/image.hpp"
#include "platform/text_field.hpp"

#include <memory>
#include <string>
#include <vector>

namespace options {

// An entry: the plate "long_button" with the icon icon_<name> and the label w_<name> ("rule_etc" takes
// the icon of "other"; "twitter" the label w_share and both social icons). Centred on its position.
class Option_button : public kit::New_Sprite {
public:
    explicit Option_button(const std::string& entry);

    // A dark cover over the button, and no touches while it lies there.
    void light_or_dark(bool dark);
    bool dark() const { return cover_ != nullptr; }
    const std::string& entry() const { return entry_; }

private:
    std::string entry_;
    platform::ImagePtr cover_;
};

// Avatar n: the face "fa_<n>_circle" under the frame "taizi". A locked avatar is dark grey and takes no
// touches.
class Chara_button : public kit::New_Sprite {
public:
    explicit Chara_button(int n);

    // Avatar 0 is always open; avatar n once computer opponent n - 1 has been beaten (win_cpu[n - 1] > 0).
    static bool is_open(int n, const nlohmann::json& win_cpu);
    void set_locked(bool locked);
    // Fades the face out over 0.2 s, puts in avatar n's and fades it in over 0.2 s.
    void change(int n);

    int number() const { return number_; }
    bool locked() const { return locked_; }
    const platform::ImagePtr& face() const { return face_; }

private:
    int number_;
    bool locked_ = false;
    platform::ImagePtr face_;
};

// One saved replay: its result picture, a three-line label and, while locked, the key mark.
class Replay_button : public kit::New_Sprite {
public:
    explicit Replay_button(const std::string& result);

    // The label of the entry; locked when its id is among the locked ids.
    void set_data(const ReplayEntry& entry, const nlohmann::json& locked_ids);
    void lock();
    void unlock();

    std::string id;
    bool locking = false;
    // Its record is only on this device: drawn faded, and a tap offers nothing to fetch.
    bool local = false;

    const platform::TextFieldPtr& label() const { return label_; }
    const platform::ImagePtr& key_mark() const { return key_; }

private:
    platform::TextFieldPtr label_;
    platform::ImagePtr key_;
};

using Option_buttonPtr = std::shared_ptr<Option_button>;
using Chara_buttonPtr = std::shared_ptr<Chara_button>;
using Replay_buttonPtr = std::shared_ptr<Replay_button>;

}  // namespace options
