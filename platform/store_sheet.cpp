/*
 * Draws a purchase sheet over the stage and turns one tap into a yes or no. ask stores the answer
 * callback, build makes the tree under root_, and close takes it down and hands over the choice. A
 * pending answer_ is what marks the sheet as open, and the callback is taken out of it before
 * being called, so one request is answered once.
 */
#include "platform/store_sheet.hpp"

#include "platform/image.hpp"
#include "platform/label.hpp"
#include "platform/touch.hpp"

namespace platform {

namespace {

// The sheet rises from the bottom of the 480x800 stage, as a phone's purchase sheet does.
constexpr double k_stage_w = 480, k_stage_h = 800, k_sheet_top = 500, k_margin = 24;
constexpr const char* k_font = "yasashisa";

struct Words {
    const char* title;
    const char* product;
    const char* note;
    const char* buy;
    const char* cancel;
};

// Both sets are static, so the reference returned stays valid for the caller.
const Words& words(bool japanese) {
    static const Words en{"Sandbox store", "Product: ", "A test purchase: nothing is charged.", "Buy", "Cancel"};
    static const Words ja{"サンドボックスストア", "商品：", "テスト購入です。料金はかかりません。", "購入する",
                          "キャンセル"};
    return japanese ? ja : en;
}

std::shared_ptr<Label> label(const std::shared_ptr<FontRegistry>& fonts, const std::string& text, double size,
                             std::uint32_t ink, bool bold = false) {
    TextFormat f;
    f.font = k_font;
    f.size = size;
    f.color = Color::rgb(ink);
    f.bold = bold;
    auto l = Label::make(fonts, text, f);
    // Text lets touches through to what lies beneath, so a touch on a caption lands on the
    // button's fill.
    l->set_touchable(false);
    return l;
}

}  // namespace

StoreSheet::StoreSheet(std::shared_ptr<Stage> stage, std::shared_ptr<FontRegistry> fonts, bool japanese)
    : stage_(stage), fonts_(std::move(fonts)), japanese_(japanese) {}

StoreSheet::~StoreSheet() {
    if (root_ && !stage_.expired()) root_->remove_from_parent();
    // An answer that is still owed goes out as a cancel, so that its purchase is not left waiting.
    if (auto answer = std::move(answer_)) answer(false);
}

void StoreSheet::ask(const std::string& product_id, std::function<void(bool)> answer) {
    // A request still open is answered as cancelled before its callback is overwritten; otherwise
    // that purchase would never be answered.
    if (answer_) close(false);
    answer_ = std::move(answer);
    build(product_id);
    if (auto stage = stage_.lock()) stage->add_child(root_);
}

void StoreSheet::build(const std::string& product_id) {
    const Words& w = words(japanese_);
    root_ = std::make_shared<Container>();
    root_->set_name("store_sheet");
    // The veil takes every touch that misses the sheet's buttons.
    auto veil = Quad::make(k_stage_w, k_stage_h, 0x000000);
    veil->set_alpha(0.45);
    root_->add_child(veil);
    auto panel = Quad::make(k_stage_w, k_stage_h - k_sheet_top, 0xF5F5F7);
    panel->set_position(0, k_sheet_top);
    root_->add_child(panel);
    auto handle = Quad::make(44, 5, 0xC7C7CC);
    handle->set_position((k_stage_w - 44) / 2, k_sheet_top + 10);
    root_->add_child(handle);
    auto title = label(fonts_, w.title, 19, 0x1C1C1E, true);
    title->set_position(k_margin, k_sheet_top + 28);
    root_->add_child(title);
    auto product = label(fonts_, std::string(w.product) + product_id, 15, 0x1C1C1E);
    product->set_position(k_margin, k_sheet_top + 66);
    root_->add_child(product);
    auto note = label(fonts_, w.note, 13, 0x6E6E73);
    note->set_position(k_margin, k_sheet_top + 94);
    root_->add_child(note);
    // The buttons stack inside the 300-high panel: Buy covers y 636 to 692 and Cancel 706 to 752.
    buy_ = make_button("store_buy", w.buy, k_sheet_top + 136, 56, 0x1A73E8, 0xFFFFFF, true);
    cancel_ = make_button("store_cancel", w.cancel, k_sheet_top + 206, 46, 0xE5E5EA, 0x1A73E8, false);
    root_->add_child(buy_);
    root_->add_child(cancel_);
}

std::shared_ptr<Container> StoreSheet::make_button(const std::string& name, const std::string& text, double y,
                                                   double height, std::uint32_t fill, std::uint32_t ink, bool answer) {
    auto button = std::make_shared<Container>();
    button->set_name(name);
    button->set_position(k_margin, y);
    const double width = k_stage_w - 2 * k_margin;
    button->add_child(Quad::make(width, height, fill));
    auto l = label(fonts_, text, 17, ink, true);
    l->set_position((width - l->width()) / 2, (height - l->height()) / 2);
    button->add_child(l);
    // A tap: the touch ends on the button it began on.
    button->add_touch_listener([this, answer](TouchEvent& e) {
        if (e.phase != TouchPhase::ended || !e.current_target) return;
        // A touch keeps the target it began on, so its end arrives here even when the finger has
        // slid off; the release point, compared in the same global space, tells the two apart.
        const Rect r = e.current_target->bounds_in(nullptr);
        if (!r.contains(e.global)) return;
        close(answer);
    });
    return button;
}

void StoreSheet::close(bool bought) {
    // The sheet goes before the answer runs: the answer may open the next one.
    if (root_) root_->remove_from_parent();
    // After a tap, the button's own listener is still running here; Stage::dispatch holds the
    // chain, so dropping these references does not destroy the button under it.
    root_.reset();
    buy_.reset();
    cancel_.reset();
    if (auto answer = std::move(answer_)) {
        // A moved-from std::function has an unspecified state, so it is cleared explicitly;
        // otherwise open() could stay true and an ask made by the answer would close again.
        answer_ = nullptr;
        answer(bought);
    }
}

}  // namespace platform
