#pragma once
// A persistent key-value store of texts: one file per store name in a data
// directory, replaced atomically on flush so that a crash never loses the last
// committed contents. A file that cannot be read is kept aside, never overwritten unseen.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct KvStatus {
    bool ok = true;
    std::string message;  // why, when not ok; for the caller's log
    explicit operator bool() const { return ok; }
};

class KvStore {
public:
    // Reads the store's file if there is one. A damaged file leaves the store empty,
    // a copy of it beside the original, and the reason in load_status().
    KvStore(std::filesystem::path data_dir, std::string name);

    const KvStatus& load_status() const { return load_status_; }
    // Where the damaged file was copied, when load found one.
    const std::optional<std::filesystem::path>& damaged_copy() const { return damaged_copy_; }
    const std::filesystem::path& file_path() const { return file_; }

    std::optional<std::string> get(std::string_view key) const;
    bool has(std::string_view key) const;
    // Refuses (false, store unchanged) a key or value that is not valid UTF-8, which
    // the file format could not hold.
    bool set(std::string_view key, std::string value);
    bool remove(std::string_view key);

    // Writes the whole store if it changed since the last flush: temporary file beside
    // the target, fsync, rename over it, fsync of the directory.
    KvStatus flush();

private:
    void load();
    void remove_stale_temporaries() const;

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    KvStatus load_status_;
    std::optional<std::filesystem::path> damaged_copy_;
    bool dirty_ = false;
    bool keep_file_ = false;  // a damaged file that could not be copied aside must stay as it is
};

// Keeps `data` in the first free file "<prefix>1", "<prefix>2", ... beside the store, whole and flushed to
// the disk, never over an existing file. The copy it made, or nothing when none could be made.
std::optional<std::filesystem::path> keep_aside(const std::filesystem::path& prefix, const std::string& data);

// $XDG_DATA_HOME/vexmoor, else ~/.local/share/vexmoor.
std::filesystem::path default_data_dir();

}  // namespace platform
