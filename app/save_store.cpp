#include "app/save_store.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "platform/kv_store.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string zeros(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += i == 0 ? "0" : ",0";
    return s + "]";
}

std::vector<SaveKey> make_save_keys() {
    using F = SaveForm;
    constexpr SaveSlot one = SaveSlot::one, two = SaveSlot::two, none = SaveSlot::none;
    // The slot lists of all_data_1 and all_data_2 are part of the format the server's copy shares; a key
    // never moves between slots.
    static const std::string archive = zeros(35), win_cpu = zeros(12);
    return {
        {"archive", one, F::integer_list, archive},
        {"c_1", one, F::list, ""},
        {"card", one, F::integer_list, ""},
        {"present", one, F::list, "[]"},
        {"present_id", one, F::integer, "-5"},
        {"present_stock", one, F::list, "[]"},
        {"time", one, F::integer, "0"},
        {"win_cpu", one, F::integer_list, win_cpu},
        {"season", one, F::integer, "1"},
        {"c_2", two, F::list, ""},
        {"money", two, F::integer, "0"},
        {"apple", two, F::integer, "0"},
        {"id", two, F::text, ""},
        {"rate", two, F::integer, "1500"},
        {"ban", two, F::boolean, "false"},
        {"battle_rate", two, F::integer_list, "[0,0]"},
        {"battle_free", two, F::integer_list, "[0,0]"},
        {"battle_friend", two, F::integer_list, "[0,0]"},
        {"deck", none, F::list, ""},
        {"deck_number", none, F::integer, "0"},
        {"chara", none, F::integer, "0"},
        {"player_name", none, F::text, ""},
        {"login", none, F::integer, "0"},
        {"news", none, F::list, "[]"},
        {"news_id", none, F::integer, "-5"},
        {"se_on", none, F::boolean, "true"},
        {"bgm_on", none, F::boolean, "true"},
        {"twitter", none, F::list, "[]"},
        {"replay", none, F::list, "[]"},
        {"replay_save", none, F::list, "[]"},
        {"server_second", none, F::integer, "0"},
        {"reward_second", none, F::integer, "0"},
        {"reward_check", none, F::boolean, "true"},
        {"first_win", none, F::boolean, "false"},
        {"battle_match", none, F::number_list, "[1,2,3,4,5,4,3,2,1,0,1,2,0,0,0,0,0,0,0,0,0,0,0,0]"},
        {"battle_wall", none, F::number, "200"},
        {"friend_id", none, F::list, "[]"},
        {"tumemasu", none, F::list, "[]"},
        {"tumemasu_id", none, F::integer, "0"},
        {"show_all", none, F::boolean, "true"},
        {"league", none, F::list, "[]"},
        {"before_ver", none, F::number, "1000"},
        {"now_ver", none, F::number, ""},
        {"update_cancel", none, F::boolean, ""},
        {"video_stock", none, F::integer, ""},
        // Ours: the store orders already credited, oldest first (Kakin::settle). Absent reads as none.
        {"kakin_order", none, F::list, ""},
        // Ours: the account's device token from the game server (app/account_token.hpp).
        {"token", none, F::text, ""},
    };
}

constexpr std::array<SaveSlot, 3> kSlots = {SaveSlot::one, SaveSlot::two, SaveSlot::none};

int slot_index(SaveSlot slot) {
    return static_cast<int>(slot);
}

// The game's own values nest a few levels (a replay entry in its list in the slot's object). Writing
// a slot back walks its tree recursively, so a slot nested deeper than this is damage, never ours.
constexpr int kMaxNesting = 32;

// The slot's JSON, or discarded; too_deep when some list or object lies deeper than kMaxNesting
// levels (the slot's object being the first). The parser itself does not recurse.
json parse_slot_json(const std::string& text, bool& too_deep) {
    too_deep = false;
    const json::parser_callback_t check = [&too_deep](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= kMaxNesting) too_deep = true;
        return !too_deep;  // keeps nothing more once the slot is damage
    };
    return json::parse(text, check, false);
}

// Whether a value fits in a slot: its lists and objects, under the slot's own object, nest at most
// kMaxNesting levels. Walked without recursion, since a value parsed from a reply may nest any depth;
// copying or writing such a value would recurse through every level.
bool fits_in_slot(const json& value) {
    std::vector<std::pair<const json*, int>> open{{&value, 2}};  // the slot's object is level 1
    while (!open.empty()) {
        const auto [v, level] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        if (level > kMaxNesting) return false;
        for (const json& child : *v) open.emplace_back(&child, level + 1);
    }
    return true;
}

struct Decoded {
    json object = json::object();
    std::optional<std::string> damaged;  // the slot's raw text, when it did not decode
    std::string why;
};

void log_line(const std::string& line) {
    S_d::add_trace(line);
    std::fprintf(stderr, "vexmoor: %s\n", line.c_str());
}

struct OpenStore {
    fs::path dir;
    std::string name;
    std::unique_ptr<platform::KvStore> kv;
    // The damaged text last reported per slot: a slot that stays damaged is reported once, not on every
    // read, so that it does not push everything else out of the short trace.
    std::map<int, std::string> reported;
};

std::optional<fs::path>& configured_dir() {
    static std::optional<fs::path> dir;
    return dir;
}

OpenStore& open_store() {
    static OpenStore open;
    return open;
}

Decoded decode_slot(const platform::KvStore& kv, SaveSlot slot) {
    Decoded d;
    const std::optional<std::string> text = kv.get(slot_name(slot));
    if (!text || text->empty()) return d;
    std::string json_text;
    if (slot == SaveSlot::none) {
        json_text = *text;
    } else if (auto bytes = Base645::decode_strict(*text)) {
        // Strict: a slot is ours only if it is exactly what encode writes; anything else is damage to keep.
        json_text = std::move(*bytes);
    } else {
        d.damaged = *text;
        d.why = "is not Base64";
        return d;
    }
    bool too_deep = false;
    json parsed = parse_slot_json(json_text, too_deep);
    if (too_deep) {
        d.damaged = *text;
        d.why = "nests deeper than " + std::to_string(kMaxNesting) + " levels";
    } else if (parsed.is_discarded()) {
        d.damaged = *text;
        d.why = "does not hold JSON";
    } else if (!parsed.is_object()) {
        d.damaged = *text;
        d.why = "does not hold a JSON object";
    } else {
        d.object = std::move(parsed);
    }
    return d;
}

void report_if_damaged(SaveSlot slot, const Decoded& d) {
    if (!d.damaged) return;
    auto& reported = open_store().reported;
    auto it = reported.find(slot_index(slot));
    if (it != reported.end() && it->second == *d.damaged) return;
    reported[slot_index(slot)] = *d.damaged;
    log_line("save slot " + std::string(slot_name(slot)) + " " + d.why + "; its keys read as absent");
}

Decoded read_slot(const platform::KvStore& kv, SaveSlot slot) {
    Decoded d = decode_slot(kv, slot);
    report_if_damaged(slot, d);
    return d;
}

// The damaged text goes to a file of its own beside the store's, never over an earlier copy.
bool keep_damaged(const platform::KvStore& kv, SaveSlot slot, const std::string& raw) {
    std::error_code ec;
    fs::create_directories(kv.file_path().parent_path(), ec);
    fs::path prefix = kv.file_path();
    prefix += "." + std::string(slot_name(slot)) + ".damaged-";
    if (const auto copy = platform::keep_aside(prefix, raw)) {
        log_line("save slot " + std::string(slot_name(slot)) + " did not decode; kept as " + copy->string() +
                 " before it is replaced");
        return true;
    }
    log_line("save slot " + std::string(slot_name(slot)) +
             " did not decode and could not be copied aside; it is not replaced");
    return false;
}

bool store_slot(platform::KvStore& kv, SaveSlot slot, const json& object, const Decoded& before) {
    if (before.damaged && !keep_damaged(kv, slot, *before.damaged)) return false;
    // Texts that are not UTF-8 cannot be JSON; they are replaced rather than losing the whole slot.
    std::string text = object.dump(-1, ' ', false, json::error_handler_t::replace);
    if (slot != SaveSlot::none) text = Base645::encode(text);
    if (!kv.set(slot_name(slot), std::move(text))) {
        log_line("save slot " + std::string(slot_name(slot)) + " could not be stored");
        return false;
    }
    return true;
}

void commit(platform::KvStore& kv) {
    const platform::KvStatus status = kv.flush();
    // Not fatal: the values stay in the open store and the next commit writes them again.
    if (!status) log_line("save not written: " + status.message);
}

std::int32_t wrap32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

std::int32_t real_to_int32(double d) {
    if (!std::isfinite(d)) return 0;
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

std::int32_t currency_sum(std::string_view key, std::int32_t delta) {
    std::int64_t current = 0;
    if (std::optional<json> v = save_store::load_data(key)) {
        if (v->is_number_unsigned())
            current = static_cast<std::int64_t>(v->get<std::uint64_t>());
        else if (v->is_number_integer())
            current = v->get<std::int64_t>();
        else if (v->is_number_float())
            current = real_to_int32(v->get<double>());
        else
            S_d::add_trace("saved " + std::string(key) + " is not a number; it reads as 0");
    }
    return wrap32(static_cast<std::int64_t>(static_cast<std::uint64_t>(current) + static_cast<std::uint64_t>(delta)));
}

void change_currency(std::string_view key, std::int32_t delta) {
    save_store::save_data({{std::string(key), currency_sum(key, delta)}});
}

}  // namespace

std::string_view slot_name(SaveSlot slot) {
    switch (slot) {
        case SaveSlot::one:
            return "all_data_1";
        case SaveSlot::two:
            return "all_data_2";
        case SaveSlot::none:
            break;
    }
    return "all_data_none";
}

const std::vector<SaveKey>& save_keys() {
    static const std::vector<SaveKey> keys = make_save_keys();
    return keys;
}

SaveSlot slot_of(std::string_view key) {
    static const std::map<std::string_view, SaveSlot, std::less<>> slots = [] {
        std::map<std::string_view, SaveSlot, std::less<>> m;
        for (const SaveKey& k : save_keys()) m.emplace(k.name, k.slot);
        return m;
    }();
    auto it = slots.find(key);
    return it == slots.end() ? SaveSlot::none : it->second;
}

json first_save_values(const Registration& r) {
    json values = json::object();
    for (const SaveKey& k : save_keys()) {
        if (!k.at_registration.empty()) values[std::string(k.name)] = json::parse(k.at_registration);
    }
    values["card"] = r.starter;
    values["id"] = r.id;
    values["player_name"] = r.player_name;
    if (!r.token.empty()) values["token"] = r.token;
    json deck = json::array();
    deck.push_back(json::array({2, r.starter, r.english ? "1st deck" : "ファーストデッキ"}));
    for (int i = 1; i < 8; ++i) deck.push_back(json::array({-1, json::array(), ""}));
    values["deck"] = std::move(deck);
    return values;
}

void normalise_numbers(json& value) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 bounds what an int64 holds; larger reals stay reals.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9223372036854775808.0)
            value = static_cast<std::int64_t>(d);
    } else if (value.is_structured()) {
        for (json& child : value) normalise_numbers(child);
    }
}

void save_store::set_data_dir(fs::path dir) {
    configured_dir() = std::move(dir);
    close();
}

const fs::path& save_store::data_dir() {
    if (!configured_dir()) configured_dir() = platform::default_data_dir();
    return *configured_dir();
}

void save_store::close() {
    OpenStore& open = open_store();
    open.kv.reset();
    open.reported.clear();
}

platform::KvStore& save_store::store() {
    OpenStore& open = open_store();
    const fs::path& dir = data_dir();
    const std::string& name = S_d::save_place();
    if (open.kv && open.dir == dir && open.name == name) return *open.kv;
    // The store stays open while its name and folder stay: reading the file again on every call would
    // only pick up our own writes, and would copy a damaged file aside once per call.
    close();
    open.dir = dir;
    open.name = name;
    open.kv = std::make_unique<platform::KvStore>(dir, name);
    if (!open.kv->load_status()) log_line("save store: " + open.kv->load_status().message);
    return *open.kv;
}

void save_store::save_data(const SavePairs& pairs) {
    platform::KvStore& kv = store();
    // 1. all_data_none is decoded on every call; the other two only when a pair needs them.
    std::array<std::optional<Decoded>, 3> slots;
    std::array<bool, 3> touched{};
    slots[slot_index(SaveSlot::none)] = read_slot(kv, SaveSlot::none);
    // 2.
    for (const auto& [key, value] : pairs) {
        if (!fits_in_slot(value)) {
            log_line("save of " + key + " refused: it nests deeper than " + std::to_string(kMaxNesting) +
                     " levels; the saved value stays");
            continue;
        }
        const SaveSlot slot = slot_of(key);
        std::optional<Decoded>& d = slots[slot_index(slot)];
        if (!d) d = read_slot(kv, slot);
        json stored = value;
        normalise_numbers(stored);
        d->object[key] = std::move(stored);
        touched[slot_index(slot)] = true;
    }
    // 3. Untouched slots keep their exact text.
    for (SaveSlot slot : kSlots) {
        if (touched[slot_index(slot)]) store_slot(kv, slot, slots[slot_index(slot)]->object, *slots[slot_index(slot)]);
    }
    // 4.
    commit(kv);
}

std::optional<json> save_store::load_data(std::string_view key) {
    const Decoded d = read_slot(store(), slot_of(key));
    auto it = d.object.find(key);
    if (it == d.object.end()) return std::nullopt;
    return *it;
}

std::int32_t save_store::currency_after(std::string_view key, std::int32_t delta) {
    return currency_sum(key, delta);
}

void save_store::change_money(std::int32_t delta) {
    change_currency("money", delta);
}
void save_store::change_apple(std::int32_t delta) {
    change_currency("apple", delta);
}
void save_store::change_rate(std::int32_t delta) {
    change_currency("rate", delta);
}

bool save_store::has_save() {
    const std::optional<std::string> text = store().get(slot_name(SaveSlot::one));
    return text && !text->empty();
}

std::optional<std::string> save_store::slot_text(SaveSlot slot) {
    return store().get(slot_name(slot));
}

void save_store::write_first_save(const json& values) {
    if (!values.is_object()) {
        log_line("first save refused: its values are not an object");
        return;
    }
    platform::KvStore& kv = store();
    std::array<json, 3> objects = {json::object(), json::object(), json::object()};
    for (const auto& [key, value] : values.items()) {
        if (!fits_in_slot(value)) {
            log_line("first save leaves out " + key + ": it nests deeper than " + std::to_string(kMaxNesting) +
                     " levels");
            continue;
        }
        json stored = value;
        normalise_numbers(stored);
        objects[slot_index(slot_of(key))][key] = std::move(stored);
    }
    for (SaveSlot slot : kSlots) store_slot(kv, slot, objects[slot_index(slot)], read_slot(kv, slot));
    commit(kv);
}

}  // namespace app
