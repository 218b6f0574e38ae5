// The save store's whole file as it may lie on disk after a crash, a full disk or a hand edit. Loading
// must keep a damaged file aside byte for byte and never write over it unseen; a save afterwards must
// leave a sound store whose texts read back as written.
#include "app/S_d.hpp"
#include "app/save_store.hpp"
#include "fuzz/support/check.hpp"
#include "fuzz/support/save_support.hpp"
#include "fuzz/support/temp_dir.hpp"
#include "platform/kv_store.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using app::save_store;
using app::SaveSlot;

namespace {

fs::path g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_support::DirGuard guard{fuzz_support::own_dir("store_file")};
    g_dir = guard.dir;
    app::S_d::set_save_place("0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz_support::empty(g_dir);
    const fs::path file = g_dir / "0.json";
    std::ofstream(file, std::ios::binary) << bytes;

    // 1. The platform's store alone: sound, or damaged with an exact copy aside.
    {
        platform::KvStore kv(g_dir, "0");
        if (!kv.load_status()) {
            FUZZ_CHECK(kv.damaged_copy().has_value(), "%s", kv.load_status().message.c_str());
            FUZZ_CHECK(fuzz_support::read_file(*kv.damaged_copy()) == bytes);
        }
    }

    // 2. The game's reads: every key a value or absent.
    save_store::set_data_dir(g_dir);
    // (Every read decodes its whole slot: a sample of keys covers each slot's decoding at a tenth of the cost.)
    const auto& keys = app::save_keys();
    for (std::size_t i = 0; i < keys.size(); i += 7) (void)save_store::load_data(keys[i].name);
    const bool had_save = save_store::has_save();

    // 3. A save of one key per slot, then the file read again from scratch.
    save_store::save_data({{"time", 5}, {"money", 6}, {"login", 7}});
    for (const auto& [key, value] : {std::pair{"time", 5}, {"money", 6}, {"login", 7}}) {
        const auto v = save_store::load_data(key);
        FUZZ_CHECK(v && *v == value, "%s after its save: %s (the store had %s save)", key,
                   v ? v->dump().c_str() : "nothing", had_save ? "a" : "no");
    }
    const auto written = fuzz_support::slot_texts();
    save_store::close();
    platform::KvStore again(g_dir, "0");
    FUZZ_CHECK(again.load_status().ok, "the store's own file did not load: %s", again.load_status().message.c_str());
    for (SaveSlot s : {SaveSlot::one, SaveSlot::two, SaveSlot::none})
        FUZZ_CHECK(again.get(app::slot_name(s)) == written[int(s)]);
    save_store::close();
    return 0;
}
