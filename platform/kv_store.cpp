/*
 * Holds a store's texts in a map and saves them as one JSON object. Construction loads the file;
 * set and remove change only memory and mark the store dirty, and flush writes everything to a
 * temporary file that it renames over the target. Contents that cannot be used leave the store
 * empty, and the bytes read are put aside under a new name. If that fails, keep_file_ makes flush
 * refuse to write for the life of the object.
 */
#include "platform/kv_store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {
namespace fs = std::filesystem;
namespace {

// Store names are settings ("0", "300"), but they become file names: anything
// outside a safe set is percent-encoded so a name can never leave the directory.
std::string file_name_for(std::string_view name) {
    static constexpr char k_hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned for the shifts to give indexes 0 to 15. "a/b" becomes
    // "a%2Fb.json". The percent sign is itself encoded, so two different names never give the same
    // file name.
    for (unsigned char c : name) {
        const bool safe =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (safe) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += k_hex[c >> 4];
            out += k_hex[c & 15];
        }
    }
    return out + ".json";
}

// RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        // These bounds apply to the second byte only; later ones take the full 80..BF range. E0 80
        // 80 fails because 80 is below A0 (overlong), and ED A0 80 because A0 is above 9F (a
        // surrogate).
        unsigned lo = 0x80, hi = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a text cut off in the middle of a
        // character is refused.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if (n < (k == 1 ? lo : 0x80U) || n > (k == 1 ? hi : 0xBFU)) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string errno_text() {
    return std::strerror(errno);
}

// A single write may take only part of the data, so this loops until nothing is left. On failure
// errno is left for the caller to report.
bool write_all(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// "taken" tells keep_aside to try the next number, while "failed" makes it give up.
enum class NewFile { written, taken, failed };

// Creates `path` (never over an existing file) holding exactly `data`, flushed to the disk. A file that
// could not be written whole is removed again.
NewFile write_new_file(const fs::path& path, const std::string& data) {
    int fd;
    do {
        // O_EXCL makes the check for an existing file and the creation one step, so another
        // process cannot slip in between.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == EEXIST ? NewFile::taken : NewFile::failed;
    bool ok = write_all(fd, data);
    if (ok) {
        int synced;
        do {
            synced = ::fsync(fd);
        } while (synced != 0 && errno == EINTR);
        ok = synced == 0;
    }
    // The data has already been through fsync here, so an interrupted close does not count as a
    // failure.
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok ? NewFile::written : NewFile::failed;
}

void sync_directory(const fs::path& dir) {
    // Makes the rename itself durable; a failure here loses nothing already written.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

KvStore::KvStore(fs::path data_dir, std::string name) : dir_(std::move(data_dir)), file_(dir_ / file_name_for(name)) {
    load();
}

// A temporary file of a writer that died between creating it and the rename (a kill, a power cut): its
// process is gone, so nothing will ever rename or remove it. A live writer's file is left alone.
void KvStore::remove_stale_temporaries() const {
    const std::string prefix = file_.filename().string() + ".tmp-";
    std::error_code ec;
    // If the directory does not exist yet, ec is set and the loop has nothing to visit.
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string pid_text = name.substr(prefix.size());
        // Only a pure number can be a process id, and at most nine digits keep it within the range
        // of stol and pid_t.
        if (pid_text.find_first_not_of("0123456789") != std::string::npos || pid_text.size() > 9) continue;
        const long pid = std::stol(pid_text);
        if (pid <= 0 || pid == long(::getpid())) continue;
        // Signal 0 only tests whether the process exists. ESRCH alone proves it gone; a refusal
        // for lack of permission means it is still there.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code remove_ec;
        fs::remove(entry.path(), remove_ec);
    }
}

void KvStore::load() {
    remove_stale_temporaries();
    std::error_code ec;
    const bool present = fs::exists(file_, ec);
    // It is unknown whether a file is there, so flush must not replace it. A file that is plainly
    // absent is no error: the store starts empty with a good status.
    if (ec) {
        load_status_ = {false, "cannot look for " + file_.string() + ": " + ec.message()};
        keep_file_ = true;
        return;
    }
    if (!present) return;

    std::string problem;
    std::string text;
    {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream buffer;
        if (in) buffer << in.rdbuf();
        if (!in || in.bad()) {
            problem = "cannot be read";
        } else {
            text = std::move(buffer).str();
        }
    }
    if (problem.empty()) {
        // With exceptions off, bad input gives a discarded value instead of a throw. An empty file
        // lands here too and counts as damaged.
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            problem = "is not JSON";
        } else if (!parsed.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (const auto& [key, value] : parsed.items()) {
                if (!value.is_string()) {
                    problem = "holds a value that is not a text (key " + key + ")";
                    break;
                }
                values_.emplace(key, value.get<std::string>());
            }
        }
    }
    if (problem.empty()) return;

    // Drops the entries taken in before the bad value was met, so a damaged file never loads in
    // part.
    values_.clear();
    load_status_ = {false, "store file " + file_.string() + " " + problem};
    // The copy is written from the bytes just read, not copied by the file system: a copy that a signal
    // interrupts fails half done, and the store could then never be written again this session.
    if (problem != "cannot be read") {
        // For store "0" the copies are named "0.json.damaged-1", then "-2" and so on. With
        // unreadable contents there are no bytes to copy, and control falls through to keep_file_.
        fs::path prefix = file_;
        prefix += ".damaged-";
        damaged_copy_ = keep_aside(prefix, text);
        if (damaged_copy_) {
            load_status_.message += "; kept as " + damaged_copy_->string();
            return;
        }
    }
    keep_file_ = true;
    load_status_.message += "; it could not be copied aside, so it will not be overwritten";
}

std::optional<std::string> KvStore::get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool KvStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool KvStore::set(std::string_view key, std::string value) {
    // Checked before anything changes, because the JSON library's dump throws on invalid UTF-8 and
    // flush would then fail.
    if (!valid_utf8(key) || !valid_utf8(value)) return false;
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Setting an equal value does not mark the store dirty, so it causes no disk write.
        if (it->second == value) return true;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    return true;
}

bool KvStore::remove(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    dirty_ = true;
    return true;
}

// Each failure returns with dirty_ still set, so a later flush tries again. With nothing changed
// it succeeds without touching the disk.
KvStatus KvStore::flush() {
    if (!dirty_) return {};
    if (keep_file_) return {false, "not writing " + file_.string() + ": its damaged contents could not be kept aside"};

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return {false, "cannot create " + dir_.string() + ": " + ec.message()};

    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) object[key] = value;
    const std::string text = object.dump(1) + "\n";

    fs::path temp = file_;
    // The process id keeps two processes from writing to the same temporary file, and lets
    // remove_stale_temporaries tell whose it was.
    temp += ".tmp-" + std::to_string(::getpid());
    // O_TRUNC reuses a leftover file bearing this process's own id, which the clean-up at load
    // skips.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return {false, "cannot create " + temp.string() + ": " + errno_text()};
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on incomplete contents.
    const bool written = write_all(fd, text) && ::fsync(fd) == 0;
    // Saved now, because close may change errno.
    const std::string write_error = written ? std::string() : errno_text();
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return {false, "cannot write " + temp.string() + ": " + (write_error.empty() ? errno_text() : write_error)};
    }
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        const std::string error = errno_text();
        ::unlink(temp.c_str());
        return {false, "cannot replace " + file_.string() + ": " + error};
    }
    sync_directory(dir_);
    dirty_ = false;
    return {};
}

std::optional<fs::path> keep_aside(const fs::path& prefix, const std::string& data) {
    // Tries the numbers 1 to 9999 and moves on only when a name is taken. Any other failure ends
    // the search at once.
    for (int n = 1; n < 10000; ++n) {
        fs::path copy = prefix;
        copy += std::to_string(n);
        const NewFile made = write_new_file(copy, data);
        if (made == NewFile::written) return copy;
        if (made == NewFile::failed) break;
    }
    return std::nullopt;
}

fs::path default_data_dir() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "vexmoor";
    // An empty HOME counts as unset; the user database is asked next, and the current directory is
    // the last resort.
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "vexmoor";
    return fs::current_path() / ".vexmoor";
}

}  // namespace platform
