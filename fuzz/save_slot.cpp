// One save slot's text as a damaged or edited store file may hold it, between two sound slots. The
// first byte picks the slot (and, for the two Base64 slots, whether the rest is Base64-encoded first or
// stored as it is). Every key must read as its value or as absent, and a save afterwards must keep
// the damaged text aside, leave the other slots' texts alone and keep every value it did not replace.
#include "app/S_d.hpp"
#include "app/base645.hpp"
#include "app/save_store.hpp"
#include "fuzz/support/check.hpp"
#include "fuzz/support/save_support.hpp"
#include "fuzz/support/temp_dir.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using app::save_store;
using app::SaveSlot;
using nlohmann::json;

namespace {

fs::path g_dir;

// The sound slots of a first save.
std::array<std::string, 3> sound_slots() {
    static const std::array<std::string, 3> texts = [] {
        const json values = app::first_save_values(fuzz_support::fuzz_player());
        std::array<json, 3> objects = {json::object(), json::object(), json::object()};
        for (const auto& [key, value] : values.items()) objects[int(app::slot_of(key))][key] = value;
        return std::array<std::string, 3>{app::Base645::encode(objects[0].dump()),
                                          app::Base645::encode(objects[1].dump()), objects[2].dump()};
    }();
    return texts;
}

// A key of the slot that the game saves.
std::string key_in(SaveSlot slot) {
    switch (slot) {
        case SaveSlot::one:
            return "time";
        case SaveSlot::two:
            return "money";
        case SaveSlot::none:
            break;
    }
    return "login";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_support::DirGuard guard{fuzz_support::own_dir("save_slot")};
    g_dir = guard.dir;
    app::S_d::set_save_place("0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto slot = SaveSlot(data[0] % 3);
    const bool encode = slot != SaveSlot::none && (data[0] & 4) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = encode ? app::Base645::encode(bytes) : bytes;

    // 1. A store file of two sound slots and this one (its text as the file can hold it: UTF-8).
    fuzz_support::empty(g_dir);
    std::array<std::string, 3> slots = sound_slots();
    slots[int(slot)] = text;
    json file = json::object();
    for (SaveSlot s : {SaveSlot::one, SaveSlot::two, SaveSlot::none})
        file[std::string(app::slot_name(s))] = slots[int(s)];
    std::ofstream(g_dir / "0.json", std::ios::binary) << file.dump(1, ' ', false, json::error_handler_t::replace);
    save_store::set_data_dir(g_dir);
    app::S_d::set_for_trace({});
    const std::optional<std::string> stored = save_store::slot_text(slot);
    FUZZ_CHECK(stored.has_value());

    // 2. Keys read as a value or as absent; a few of the slot's are remembered for the save below (each
    // read decodes the whole slot, so reading all of them would slow the target tenfold).
    std::map<std::string, json> before;
    std::vector<std::string_view> keys;
    for (const app::SaveKey& k : app::save_keys())
        if (k.slot == slot) keys.push_back(k.name);
    for (std::size_t i = 0; i < keys.size(); i += keys.size() / 4 + 1)
        if (auto v = save_store::load_data(keys[i])) before[std::string(keys[i])] = *v;
    const auto raw = fuzz_support::slot_texts();

    // 3. A save of one key of this slot.
    const std::string key = key_in(slot);
    save_store::save_data({{key, 77}});
    const std::optional<json> saved = save_store::load_data(key);
    FUZZ_CHECK(saved && *saved == 77, "%s reads %s after its save", key.c_str(),
               saved ? saved->dump().c_str() : "nothing");
    for (SaveSlot s : {SaveSlot::one, SaveSlot::two, SaveSlot::none})
        if (s != slot && s != SaveSlot::none) FUZZ_CHECK(save_store::slot_text(s) == raw[int(s)]);
    for (const auto& [k, v] : before) {
        if (k == key) continue;
        const std::optional<json> after = save_store::load_data(k);
        FUZZ_CHECK(after && *after == v, "%s was %s, reads %s after a save of %s", k.c_str(), v.dump().c_str(),
                   after ? after->dump().c_str() : "nothing", key.c_str());
    }
    // A slot that did not decode was reported, read as empty, and copied aside byte for byte before it
    // was replaced; a sound one never was.
    bool reported = false;
    for (const std::string& line : app::S_d::for_trace())
        reported = reported || (line.find("save slot " + std::string(app::slot_name(slot)) + " ") == 0 &&
                                line.find("read as absent") != std::string::npos);
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(g_dir))
        if (entry.path().filename().string().find(std::string(app::slot_name(slot)) + ".damaged-") != std::string::npos)
            kept = kept || fuzz_support::read_file(entry.path()) == *stored;
    FUZZ_CHECK(kept == reported, "damage %s, copy %s", reported ? "reported" : "not reported",
               kept ? "kept" : "not kept");
    if (reported) FUZZ_CHECK(before.empty());

    // 4. What was written reads back the same from the file.
    const auto written = fuzz_support::slot_texts();
    save_store::close();
    for (SaveSlot s : {SaveSlot::one, SaveSlot::two, SaveSlot::none})
        FUZZ_CHECK(save_store::slot_text(s) == written[int(s)]);
    save_store::close();
    return 0;
}
