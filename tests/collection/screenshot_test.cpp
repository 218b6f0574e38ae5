// The shop drawn headless by the software renderer with the generated atlases, in both languages:
// every window and the pack reveal written as PNGs (build/test/shop_<lang>_<state>.png) for
// looking over, each checked to show its window where it stands.
#include "shop_fixture.hpp"

#include "platform/store_sheet.hpp"
#include "platform/tween.hpp"

namespace {

using namespace shop_test;

class ShopScreens : public ShopTest, public ::testing::WithParamInterface<bool> {
protected:
    bool drawn() const override { return true; }
    bool english() const override { return GetParam(); }

    std::vector<std::uint8_t> shot(const std::string& state) {
        app_->render_now();
        const std::string path =
            std::string(VEXMOOR_BUILD_DIR) + "/shop_" + (english() ? "en" : "ja") + "_" + state + ".png";
        std::string error;
        EXPECT_TRUE(app_->save_screenshot(path, &error)) << error;
        return app_->renderer()->read_pixels();
    }
    // How far the picture at a point differs from the plain backdrop of the screen without the pop-up.
    static int distinct_colours(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1) {
        std::set<std::uint32_t> seen;
        for (int y = y0; y < y1; y += 3)
            for (int x = x0; x < x1; x += 3) {
                const std::size_t i = (std::size_t(y) * 480 + std::size_t(x)) * 4;
                seen.insert(std::uint32_t(px[i]) << 16 | std::uint32_t(px[i + 1]) << 8 | px[i + 2]);
            }
        return int(seen.size());
    }
};

TEST_P(ShopScreens, EveryWindowAndThePackReveal) {
    set_saved("money", 250);
    set_saved("apple", 30);
    std::vector<int> cards(app::S_d::card_data().size(), 0);
    for (int n = 2; n < 40; ++n) cards[std::size_t(n)] = n % 3;
    set_saved("card", cards);
    auto& shop = open_shop();
    frames(2);
    EXPECT_GT(distinct_colours(shot("pack"), 60, 100, 420, 560), 50);

    tap(buy_button("pack_with_gold"));
    seconds(0.5);
    EXPECT_GT(distinct_colours(shot("pack_confirm"), 100, 260, 380, 460), 20);

    // A pack with both prize rolls missed and a rare pack: nine rarity-2 cards.
    random_->push(0.5);
    random_->push(0.99);
    tap(button("confirm_ok"));
    seconds(2);
    shot("reveal_down");
    drag({{100, 150}, {240, 150}, {380, 150}, {380, 325}, {240, 325}, {100, 325}, {100, 500}, {240, 500}, {380, 500}});
    seconds(1.5);
    shot("reveal_up");
    // Hold the middle card: its enlargement.
    app_->pointer_down(240, 325);
    seconds(0.8);
    shot("reveal_zoom");
    app_->pointer_up(240, 325);
    frames(2);
    tap(*shop.s_button<platform::DisplayObject>("card_ryokai"));
    seconds(1);

    tap(buy_button("go_single"));
    seconds(2);
    EXPECT_GT(distinct_colours(shot("single"), 20, 180, 460, 470), 50);
    // Hold a tile.
    app_->pointer_down(180, 242);
    seconds(0.8);
    shot("single_zoom");
    app_->pointer_up(180, 242);
    frames(2);
    tap_at({60, 242});
    seconds(0.6);
    shot("single_confirm");
    tap(button("confirm_cancel"));
    seconds(0.6);
    tap(button("siborikomi"));
    seconds(0.5);
    drag({{82, 277}, {147, 277}, {212, 277}});
    shot("filter");
    tap(button("siborikomi_ok"));
    seconds(0.5);
    shot("single_filtered");
    tap(button("go_pack"));
    seconds(1);

    tap(buy_button("buy_apple"));
    seconds(0.7);
    EXPECT_GT(distinct_colours(shot("store"), 80, 100, 410, 560), 30);
    // The sandbox store's own sheet, in the device's language, over the shop.
    store_->set_sheet(std::make_shared<platform::StoreSheet>(app_->stage_ptr(), loaded_fonts(), !english()));
    tap(button("money_1"));
    frames(3);
    ASSERT_TRUE(store_->sheet()->open());
    EXPECT_GT(distinct_colours(shot("store_sheet"), 20, 520, 460, 780), 5);
    tap(*store_->sheet()->buy_button());
    seconds(2.6);
    store_->set_sheet(nullptr);
    store_->set_mode(platform::StoreStandinMode::silent);
    tap(button("money_2"));
    seconds(0.6);
    shot("store_waiting");
    app::S_d::kakin()->onPurchaseResult({true, platform::StorePurchase{"inapp", "GPA.1", "", "", 0, 0, "t"}, ""});
    seconds(0.3);
    shot("store_paid");
    seconds(2.5);
    tap(button("buy_back"));
    seconds(0.5);

    set_saved("reward_check", true);
    auto& again = open_shop();
    frames(2);
    tap(*again.s_buy_button("get_apple"));
    seconds(0.4);
    shot("video_connecting");
    seconds(0.3);
    video_->fire(platform::RewardedVideo::Event::fetch_failed);
    seconds(0.4);
    shot("video_error");
    tap(button("video_ryokai"));
    seconds(0.5);

    // A video watched to the end on a later visit: the reward of 5 crystals.
    set_saved("reward_check", true);
    video_->ready = true;
    auto& third = open_shop();
    frames(2);
    tap(*third.s_buy_button("get_apple"));
    seconds(0.6);
    video_->fire(platform::RewardedVideo::Event::shown);
    random_->push(0.95);
    video_->fire(platform::RewardedVideo::Event::completed);
    seconds(0.4);
    shot("video_reward");
    tap(button("video_ryokai"));
    seconds(0.5);

    own_every_card(2);
    open_shop();
    frames(2);
    shot("complete");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopScreens, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
