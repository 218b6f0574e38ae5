/*
 * Gets a PNG's pixels from a file of already decoded pixels, or decodes the PNG and writes that
 * file for next time. load reads the whole PNG either way, because the hash of its bytes decides
 * whether the copy still belongs to it. read_copy checks the header, then the pixels, and its
 * reason for a refusal ends up in last_miss_. A failed write_copy does not fail the load, since
 * the decoded picture is already in hand.
 */
#include "platform/picture_cache.hpp"

#include <SDL.h>
#include <unistd.h>
#include <xxhash.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>

namespace platform {

namespace {

// Magic, width, height, the PNG's hash, the pixels' hash; then the rows, RGBA, without padding.
struct Header {
    std::array<char, 8> magic;
    std::uint32_t width;
    std::uint32_t height;
    XXH128_hash_t png_hash;
    XXH64_hash_t pixel_hash;
    std::uint64_t reserved;
};
// The struct goes to disk byte for byte, so its layout is the file format: 8 + 4 + 4 + 16 + 8 + 8
// = 48 leaves no padding. A field that changes the size stops the build here.
static_assert(sizeof(Header) == 48);

constexpr std::array<char, 8> k_magic{'V', 'X', 'P', 'I', 'X', 0, 0, 1};
// Larger than any atlas the game ships; a header asking for more is damage.
constexpr std::uint32_t k_max_side = 16384;

bool same(const XXH128_hash_t& a, const XXH128_hash_t& b) {
    return a.low64 == b.low64 && a.high64 == b.high64;
}

bool read_whole(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file still counts as read: inserting nothing sets the fail bit of buffer, not the
    // bad bit of in.
    if (in.bad()) return false;
    out = std::move(buffer).str();
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The copy's picture, or null with why it cannot be used.
std::shared_ptr<TextureSource> read_copy(const std::filesystem::path& path, const XXH128_hash_t& png_hash,
                                         std::string& why) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "no decoded copy";
        return nullptr;
    }
    File f(std::fopen(path.c_str(), "rb"));
    Header h{};
    if (!f || std::fread(&h, sizeof h, 1, f.get()) != 1 || h.magic != k_magic) {
        why = "the decoded copy is not one";
        return nullptr;
    }
    if (!same(h.png_hash, png_hash)) {
        why = "the decoded copy was made from another picture";
        return nullptr;
    }
    // A 2 by 3 picture must be exactly 48 + 2 * 3 * 4 = 72 bytes long. The sides are bounded
    // first, so the product stays within 16384 * 16384 * 4 = 2^30 and a damaged header cannot ask
    // for a larger allocation.
    if (h.width == 0 || h.height == 0 || h.width > k_max_side || h.height > k_max_side ||
        size != sizeof h + std::uint64_t(h.width) * h.height * 4) {
        why = "the decoded copy has the wrong size";
        return nullptr;
    }
    const std::size_t bytes = std::size_t(h.width) * h.height * 4;
    // With nothrow a failed allocation is a null pointer, refused below like damage.
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[bytes]);
    if (!pixels || std::fread(pixels.get(), bytes, 1, f.get()) != 1 ||
        XXH3_64bits(pixels.get(), bytes) != h.pixel_hash) {
        why = "the decoded copy is damaged";
        return nullptr;
    }
    return std::make_shared<TextureSource>(std::move(pixels), int(h.width), int(h.height));
}

// Written beside its place and renamed over it, so a copy is either whole or absent.
bool write_copy(const std::filesystem::path& path, const TextureSource& picture, const XXH128_hash_t& png_hash,
                std::string& why) {
    const SDL_Surface* s = picture.surface();
    const std::size_t row = std::size_t(s->w) * 4;
    Header h{k_magic, std::uint32_t(s->w), std::uint32_t(s->h), png_hash, 0, 0};
    XXH3_state_t* state = XXH3_createState();
    XXH3_64bits_reset(state);
    // pitch may exceed the w * 4 bytes of a row, so rows are hashed, and later written, one by one
    // without the surplus. Hashing in pieces gives the same value as the single XXH3_64bits call
    // in read_copy.
    for (int y = 0; y < s->h; ++y)
        XXH3_64bits_update(state, static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch, row);
    h.pixel_hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The process id keeps two running processes from writing the same temporary file.
    const std::filesystem::path temporary = path.string() + ".tmp-" + std::to_string(::getpid());
    bool ok = false;
    {
        File f(std::fopen(temporary.c_str(), "wb"));
        ok = f && std::fwrite(&h, sizeof h, 1, f.get()) == 1;
        for (int y = 0; ok && y < s->h; ++y)
            ok = std::fwrite(static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch, row, 1,
                             f.get()) == 1;
        // FileCloser drops the result of fclose, so a write that fails only when the buffer is
        // emptied has to be caught here, before the rename.
        ok = ok && std::fflush(f.get()) == 0;
    }
    // The file is closed by now. A successful rename clears ec, so an error left by
    // create_directories does not count.
    if (ok) std::filesystem::rename(temporary, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        why = "cannot write the decoded copy " + path.string();
        return false;
    }
    return true;
}

}  // namespace

PictureCache::PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path PictureCache::copy_path(const std::string& png_path) const {
    // The stem for people, the whole path's hash so that two folders' tex_2.png keep two copies.
    char hash[17];
    // 16 hex digits and the closing zero fill the 17 chars.
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(XXH3_64bits(png_path.data(), png_path.size())));
    return folder_ / (std::filesystem::path(png_path).stem().string() + "-" + hash + ".pixels");
}

std::shared_ptr<TextureSource> PictureCache::load(const std::string& png_path, std::string* error) {
    std::string bytes;
    if (!read_whole(png_path, bytes)) {
        if (error) *error = "cannot load picture " + png_path + ": cannot read it";
        return nullptr;
    }
    const XXH128_hash_t png_hash = XXH3_128bits(bytes.data(), bytes.size());
    const auto copy = copy_path(png_path);
    std::string why;
    if (auto picture = read_copy(copy, png_hash, why)) {
        ++hits_;
        return picture;
    }
    // Stays until the next miss; a later hit does not clear it.
    last_miss_ = png_path + ": " + why;
    auto picture = TextureSource::load_png_bytes(bytes, png_path, error);
    if (!picture) return nullptr;
    ++decoded_;
    if (!write_copy(copy, *picture, png_hash, why)) last_miss_ += "; " + why;
    return picture;
}

}  // namespace platform
