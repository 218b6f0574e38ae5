#pragma once
// The sandbox store's purchase sheet: what a phone's store shows over the app before it charges
// anything, drawn by the platform layer on top of the stage (the app's own screens never draw it).
// It names the product and asks the player to buy or cancel; a dim veil under it takes every other
// touch. The stand-in store answers the purchase only once the player has chosen.
#include "platform/display_object.hpp"
#include "platform/font.hpp"
#include "platform/stage.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class StoreSheet {
public:
    // The sheet's words follow the device's language: Japanese or English.
    StoreSheet(std::shared_ptr<Stage> stage, std::shared_ptr<FontRegistry> fonts, bool japanese);
    ~StoreSheet();
    StoreSheet(const StoreSheet&) = delete;
    StoreSheet& operator=(const StoreSheet&) = delete;

    // Shows the sheet for the product; `answer` runs once, with true for Buy and false for Cancel (or
    // false when another request replaces this one or the sheet goes away).
    void ask(const std::string& product_id, std::function<void(bool bought)> answer);
    bool open() const { return bool(answer_); }

    // The sheet's pieces, while it is open (window tests click them).
    const std::shared_ptr<Container>& root() const { return root_; }
    const std::shared_ptr<Container>& buy_button() const { return buy_; }
    const std::shared_ptr<Container>& cancel_button() const { return cancel_; }

private:
    void build(const std::string& product_id);
    std::shared_ptr<Container> make_button(const std::string& name, const std::string& text, double y, double height,
                                           std::uint32_t fill, std::uint32_t ink, bool answer);
    void close(bool bought);

    std::weak_ptr<Stage> stage_;
    std::shared_ptr<FontRegistry> fonts_;
    bool japanese_;
    std::shared_ptr<Container> root_, buy_, cancel_;
    std::function<void(bool)> answer_;
};

}  // namespace platform
