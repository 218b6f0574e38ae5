#include "app/save_store.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/S_d.hpp"
#include "app/base645.hpp"

namespace app {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the store's file the way the platform store does: a JSON object of texts.
void write_store_file(const fs::path& file, const json& slots) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << slots.dump(1);
}

// The JSON text inside a slot, as any standard reader would see it.
std::string slot_json_text(SaveSlot slot) {
    const std::optional<std::string> raw = save_store::slot_text(slot);
    if (!raw) return {};
    return slot == SaveSlot::none ? *raw : Base645::decode(*raw);
}

json slot_object(SaveSlot slot) {
    return json::parse(slot_json_text(slot));
}

bool trace_mentions(const std::string& part) {
    for (const std::string& line : S_d::for_trace())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::path(::testing::TempDir()) / "save_store_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        save_store::set_data_dir(dir_);
        S_d::set_save_place("0");
        S_d::set_for_trace({});
    }
    void TearDown() override {
        save_store::close();
        S_d::set_save_place("1003");
        fs::remove_all(dir_);
    }

    fs::path store_file() const { return dir_ / "0.json"; }

    void register_player(const std::string& name = "Tester", bool english = true) {
        save_store::write_first_save(
            first_save_values({.id = "Q2w3E4", .player_name = name, .starter = {3, 0, 2, 1}, .english = english}));
    }

    fs::path dir_;
};

TEST_F(SaveStoreTest, FirstSavePutsEveryKeyInItsSlotInItsEncoding) {
    EXPECT_FALSE(save_store::has_save());
    register_player();
    EXPECT_TRUE(save_store::has_save());

    const std::set<std::string> slot_1 = {"archive",       "card", "present", "present_id",
                                          "present_stock", "time", "win_cpu", "season"};
    const std::set<std::string> slot_2 = {"money", "apple",       "id",          "rate",
                                          "ban",   "battle_rate", "battle_free", "battle_friend"};
    // Slots 1 and 2 are standard padded Base64 of a JSON object; the third is the JSON itself.
    const json one = slot_object(SaveSlot::one), two = slot_object(SaveSlot::two),
               none = json::parse(*save_store::slot_text(SaveSlot::none));
    std::set<std::string> got_1, got_2;
    for (const auto& [k, v] : one.items()) got_1.insert(k);
    for (const auto& [k, v] : two.items()) got_2.insert(k);
    EXPECT_EQ(got_1, slot_1);
    EXPECT_EQ(got_2, slot_2);
    for (const auto& [k, v] : none.items()) {
        EXPECT_EQ(slot_1.count(k) + slot_2.count(k), 0U) << k;
        EXPECT_EQ(slot_of(k), SaveSlot::none) << k;
    }
    EXPECT_EQ(save_store::slot_text(SaveSlot::one)->size() % 4, 0U);

    EXPECT_EQ(two["rate"], 1500);
    EXPECT_EQ(two["id"], "Q2w3E4");
    EXPECT_EQ(one["present_id"], -5);
    EXPECT_EQ(one["archive"], json(std::vector<int>(35, 0)));
    EXPECT_EQ(one["card"], json({3, 0, 2, 1}));
    EXPECT_EQ(none["deck"][0], json({2, {3, 0, 2, 1}, "1st deck"}));
    for (int i = 1; i < 8; ++i) EXPECT_EQ(none["deck"][i], json({-1, json::array(), ""})) << i;
    EXPECT_EQ(none["battle_match"], json({1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The first login writes these, and nothing writes the slot placeholders.
    for (const char* later : {"now_ver", "update_cancel", "video_stock", "c_1", "c_2"})
        EXPECT_FALSE(save_store::load_data(later).has_value()) << later;
}

TEST_F(SaveStoreTest, SavingTouchesOnlyTheSlotsOfItsKeys) {
    // all_data_1 in a layout our encoder would never write: re-encoding it would show.
    const std::string slot_1 = Base645::encode("{ \"card\" : [1, 2],\n \"present_id\": -5 }");
    write_store_file(store_file(), {{"all_data_1", slot_1},
                                    {"all_data_2", Base645::encode(R"({"money":10,"rate":1500})")},
                                    {"all_data_none", R"({"deck_number":3,"chara":2})"}});

    save_store::save_data({{"money", 250}, {"deck_number", 1}});
    EXPECT_EQ(save_store::slot_text(SaveSlot::one), slot_1);
    EXPECT_EQ(slot_object(SaveSlot::two), json({{"money", 250}, {"rate", 1500}}));
    EXPECT_EQ(slot_object(SaveSlot::none), json({{"deck_number", 1}, {"chara", 2}}));

    // An empty list changes no slot; and what was saved is in the file, not only in memory.
    const std::string before = read_bytes(store_file());
    save_store::save_data({});
    EXPECT_EQ(read_bytes(store_file()), before);
    save_store::close();
    EXPECT_EQ(save_store::load_data("money"), json(250));
    EXPECT_EQ(save_store::slot_text(SaveSlot::one), slot_1);
}

TEST_F(SaveStoreTest, LaterPairWinsAndAbsentKeysAreUndefined) {
    register_player();
    save_store::save_data({{"rate", 1000}, {"rate", 1500}});
    EXPECT_EQ(save_store::load_data("rate"), json(1500));
    EXPECT_FALSE(save_store::load_data("c_1").has_value());
    EXPECT_FALSE(save_store::load_data("never_written").has_value());
}

TEST_F(SaveStoreTest, IntegersAreWrittenWithoutAFraction) {
    register_player();
    // Values decoded from a reply are 64-bit reals.
    save_store::save_data({{"present_id", 12.0}, {"news_id", -3.0}, {"battle_match", json({1.0, 0.5, 2.0})}});
    const std::string one = slot_json_text(SaveSlot::one), none = *save_store::slot_text(SaveSlot::none);
    EXPECT_NE(one.find("\"present_id\":12"), std::string::npos) << one;
    EXPECT_EQ(one.find("12.0"), std::string::npos) << one;
    EXPECT_NE(none.find("\"news_id\":-3,"), std::string::npos) << none;
    EXPECT_NE(none.find("[1,0.5,2]"), std::string::npos) << none;
}

TEST_F(SaveStoreTest, JapaneseTextsComeBackUnchanged) {
    register_player("プレイヤー", false);
    save_store::save_data({{"present", json::array({json::array({4, "お詫びの品", 50})})}});
    save_store::close();  // from the file, not from memory
    EXPECT_EQ(save_store::load_data("player_name"), json("プレイヤー"));
    EXPECT_EQ(save_store::load_data("deck")->at(0).at(2), json("ファーストデッキ"));
    EXPECT_EQ(save_store::load_data("present")->at(0).at(1), json("お詫びの品"));
    // Slot 1 holds the UTF-8 bytes, which a standard decoder reads.
    EXPECT_NE(slot_json_text(SaveSlot::one).find("お詫びの品"), std::string::npos);
}

struct CurrencyCase {
    std::string key;
    std::optional<json> stored;
    std::int32_t delta;
    std::int32_t expected;
};
void PrintTo(const CurrencyCase& c, std::ostream* os) {
    *os << c.key << " " << (c.stored ? c.stored->dump() : "absent") << " + " << c.delta;
}

class ChangeCurrency : public SaveStoreTest, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(ChangeCurrency, AddsAndStoresA32BitInteger) {
    const CurrencyCase& c = GetParam();
    register_player();
    json two = slot_object(SaveSlot::two);
    if (c.stored)
        two[c.key] = *c.stored;
    else
        two.erase(c.key);
    write_store_file(store_file(), {{"all_data_1", *save_store::slot_text(SaveSlot::one)},
                                    {"all_data_2", Base645::encode(two.dump())},
                                    {"all_data_none", *save_store::slot_text(SaveSlot::none)}});
    save_store::close();
    if (c.key == "money") save_store::change_money(c.delta);
    if (c.key == "apple") save_store::change_apple(c.delta);
    if (c.key == "rate") save_store::change_rate(c.delta);
    const json stored = slot_object(SaveSlot::two)[c.key];
    EXPECT_TRUE(stored.is_number_integer()) << stored.dump();
    EXPECT_EQ(stored, json(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Currencies, ChangeCurrency,
                         ::testing::Values(CurrencyCase{"money", json(50), -100, -50},
                                           CurrencyCase{"apple", std::nullopt, 5, 5},
                                           CurrencyCase{"rate", json(1500), 16, 1516},
                                           CurrencyCase{"money", json(50.0), -100, -50},
                                           CurrencyCase{"money", json(std::numeric_limits<std::int32_t>::max()), 1,
                                                        std::numeric_limits<std::int32_t>::min()},
                                           CurrencyCase{"apple", json("ten"), 3, 3}));

// depth lists, one inside the other.
std::string nested_lists(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// Slots that do not decode: each case damages one slot of an otherwise good save.
struct DamageCase {
    const char* name;
    SaveSlot slot;
    std::string raw;
    const char* key;  // a key of that slot
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedSlot : public SaveStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSlot, IsReadAsAbsentKeptAsideAndNeverOverwrittenUnseen) {
    const DamageCase& c = GetParam();
    register_player();
    json file = json::object();
    for (SaveSlot s : {SaveSlot::one, SaveSlot::two, SaveSlot::none})
        file[std::string(slot_name(s))] = s == c.slot ? c.raw : *save_store::slot_text(s);
    write_store_file(store_file(), file);
    save_store::close();

    // Reading: the key is absent, the other slots still read, and the trace says which slot.
    EXPECT_FALSE(save_store::load_data(c.key).has_value());
    EXPECT_TRUE(trace_mentions(std::string(slot_name(c.slot)))) << c.name;
    const char* other = c.slot == SaveSlot::two ? "card" : "money";
    EXPECT_TRUE(save_store::load_data(other).has_value());

    // Saving into another slot leaves the damaged text as it is.
    save_store::save_data({{c.slot == SaveSlot::two ? "season" : "money", 2}});
    EXPECT_EQ(save_store::slot_text(c.slot), c.raw);

    // Saving into it replaces it only after a copy of the damaged text is beside the store.
    save_store::save_data({{c.key, 7}});
    const fs::path copy = store_file().string() + "." + std::string(slot_name(c.slot)) + ".damaged-1";
    ASSERT_TRUE(fs::exists(copy)) << c.name;
    EXPECT_EQ(read_bytes(copy), c.raw);
    EXPECT_EQ(save_store::load_data(c.key), json(7));
    save_store::close();
    EXPECT_EQ(save_store::load_data(c.key), json(7));
    EXPECT_FALSE(fs::exists(store_file().string() + "." + std::string(slot_name(c.slot)) + ".damaged-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DamagedSlot,
    ::testing::Values(
        DamageCase{"not_base64", SaveSlot::one, "eyJjYXJkIjpbMV19!!", "present_id"},
        DamageCase{"base64_cut_short", SaveSlot::two, "eyJtb25leSI6MT", "money"},
        DamageCase{"base64_of_broken_json", SaveSlot::two, Base645::encode("{\"money\":"), "rate"},
        DamageCase{"base64_of_bad_utf8", SaveSlot::one, Base645::encode("{\"a\":\"\xff\"}"), "card"},
        DamageCase{"base64_of_a_list", SaveSlot::one, Base645::encode("[1,2]"), "season"},
        // {"money":1} with bits set below its last byte, which encode never writes.
        DamageCase{"base64_with_stray_low_bits", SaveSlot::two, "eyJtb25leSI6MX1=", "money"},
        // Nesting far beyond any saved value: the next save would re-serialise it recursively.
        DamageCase{"base64_nested_too_deep", SaveSlot::one, Base645::encode("{\"present\":" + nested_lists(9000) + "}"),
                   "card"},
        DamageCase{"plain_nested_too_deep", SaveSlot::none, "{\"deck\":" + nested_lists(9000) + "}", "deck_number"},
        DamageCase{"plain_nested_past_the_limit", SaveSlot::none, "{\"replay\":" + nested_lists(40) + "}", "chara"},
        DamageCase{"plain_not_json", SaveSlot::none, "{\"deck_number\":", "deck_number"},
        DamageCase{"plain_not_object", SaveSlot::none, "\"text\"", "chara"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nesting as deep as the store allows (the slot's object and 31 lists: 32 levels) saves and reads back.
// A value nested deeper (a reply can hold one) is refused by itself: the saved value and the rest of
// the slot stay, and the other pairs of the call are saved.
TEST_F(SaveStoreTest, ValuesNestedPastTheLimitAreRefusedAndTheSlotStays) {
    register_player();
    const json deep = json::parse(nested_lists(31));
    save_store::save_data({{"replay", deep}, {"present", deep}});
    save_store::close();
    EXPECT_EQ(save_store::load_data("replay"), deep);
    EXPECT_EQ(save_store::load_data("present"), deep);
    for (int depth : {32, 100000}) {
        SavePairs pairs;  // moved in: copying a value nested that deep would itself recurse
        pairs.emplace_back("replay", json::parse(nested_lists(depth)));
        pairs.emplace_back("deck_number", depth);
        save_store::save_data(pairs);
        save_store::close();
        EXPECT_EQ(save_store::load_data("replay"), deep) << depth;
        EXPECT_EQ(save_store::load_data("deck_number"), json(depth));
        EXPECT_TRUE(trace_mentions("save of replay refused"));
    }
}

TEST_F(SaveStoreTest, DamagedStoreFileIsKeptAsideAndReadsAsNoSave) {
    fs::create_directories(dir_);
    std::ofstream(store_file(), std::ios::binary) << "{\"all_data_1\": \"eyJ";
    EXPECT_FALSE(save_store::has_save());
    EXPECT_FALSE(save_store::load_data("money").has_value());
    EXPECT_EQ(read_bytes(store_file().string() + ".damaged-1"), "{\"all_data_1\": \"eyJ");
    EXPECT_TRUE(trace_mentions("save store"));
    // Registration may then start afresh over it.
    register_player();
    save_store::close();
    EXPECT_TRUE(save_store::has_save());
}

}  // namespace
}  // namespace app
