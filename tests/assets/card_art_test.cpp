// The card pictures as the build generated them: each card's own drawing, the same in both
// builds, on a page the card atlas may have.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/asset_manager.hpp"
#include "platform/texture.hpp"
#include "tools/assetgen/game_data.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path build_dir = VEXMOOR_BUILD_DIR;
const fs::path source_dir = VEXMOOR_SOURCE_DIR;

// A grey picture: the luminance of each pixel, colour removed.
struct Grey {
    int width = 0;
    int height = 0;
    std::vector<float> v;
    float at(int x, int y) const { return v[static_cast<std::size_t>(y * width + x)]; }
};

Grey grey_region(const platform::Texture& t, int dx, int dy, int w, int h) {
    const SDL_Surface* s = t.source()->surface();
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
    Grey g{w, h, std::vector<float>(static_cast<std::size_t>(w * h))};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p =
                bytes + static_cast<std::size_t>(t.region().y + dy + y) * static_cast<std::size_t>(s->pitch) +
                static_cast<std::size_t>(t.region().x + dx + x) * 4;
            g.v[static_cast<std::size_t>(y * w + x)] = (0.299F * p[0] + 0.587F * p[1] + 0.114F * p[2]) * p[3] / 255.0F;
        }
    }
    return g;
}

// The perceptual hash: the picture blurred to 32 by 32 (box averages), its 12 by 12 lowest
// cosine frequencies but the constant one, each a bit for above or below their median. A
// recoloured copy of a drawing keeps nearly every bit; another drawing changes many.
constexpr int hash_grid = 32;
constexpr int hash_freqs = 12;
constexpr int hash_bits = hash_freqs * hash_freqs - 1;
using Hash = std::bitset<hash_bits>;

Hash perceptual_hash(const Grey& g, int x0, int y0, int w, int h, bool mirrored) {
    std::array<float, hash_grid * hash_grid> cell{};
    for (int cy = 0; cy < hash_grid; ++cy) {
        for (int cx = 0; cx < hash_grid; ++cx) {
            float sum = 0.0F;
            int n = 0;
            for (int y = y0 + cy * h / hash_grid; y < y0 + (cy + 1) * h / hash_grid; ++y) {
                for (int x = x0 + cx * w / hash_grid; x < x0 + (cx + 1) * w / hash_grid; ++x) {
                    sum += g.at(mirrored ? 2 * x0 + w - 1 - x : x, y);
                    ++n;
                }
            }
            cell[static_cast<std::size_t>(cy * hash_grid + cx)] = n == 0 ? 0.0F : sum / static_cast<float>(n);
        }
    }
    static const std::array<float, hash_freqs* hash_grid> basis = [] {
        std::array<float, hash_freqs * hash_grid> b{};
        for (int u = 0; u < hash_freqs; ++u) {
            for (int x = 0; x < hash_grid; ++x) {
                b[static_cast<std::size_t>(u * hash_grid + x)] =
                    std::cos(static_cast<float>((2 * x + 1) * u) * 3.14159265F / (2.0F * hash_grid));
            }
        }
        return b;
    }();
    // Rows first, then columns: the two passes of a separable transform.
    std::array<float, hash_grid * hash_freqs> rows{};
    for (int y = 0; y < hash_grid; ++y) {
        for (int u = 0; u < hash_freqs; ++u) {
            float s = 0.0F;
            for (int x = 0; x < hash_grid; ++x) {
                s += cell[static_cast<std::size_t>(y * hash_grid + x)] *
                     basis[static_cast<std::size_t>(u * hash_grid + x)];
            }
            rows[static_cast<std::size_t>(y * hash_freqs + u)] = s;
        }
    }
    std::vector<float> coef;
    for (int v = 0; v < hash_freqs; ++v) {
        for (int u = 0; u < hash_freqs; ++u) {
            if (u == 0 && v == 0) {
                continue;
            }
            float s = 0.0F;
            for (int y = 0; y < hash_grid; ++y) {
                s += rows[static_cast<std::size_t>(y * hash_freqs + u)] *
                     basis[static_cast<std::size_t>(v * hash_grid + y)];
            }
            coef.push_back(s);
        }
    }
    std::vector<float> sorted = coef;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const float median = sorted[sorted.size() / 2];
    Hash out;
    for (std::size_t i = 0; i < coef.size(); ++i) {
        out[i] = coef[i] > median;
    }
    return out;
}

// A drawing and its variants: the picture less a margin, and the same moved by up to the margin
// or mirrored, so that a copy turned round or set a little aside still counts as the same.
struct Drawing {
    Hash centre;
    std::vector<Hash> variants;
};

Drawing drawing_of(const Grey& g) {
    const int mx = g.width / 20;
    const int my = g.height / 24;
    const int w = g.width - 2 * mx;
    const int h = g.height - 2 * my;
    Drawing d;
    d.centre = perceptual_hash(g, mx, my, w, h, false);
    for (const bool mirrored : {false, true}) {
        for (int sx = -2; sx <= 2; ++sx) {
            for (int sy = -1; sy <= 1; ++sy) {
                d.variants.push_back(perceptual_hash(g, mx + sx * mx / 2, my + sy * my, w, h, mirrored));
            }
        }
    }
    return d;
}

int distance(const Drawing& a, const Drawing& b) {
    std::size_t best = hash_bits;
    for (const Hash& v : b.variants) {
        best = std::min(best, (a.centre ^ v).count());
    }
    for (const Hash& v : a.variants) {
        best = std::min(best, (b.centre ^ v).count());
    }
    return static_cast<int>(best);
}

// No two cards closer than this many of the 143 bits, but cards the table gives one art number.
// Recoloured or moved copies of one drawing stay within about 10.
constexpr int min_distance = 18;

std::vector<std::uint8_t> rgba_bytes(const platform::Texture& t) {
    const SDL_Surface* s = t.source()->surface();
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < static_cast<int>(t.region().height); ++y) {
        const std::uint8_t* row = bytes +
                                  static_cast<std::size_t>(t.region().y + y) * static_cast<std::size_t>(s->pitch) +
                                  static_cast<std::size_t>(t.region().x) * 4;
        out.insert(out.end(), row, row + static_cast<std::size_t>(t.region().width) * 4);
    }
    return out;
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, platform::TexturePtr> load_atlas(const fs::path& root) {
    std::map<std::string, platform::TexturePtr> out;
    std::string error;
    const auto page = platform::TextureSource::load_png((root / "image" / "tex_2.png").string(), &error);
    EXPECT_TRUE(page) << error;
    if (page) {
        EXPECT_TRUE(platform::parse_atlas(read_text(root / "image" / "tex_2.xml"), page, out, &error)) << error;
    }
    return out;
}

// The picture a card shows: a monster's art window, a spell's whole picture.
Grey card_picture(const std::map<std::string, platform::TexturePtr>& atlas, const assetgen::CardInfo& card) {
    const std::string key = (card.monster ? "monster_" : "spell_") + std::to_string(card.art);
    const auto it = atlas.find(key);
    if (it == atlas.end()) {
        ADD_FAILURE() << key << " missing";
        return {};
    }
    const platform::Texture& t = *it->second;
    return card.monster ? grey_region(t, card.art_x, card.art_y, 80, 74)
                        : grey_region(t, 0, 0, static_cast<int>(t.region().width), static_cast<int>(t.region().height));
}

class CardPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_Init(0);
        data_ = new assetgen::GameData(assetgen::load_game_data(source_dir / "data"));
        english_ = new std::map<std::string, platform::TexturePtr>(load_atlas(build_dir / "asset"));
    }
    static void TearDownTestSuite() {
        delete english_;
        delete data_;
    }
    static assetgen::GameData* data_;
    static std::map<std::string, platform::TexturePtr>* english_;
};

assetgen::GameData* CardPictures::data_ = nullptr;
std::map<std::string, platform::TexturePtr>* CardPictures::english_ = nullptr;

TEST_F(CardPictures, NoTwoCardsShareADrawing) {
    struct Shown {
        const assetgen::CardInfo* card;
        Drawing drawing;
    };
    std::vector<Shown> monsters;
    std::vector<Shown> spells;
    std::set<std::pair<bool, int>> seen;
    for (const assetgen::CardInfo& card : data_->cards) {
        if (!seen.insert({card.monster, card.art}).second) {
            continue;  // the table gives it another card's art number: one drawing for both
        }
        (card.monster ? monsters : spells).push_back({&card, drawing_of(card_picture(*english_, card))});
    }
    ASSERT_GT(monsters.size(), 300U);
    ASSERT_GT(spells.size(), 30U);
    for (const std::vector<Shown>* group : {&monsters, &spells}) {
        std::vector<std::string> alike;
        int closest = hash_bits;
        for (std::size_t i = 0; i < group->size(); ++i) {
            for (std::size_t j = i + 1; j < group->size(); ++j) {
                const int d = distance((*group)[i].drawing, (*group)[j].drawing);
                closest = std::min(closest, d);
                if (d < min_distance) {
                    alike.push_back((*group)[i].card->name_en + " ~ " + (*group)[j].card->name_en + " (" +
                                    std::to_string(d) + ")");
                }
            }
        }
        EXPECT_TRUE(alike.empty()) << testing::PrintToString(alike);
        RecordProperty(group == &monsters ? "closest_monsters" : "closest_spells", closest);
    }
}

// The hash is blind to colour and to a small move or a mirror, and sees another drawing.
TEST_F(CardPictures, TheHashSeesDrawingsNotColours) {
    const assetgen::CardInfo* knight = nullptr;
    const assetgen::CardInfo* rat = nullptr;
    for (const assetgen::CardInfo& card : data_->cards) {
        knight = card.name_en == "Stance Knight" ? &card : knight;
        rat = card.name_en == "Moor Rat" ? &card : rat;
    }
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(rat, nullptr);
    const Grey g = card_picture(*english_, *knight);
    // The same drawing in other colours: each pixel's grey remapped by a curve, as a palette swap does.
    Grey recoloured = g;
    for (float& v : recoloured.v) {
        v = 255.0F * std::pow(v / 255.0F, 1.6F) * 0.8F + 20.0F;
    }
    // The same drawing set 3 pixels aside and mirrored.
    Grey moved = g;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            moved.v[static_cast<std::size_t>(y * g.width + x)] =
                g.at(std::clamp(g.width - 1 - x + 3, 0, g.width - 1), y);
        }
    }
    // Both count as the drawing they copy.
    const Drawing d = drawing_of(g);
    EXPECT_LT(distance(d, drawing_of(recoloured)), min_distance);
    EXPECT_LT(distance(d, drawing_of(moved)), min_distance);
    EXPECT_GE(distance(d, drawing_of(card_picture(*english_, *rat))), min_distance);
}

// The Japanese build's card atlas holds the very pictures of the English one.
TEST_F(CardPictures, JapaneseBuildShowsTheSamePictures) {
    const auto japanese = load_atlas(build_dir / "asset_ja");
    int compared = 0;
    for (const auto& [name, texture] : *english_) {
        if (name.rfind("monster_", 0) != 0 && name.rfind("spell_", 0) != 0) {
            continue;
        }
        const auto it = japanese.find(name);
        ASSERT_NE(it, japanese.end()) << name;
        ASSERT_EQ(it->second->region().width, texture->region().width) << name;
        ASSERT_EQ(it->second->region().height, texture->region().height) << name;
        EXPECT_TRUE(rgba_bytes(*texture) == rgba_bytes(*it->second)) << name;
        ++compared;
    }
    EXPECT_GT(compared, 400);
}

TEST_F(CardPictures, TheCardAtlasKeepsToAPageEveryDesktopTakes) {
    for (const fs::path root : {build_dir / "asset", build_dir / "asset_ja"}) {
        const auto atlas = root == build_dir / "asset" ? *english_ : load_atlas(root);
        ASSERT_FALSE(atlas.empty());
        const auto& page = atlas.begin()->second->source();
        EXPECT_LE(page->width(), 4096) << root;
        EXPECT_LE(page->height(), 4096) << root;
    }
}

}  // namespace
