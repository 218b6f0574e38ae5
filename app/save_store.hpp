#pragma once
// The player's data: one key-value store named by save_place, holding three slots. all_data_1 and
// all_data_2 are Base64 of a JSON object's UTF-8 text, all_data_none is plain JSON. Every key lives in the
// slot fixed by save_keys(); the game reads and writes keys, never slots, except for the first save.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class KvStore;
}

namespace app {

enum class SaveSlot { one, two, none };

std::string_view slot_name(SaveSlot slot);  // "all_data_1", "all_data_2", "all_data_none"
// A key in neither of the two lists belongs to all_data_none.
SaveSlot slot_of(std::string_view key);

enum class SaveForm { integer, integer_list, number, number_list, text, boolean, list };

struct SaveKey {
    std::string_view name;
    SaveSlot slot;
    SaveForm form;
    // The first save's value as JSON text; empty when registration supplies it (`card`, `id`, `deck`,
    // `player_name`, `token`) or the first login does (`now_ver`, `update_cancel`, `video_stock`), and for `c_1`
    // and `c_2`, which only reserve their place in the slot lists.
    std::string_view at_registration;
};

// Every key the game saves, in the order of its table.
const std::vector<SaveKey>& save_keys();

// What registration itself decides for the first save.
struct Registration {
    std::string id;
    std::string player_name;
    std::vector<int> starter;  // the starter collection, one count per card row
    bool english = false;      // names the first deck
    std::string token;         // the account's device token from the registration's reply; empty for none
};
// Every key of the first save with its value.
nlohmann::json first_save_values(const Registration& registration);

// [key, value] pairs; a key given twice keeps the later value.
using SavePairs = std::vector<std::pair<std::string, nlohmann::json>>;

class save_store {
public:
    save_store() = delete;

    // The folder of the store's file. Changing it forgets the open store.
    static void set_data_dir(std::filesystem::path dir);
    static const std::filesystem::path& data_dir();
    // Forgets the open store, so that the next call reads its file again.
    static void close();

    // Writes every pair into its slot, re-encodes only the slots it touched and commits once, also for no
    // pairs. A slot that did not decode is copied beside the store's file before a pair replaces it.
    static void save_data(const SavePairs& pairs);
    // The key's value, or nullopt when its slot lacks it (or did not decode).
    static std::optional<nlohmann::json> load_data(std::string_view key);
    // The saved integer (absent: 0) plus delta, wrapped to 32 bits as the server keeps it; nothing is
    // written. A change that must land together with others goes into one save_data with this sum.
    static std::int32_t currency_after(std::string_view key, std::int32_t delta);
    // Adds delta to the saved integer: currency_after written back as one pair.
    static void change_money(std::int32_t delta);
    static void change_apple(std::int32_t delta);
    static void change_rate(std::int32_t delta);

    // A save exists: all_data_1 is present and not empty.
    static bool has_save();
    // A slot's stored text, as it is.
    static std::optional<std::string> slot_text(SaveSlot slot);
    // Registration's first save: all three slots written at once from `values`, then committed.
    static void write_first_save(const nlohmann::json& values);

private:
    static platform::KvStore& store();
};

// Integral reals become JSON integers throughout the tree, so that a count that came through a reply's
// 64-bit reals is stored as "12" and not "12.0".
void normalise_numbers(nlohmann::json& value);

}  // namespace app
