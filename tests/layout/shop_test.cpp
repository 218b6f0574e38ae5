// The layout of the shop on the real hub in both languages: the packs, a pack's confirmation, short of
// gold, the face-down and uncovered reveal with an enlarged card, the single cards and their confirmation,
// short of crystals, the filter, the crystal store waiting and paid, the rewarded video's notices, and the
// shop of a player who owns every card.
#include "layout_world.hpp"

#include "collection/Kakin.hpp"
#include "collection/Shopping.hpp"
#include "collection/shop_random.hpp"
#include "platform/rewarded_video.hpp"
#include "platform/store_billing.hpp"
#include "tests/collection/scripted_random.hpp"

namespace {

using app::S_d;
using nlohmann::json;

// A video service whose events the flow fires.
class FiredVideo final : public platform::RewardedVideo {
public:
    void start(std::string) override {}
    void fetch() override {}
    bool available() const override { return ready; }
    void show() override {}
    void fire(Event e) { emit(e); }
    bool ready = false;
};

class Shop : public layout_test::LayoutWorld {
protected:
    void SetUp() override {
        LayoutWorld::SetUp();
        if (IsSkipped()) return;
        store_ = std::make_shared<platform::StandinStore>(platform::StoreStandinMode::sandbox, app_->main_queue());
        S_d::set_store_billing(store_);
        video_ = std::make_shared<FiredVideo>();
        S_d::set_rewarded_video(video_);
        random_ = std::make_shared<shop_test::ScriptedRandom>(std::initializer_list<double>{}, 0.5);
        collection::set_shop_random(random_);
    }
    void TearDown() override {
        LayoutWorld::TearDown();
        S_d::set_store_billing(nullptr);
        S_d::set_rewarded_video(nullptr);
        collection::set_shop_random(nullptr);
    }
    collection::Shopping& shop() { return dynamic_cast<collection::Shopping&>(*top_->hub()->mode_A[0]); }
    void buy(const char* name) { tap_object(*shop().s_buy_button(name)); }
    void button(const char* name) { tap_object(*shop().s_button<platform::DisplayObject>(name)); }
    // The shop built again, as a visit from another tab builds it.
    void revisit() {
        to_tab("option");
        to_tab("shop");
    }

    std::shared_ptr<platform::StandinStore> store_;
    std::shared_ptr<FiredVideo> video_;
    std::shared_ptr<shop_test::ScriptedRandom> random_;
};

TEST_P(Shop, PacksSinglesStoreAndVideo) {
    ASSERT_TRUE(reach_hub([&] {
        std::vector<int> cards(S_d::card_data().size(), 0);
        for (int n = 2; n < 40; ++n) cards[std::size_t(n)] = n % 3;
        S_d::save_data({{"money", 250}, {"apple", 30}, {"card", cards}, {"player_name", longest_name()}});
    }));
    to_tab("shop");
    look("shop_packs");

    // A pack of cards never owned: each shows its NEW badge.
    S_d::save_data({{"card", std::vector<int>(S_d::card_data().size(), 0)}});
    buy("pack_with_gold");
    seconds(0.5);
    look("shop_pack_confirmation");
    // Both prize rolls missed, then a rare pack: nine rarity-2 cards.
    random_->push(0.5);
    random_->push(0.99);
    button("confirm_ok");
    seconds(2);
    look("shop_reveal_face_down");
    drag({{100, 150}, {240, 150}, {380, 150}, {380, 325}, {240, 325}, {100, 325}, {100, 500}, {240, 500}, {380, 500}},
         1);
    seconds(1.5);
    look("shop_reveal_uncovered");
    app_->pointer_down(240, 325);
    seconds(0.8);
    look("shop_reveal_card_zoom");
    app_->pointer_up(240, 325);
    frames(2);
    button("card_ryokai");
    seconds(1);

    // Short of gold now (250 - 100 left 150: a second pack of 100 is fine, the third is not).
    S_d::save_data({{"money", 40}});
    revisit();
    buy("pack_with_gold");
    seconds(0.6);
    look("shop_short_of_gold");
    seconds(2);

    buy("go_single");
    seconds(2);
    look("shop_singles");
    app_->pointer_down(180, 242);
    seconds(0.8);
    look("shop_single_zoom");
    app_->pointer_up(180, 242);
    frames(2);
    tap(60, 242);
    seconds(0.6);
    look("shop_single_confirmation");
    button("confirm_cancel");
    seconds(0.6);
    // Too few crystals for any card: every tile dark with its notice.
    S_d::save_data({{"apple", 0}});
    revisit();
    buy("go_single");
    seconds(2);
    look("shop_singles_short_of_crystal");
    button("siborikomi");
    seconds(0.5);
    drag({{82, 277}, {147, 277}, {212, 277}}, 1);
    look("shop_filter");
    button("siborikomi_ok");
    seconds(0.5);
    look("shop_singles_filtered");
    button("go_pack");
    seconds(1);

    buy("buy_apple");
    seconds(0.7);
    look("shop_crystal_store");
    store_->set_mode(platform::StoreStandinMode::silent);
    button("money_2");
    seconds(0.6);
    look("shop_store_waiting");
    S_d::kakin()->onPurchaseResult({true, platform::StorePurchase{"inapp", "GPA.1", "", "", 0, 0, "t"}, ""});
    seconds(0.3);
    look("shop_store_paid");
    seconds(2.5);
    button("buy_back");
    seconds(0.5);

    S_d::save_data({{"reward_check", true}});
    revisit();
    buy("get_apple");
    seconds(0.4);
    look("shop_video_connecting");
    seconds(0.3);
    video_->fire(platform::RewardedVideo::Event::fetch_failed);
    seconds(0.4);
    look("shop_video_error");
    button("video_ryokai");
    seconds(0.5);

    S_d::save_data({{"reward_check", true}});
    video_->ready = true;
    revisit();
    buy("get_apple");
    seconds(0.6);
    video_->fire(platform::RewardedVideo::Event::shown);
    random_->push(0.95);
    video_->fire(platform::RewardedVideo::Event::completed);
    seconds(0.4);
    look("shop_video_reward");
    button("video_ryokai");
    seconds(0.5);

    std::vector<int> every(S_d::card_data().size(), 0);
    for (std::size_t n = 0; n < every.size(); ++n) {
        const int r = S_d::card_data()[n].i(15);
        if (r >= 0 && r <= 2) every[n] = 2;
    }
    S_d::save_data({{"card", every}});
    revisit();
    look("shop_every_card_owned");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Shop, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "english" : "japanese"; });

}  // namespace
