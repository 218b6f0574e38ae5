#include "layout_check.hpp"

#include "app/G_d.hpp"
#include "battle/Field_sprite.hpp"
#include "battle/Gem_sprite.hpp"
#include "kit/Card.hpp"
#include "kit/Menu_button.hpp"
#include "kit/New_button.hpp"
#include "kit/New_window.hpp"
#include "platform/asset_manager.hpp"
#include "platform/image.hpp"
#include "platform/mesh_batch.hpp"
#include "platform/particles.hpp"
#include "platform/text_field.hpp"
#include "platform/texture.hpp"
#include "shell/New_button_top.hpp"
#include "shell/New_window_top.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

namespace layout_check {

using platform::DisplayObject;
using platform::QuadCmd;

namespace {

constexpr double k_stage_w = 480, k_stage_h = 800;
// A texture pixel is ink from this alpha on; a quad is drawn at all from this colour alpha on.
constexpr int k_ink_alpha = 128;
constexpr int k_drawn_alpha = 64;
// What covers a text must itself be nearly opaque; a veil is a wide picture fainter than that.
constexpr int k_cover_alpha = 190;
constexpr double k_veil_share = 0.85;
constexpr int k_veil_alpha = 250;
// Ink pixels two things must share before a rule speaks (stray antialiasing is not a finding).
constexpr int k_min_shared = 4;
// The least height of a button label's ink on the stage that still reads.
constexpr double k_min_label_height = 8;

bool starts(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// The families of text pictures: each glyph row is one text, each word or sentence picture another.
std::string glyph_family(std::string_view key) {
    for (std::string_view f : {"mozi_", "number_", "voice_", "pixel_"})
        if (starts(key, f)) return std::string(f);
    return {};
}

bool text_key(std::string_view key) {
    if (!glyph_family(key).empty()) return true;
    if (key == "message_board") return false;  // the band behind a side banner
    return starts(key, "w_") || starts(key, "t_") || starts(key, "b_") || starts(key, "message_") ||
           starts(key, "card_name_") || starts(key, "card_effect_");
}

// Tiles of one frame or background share a stem: "com_window_0_1" and "com_window_2_2" are "com_window".
std::string tile_stem(std::string_view key) {
    if (!key.empty() && key.back() == '*') key.remove_suffix(1);  // already a run of tiles
    std::size_t end = key.size();
    while (end > 0 && (std::isdigit(static_cast<unsigned char>(key[end - 1])) || key[end - 1] == '_')) --end;
    return std::string(key.substr(0, end));
}

// What a glyph row reads: the characters after each key's family, or a digit's last character.
std::string glyph_text(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        const std::string f = glyph_family(k);
        std::string rest = k.substr(f.size());
        if (f == "number_") {
            const auto u = rest.rfind('_');
            rest = u == std::string::npos ? rest : rest.substr(u + 1);
            if (rest == "minus") rest = "-";
            if (rest == "slash") rest = "/";
        }
        if (starts(rest, "black_")) rest = rest.substr(6);
        out += rest;
    }
    return out;
}

Rect intersect(const Rect& a, const Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), d = std::min(a.bottom(), b.bottom());
    if (r <= l || d <= t) return {};
    return {l, t, r - l, d - t};
}

bool contains(const Rect& outer, const Rect& inner, double slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
           inner.bottom() <= outer.bottom() + slack;
}

int quad_alpha(const QuadCmd& q) {
    int a = 0;
    for (const auto& c : q.color) a = std::max<int>(a, c.a);
    return a;
}

// Reads one quad's picture: where its ink lies, and whether a stage point falls on ink.
class QuadReader {
public:
    explicit QuadReader(const QuadCmd& q) : q_(q) {
        ex_ = {q.x[1] - q.x[0], q.y[1] - q.y[0]};
        ey_ = {q.x[2] - q.x[0], q.y[2] - q.y[0]};
        det_ = ex_.x * ey_.y - ex_.y * ey_.x;
    }

    // The stage point at fractions (s, t) across and down the quad.
    platform::Point at(double s, double t) const {
        return {q_.x[0] + s * ex_.x + t * ey_.x, q_.y[0] + s * ex_.y + t * ey_.y};
    }

    int alpha_at(platform::Point p) const {
        if (det_ == 0) return 0;
        if (q_.has_clip && !q_.clip.contains(p)) return 0;
        const double dx = p.x - q_.x[0], dy = p.y - q_.y[0];
        const double s = (dx * ey_.y - dy * ey_.x) / det_;
        const double t = (ex_.x * dy - ex_.y * dx) / det_;
        if (s < 0 || s >= 1 || t < 0 || t >= 1) return 0;
        const int colour = quad_alpha(q_);
        if (!q_.source) return colour;
        SDL_Surface* surf = q_.source->surface();
        if (!surf) return 0;
        const double u = q_.u[0] + s * (q_.u[1] - q_.u[0]) + t * (q_.u[2] - q_.u[0]);
        const double v = q_.v[0] + s * (q_.v[1] - q_.v[0]) + t * (q_.v[2] - q_.v[0]);
        const int px = std::clamp(int(std::floor(u * surf->w)), 0, surf->w - 1);
        const int py = std::clamp(int(std::floor(v * surf->h)), 0, surf->h - 1);
        const auto* row = static_cast<const std::uint8_t*>(surf->pixels) + std::size_t(py) * surf->pitch;
        const int a = row[std::size_t(px) * 4 + 3];
        return a * colour / 255;
    }

    // The bounds of the ink on the stage (texture pixels of alpha k_ink_alpha and above).
    Rect ink() const {
        if (quad_alpha(q_) < k_drawn_alpha || det_ == 0) return {};
        double s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        if (q_.source && q_.source->surface()) {
            SDL_Surface* surf = q_.source->surface();
            const double U0 = q_.u[0] * surf->w, U1 = q_.u[1] * surf->w;
            const double V0 = q_.v[0] * surf->h, V2 = q_.v[2] * surf->h;
            const int x0 = std::max(0, int(std::floor(std::min(U0, U1))));
            const int x1 = std::min(surf->w, int(std::ceil(std::max(U0, U1))));
            const int y0 = std::max(0, int(std::floor(std::min(V0, V2))));
            const int y1 = std::min(surf->h, int(std::ceil(std::max(V0, V2))));
            int ix0 = x1, ix1 = -1, iy0 = y1, iy1 = -1;
            for (int y = y0; y < y1; ++y) {
                const auto* row = static_cast<const std::uint8_t*>(surf->pixels) + std::size_t(y) * surf->pitch;
                for (int x = x0; x < x1; ++x)
                    if (row[std::size_t(x) * 4 + 3] >= k_ink_alpha) {
                        ix0 = std::min(ix0, x);
                        ix1 = std::max(ix1, x);
                        iy0 = std::min(iy0, y);
                        iy1 = std::max(iy1, y);
                    }
            }
            if (ix1 < 0) return {};
            const auto frac = [](double p, double a, double b) { return b == a ? 0.0 : (p - a) / (b - a); };
            s0 = frac(ix0, U0, U1);
            s1 = frac(ix1 + 1, U0, U1);
            t0 = frac(iy0, V0, V2);
            t1 = frac(iy1 + 1, V0, V2);
        }
        const platform::Point c[4] = {at(s0, t0), at(s1, t0), at(s0, t1), at(s1, t1)};
        double l = c[0].x, r = c[0].x, t = c[0].y, b = c[0].y;
        for (const auto& p : c) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        Rect out{l, t, r - l, b - t};
        if (q_.has_clip) out = intersect(out, q_.clip);
        return out;
    }

private:
    const QuadCmd& q_;
    platform::Point ex_, ey_;
    double det_ = 0;
};

class Sheet {
public:
    Sheet(const platform::RenderSupport& rs, std::vector<Piece>& pieces) : rs_(rs), pieces_(pieces) {}

    int alpha_at(const Piece& p, platform::Point pt) const {
        if (!contains(p.ink, {pt.x, pt.y, 0, 0}, 0)) return 0;
        int a = 0;
        for (std::size_t q : p.quads) a = std::max(a, QuadReader(rs_.quads()[q]).alpha_at(pt));
        return a;
    }

    // Pixel centres of r that are ink of a and (when given) of b.
    int shared(const Piece& a, const Piece* b, const Rect& r, int b_alpha = k_ink_alpha) const {
        int n = 0;
        for (int y = int(std::floor(r.y)); y < int(std::ceil(r.bottom())); ++y)
            for (int x = int(std::floor(r.x)); x < int(std::ceil(r.right())); ++x) {
                const platform::Point pt{x + 0.5, y + 0.5};
                if (alpha_at(a, pt) < k_ink_alpha) continue;
                if (!b || alpha_at(*b, pt) >= b_alpha) ++n;
            }
        return n;
    }

private:
    const platform::RenderSupport& rs_;
    std::vector<Piece>& pieces_;
};

using Hosts = std::map<const DisplayObject*, const DisplayObject*>;

// The object's parent, or for an object drawn by another without being its child, that one.
const DisplayObject* up_of(const DisplayObject* o, const Hosts& hosts) {
    if (const DisplayObject* up = o->parent()) return up;
    auto it = hosts.find(o);
    return it == hosts.end() ? nullptr : it->second;
}

std::string object_path(const DisplayObject* o, const Hosts& hosts) {
    std::vector<std::string> names;
    bool zoom = false;
    while (o) {
        if (auto card = dynamic_cast<const kit::Card*>(o); card && card->make_type() == 2) zoom = true;
        if (!o->name().empty()) names.push_back(o->name());
        o = up_of(o, hosts);
    }
    // An enlarged card is named as such, so that what it lies over can be told from a fault.
    std::string out = zoom ? "[zoom]/" : "";
    const std::size_t keep = std::min<std::size_t>(names.size(), 4);
    for (std::size_t i = keep; i-- > 0;) {
        out += names[i];
        out += '/';
    }
    return out;
}

template <class T>
const T* ancestor(const DisplayObject* o, const Hosts& hosts) {
    while (o) {
        if (auto t = dynamic_cast<const T*>(o)) return t;
        o = up_of(o, hosts);
    }
    return nullptr;
}

// The window whose frame the object is, if it is one.
const DisplayObject* window_of_frame(const DisplayObject* o) {
    const DisplayObject* w = o ? o->parent() : nullptr;
    if (auto nw = dynamic_cast<const kit::New_window*>(w); nw && nw->frame().get() == o) return w;
    if (auto tw = dynamic_cast<const shell::New_window_top*>(w); tw && tw->frame().get() == o) return w;
    return nullptr;
}

// Whether a window is the object's own: the object is drawn in it, or beside it in a container the window is the
// backdrop of (a list's row, a panel built around its window).
bool owns(const DisplayObject* window, const DisplayObject* o, const Hosts& hosts) {
    const DisplayObject* holder = window->parent();
    while (o) {
        if (o == window || o == holder) return true;
        o = up_of(o, hosts);
    }
    return false;
}

// The nearest card or board piece the object is drawn in, if any.
const DisplayObject* composed_in(const DisplayObject* o, const Hosts& hosts) {
    while (o) {
        if (dynamic_cast<const kit::Card*>(o) || dynamic_cast<const battle::Field_sprite*>(o) ||
            dynamic_cast<const battle::Gem_sprite*>(o))
            return o;
        o = up_of(o, hosts);
    }
    return nullptr;
}

bool is_control(const DisplayObject* o, const Hosts& hosts) {
    for (int depth = 0; o && depth < 4; ++depth) {
        if (dynamic_cast<const kit::New_button*>(o) || dynamic_cast<const kit::Menu_button*>(o) ||
            dynamic_cast<const shell::New_button_top*>(o))
            return true;
        if (o->has_touch_listeners() && o->touchable()) {
            const Rect b = o->bounds_in(nullptr);
            if (b.width * b.height < 0.3 * k_stage_w * k_stage_h) return true;
        }
        o = up_of(o, hosts);
    }
    return false;
}

std::vector<Piece> collect(const platform::RenderSupport& rs, const PictureNames& names, Hosts& hosts) {
    const auto& ranges = rs.ranges();
    // Objects drawn by another object without being its children (a text input's field) belong to it.
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].object->parent()) continue;
        for (std::size_t j = i + 1; j < ranges.size(); ++j)
            if (ranges[j].first <= ranges[i].first && ranges[j].last >= ranges[i].last &&
                ranges[j].object != ranges[i].object) {
                hosts[ranges[i].object] = ranges[j].object;
                break;
            }
    }
    std::vector<Piece> pieces;
    std::set<const DisplayObject*> done;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto& r = ranges[i];
        if (r.first == r.last || dynamic_cast<const platform::Container*>(r.object)) continue;
        if (dynamic_cast<const platform::ParticleSystem*>(r.object)) continue;  // passing sparkles
        // An object whose quads other noted objects drew (a text input) is read through those.
        bool composite = false;
        for (std::size_t j = 0; j < i && !composite; ++j)
            composite = ranges[j].first >= r.first && ranges[j].last <= r.last && ranges[j].object != r.object &&
                        ranges[j].last > ranges[j].first;
        if (composite) continue;
        const std::string base = object_path(r.object, hosts);
        const bool control = is_control(r.object, hosts);
        const DisplayObject* composed = composed_in(r.object, hosts);
        const auto* card = ancestor<kit::Card>(r.object, hosts);
        const bool in_play_card = card && card->make_type() != 2;
        auto add = [&](std::string key, bool text, std::size_t first, std::size_t last) {
            Piece p;
            p.key = key;
            p.path = base + key;
            p.text = text;
            p.control = control;
            p.object = r.object;
            p.composed = composed;
            p.in_play_card = in_play_card;
            p.order = first;
            for (std::size_t q = first; q < last; ++q) {
                p.quads.push_back(q);
                p.ink = p.ink.united(QuadReader(rs.quads()[q]).ink());
            }
            pieces.push_back(std::move(p));
        };
        if (auto tf = dynamic_cast<const platform::TextField*>(r.object)) {
            std::string t = tf->text().substr(0, 40);
            std::replace(t.begin(), t.end(), '\n', ' ');
            add("\"" + t + "\"", true, r.first, r.last);
            continue;
        }
        if (auto im = dynamic_cast<const platform::Image*>(r.object)) {
            std::string key = im->texture() ? names.of(*im->texture()) : "";
            if (key.empty()) key = names.of(rs.quads()[r.first]);
            if (key.empty()) key = "picture";
            add(key, text_key(key), r.first, r.last);
            continue;
        }
        if (dynamic_cast<const platform::Quad*>(r.object)) {
            char buf[24];
            std::snprintf(buf, sizeof buf, "quad#%06x", unsigned(rs.quads()[r.first].color[0].to_rgb()));
            add(buf, false, r.first, r.last);
            continue;
        }
        // A batch: glyph rows and runs of tiles of one stem are one piece each, any other picture its own.
        std::size_t q = r.first;
        while (q < r.last) {
            const std::string key = names.of(rs.quads()[q]);
            const std::string family = glyph_family(key);
            std::size_t end = q + 1;
            if (!family.empty()) {
                // One row: the same family, each glyph starting near where the one before it ends.
                std::vector<std::string> keys{key};
                Rect last = QuadReader(rs.quads()[q]).ink();
                while (end < r.last && glyph_family(names.of(rs.quads()[end])) == family) {
                    const Rect next = QuadReader(rs.quads()[end]).ink();
                    const double h = std::max(last.height, next.height);
                    if (!last.empty() && !next.empty() &&
                        (next.x > last.right() + 0.6 * h || next.right() < last.x - 0.6 * h ||
                         std::abs((next.y + next.height / 2) - (last.y + last.height / 2)) > 0.5 * h))
                        break;
                    if (!next.empty()) last = next;
                    keys.push_back(names.of(rs.quads()[end++]));
                }
                add(family.substr(0, family.size() - 1) + ":" + glyph_text(keys), true, q, end);
            } else if (text_key(key)) {
                add(key, true, q, end);
            } else {
                const std::string stem = tile_stem(key);
                while (end < r.last && !stem.empty() && tile_stem(names.of(rs.quads()[end])) == stem &&
                       !text_key(names.of(rs.quads()[end])))
                    ++end;
                add(key.empty() ? "picture" : (end > q + 1 ? stem + "*" : key), false, q, end);
            }
            q = end;
        }
    }
    // Letter rows made of separate pictures (Pixels) are one text, and a bar or ground laid of separate
    // tiles of one picture, side by side under one parent, is one picture.
    std::vector<Piece> merged;
    for (auto& p : pieces) {
        if (!merged.empty() && !p.text && !merged.back().text && p.object->parent() &&
            p.object->parent() == merged.back().object->parent() && dynamic_cast<const platform::Image*>(p.object) &&
            dynamic_cast<const platform::Image*>(merged.back().object) &&
            tile_stem(p.key) == tile_stem(merged.back().key) && p.key != "picture") {
            auto& m = merged.back();
            const Rect gap = intersect(Rect{m.ink.x - 2, m.ink.y - 2, m.ink.width + 4, m.ink.height + 4}, p.ink);
            if (!gap.empty()) {
                if (m.key.back() != '*') {
                    m.key = tile_stem(m.key) + "*";
                    m.path = object_path(m.object->parent(), hosts) + m.key;
                }
                m.quads.insert(m.quads.end(), p.quads.begin(), p.quads.end());
                m.ink = m.ink.united(p.ink);
                continue;
            }
        }
        if (!merged.empty() && p.text && merged.back().text && starts(p.key, "pixel_") &&
            starts(merged.back().key, "pixel") && p.object->parent() &&
            p.object->parent() == merged.back().object->parent()) {
            auto& m = merged.back();
            if (starts(m.key, "pixel_")) {
                m.key = "pixel:" + m.key.substr(6);
                m.path = object_path(m.object, hosts) + m.key;
            }
            m.key += p.key.substr(6);
            m.path += p.key.substr(6);
            m.quads.insert(m.quads.end(), p.quads.begin(), p.quads.end());
            m.ink = m.ink.united(p.ink);
            continue;
        }
        merged.push_back(std::move(p));
    }
    return merged;
}

// The box a text must stay inside: its button's base, its window's frame, or the plate it is batched on.
void find_boxes(std::vector<Piece>& pieces, const Hosts& hosts) {
    std::map<const DisplayObject*, std::size_t> first_picture;  // per batch, its first picture piece
    std::map<const DisplayObject*, std::size_t> frame_of;       // per window frame batch
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& p = pieces[i];
        if (p.text) continue;
        first_picture.emplace(p.object, i);
    }
    for (auto& p : pieces) {
        if (!p.text) continue;
        const DisplayObject* o = p.object;
        // 0. A card's texts: the name on its banner, the effect text in its text box (face coordinates).
        if (auto card = ancestor<kit::Card>(o, hosts)) {
            const bool name = starts(p.key, "card_name_");
            const bool effect = starts(p.key, "card_effect_") || dynamic_cast<const platform::TextField*>(o);
            const platform::MeshBatch* face = card->face().get();
            // The linked card's text is the second text field, drawn on the second face.
            if (card->linked_face() && o == app::G_d::text2_effect().get()) face = card->linked_face().get();
            if ((name || effect) && face) {
                // The banner and the text box as the card's frame paints them, in face coordinates.
                const Rect region = name ? Rect{3, 5, 128, 27} : Rect{11, 149, 166, 106};
                p.has_box = true;
                p.box = face->transformation_matrix_to(nullptr).transform_rect(region);
                p.box_name = card->name() + (name ? "/name banner" : "/text box");
                continue;
            }
        }
        // 1. A button: its base picture (a standard button's first picture, a title button's skin).
        if (auto b = dynamic_cast<const kit::New_button*>(o)) {
            auto it = first_picture.find(b);
            if (it != first_picture.end()) {
                p.has_box = p.button_box = true;
                p.box = pieces[it->second].ink;
                p.box_name = pieces[it->second].path;
                continue;
            }
        }
        if (auto b = ancestor<shell::New_button_top>(o, hosts); b && b->skin()) {
            auto it = first_picture.find(b->skin().get());
            if (it != first_picture.end()) {
                p.has_box = p.button_box = true;
                p.box = pieces[it->second].ink;
                p.box_name = pieces[it->second].path;
                continue;
            }
        }
        // 2. A window: its frame.
        const platform::DisplayObject* frame = nullptr;
        if (auto w = ancestor<kit::New_window>(o, hosts)) frame = w->frame().get();
        if (auto w = ancestor<shell::New_window_top>(o, hosts)) frame = w->frame().get();
        if (frame) {
            auto it = first_picture.find(frame);
            if (it != first_picture.end() && pieces[it->second].seen) {
                p.has_box = true;
                p.box = pieces[it->second].ink;
                p.box_name = pieces[it->second].path;
                continue;
            }
        }
        // 3. A text laid over a card in play (a tile's label): the card's face.
        if (!p.composed) {
            const platform::Point c{p.ink.x + p.ink.width / 2, p.ink.y + p.ink.height / 2};
            const Piece* top = nullptr;
            for (const auto& o : pieces)
                if (!o.text && o.order < p.order && o.in_play_card && o.ink.contains(c) &&
                    (!top || o.order > top->order))
                    top = &o;
            // Only a label of the card's own tile (beside it in one container) that stands on the card's middle:
            // marks on the card's edges, and texts of other pieces passing over a card, are not the card's.
            const auto* card = top ? dynamic_cast<const kit::Card*>(top->composed) : nullptr;
            if (card && card->face() && card->parent() && card->parent() == p.object->parent()) {
                const Rect face = card->face()->transformation_matrix_to(nullptr).transform_rect(
                    {0, 0, kit::k_card_width, kit::k_card_height});
                const Rect middle{face.x + 0.15 * face.width, face.y + 0.15 * face.height, 0.7 * face.width,
                                  0.7 * face.height};
                if (middle.contains(c)) {
                    p.has_box = true;
                    p.box = face;
                    p.box_name = top->path.substr(0, top->path.rfind('/') + 1) + "card face";
                    continue;
                }
            }
        }
        // 4. A batch whose first picture is the plate its texts stand on.
        if (auto it = first_picture.find(o); it != first_picture.end() && pieces[it->second].order < p.order) {
            const Rect& plate = pieces[it->second].ink;
            const platform::Point c{p.ink.x + p.ink.width / 2, p.ink.y + p.ink.height / 2};
            if (plate.contains(c)) {
                p.has_box = true;
                p.box = plate;
                p.box_name = pieces[it->second].path;
            }
        }
    }
}

}  // namespace

void PictureNames::add(const platform::AssetManager& manager) {
    for (const auto& name : manager.get_texture_names("")) {
        auto t = manager.get_texture(name);
        if (!t || !t->source()) continue;
        const Rect& r = t->region();
        names_.emplace(Key{t->source().get(), int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)),
                           int(std::lround(r.height))},
                       name);
    }
}

std::string PictureNames::of(const platform::Texture& texture) const {
    const Rect& r = texture.region();
    auto it = names_.find(Key{texture.source().get(), int(std::lround(r.x)), int(std::lround(r.y)),
                              int(std::lround(r.width)), int(std::lround(r.height))});
    return it == names_.end() ? std::string() : it->second;
}

std::string PictureNames::of(const QuadCmd& q) const {
    if (!q.source) return {};
    const double w = q.source->width(), h = q.source->height();
    const double u0 = std::min({q.u[0], q.u[1], q.u[2], q.u[3]}), u1 = std::max({q.u[0], q.u[1], q.u[2], q.u[3]});
    const double v0 = std::min({q.v[0], q.v[1], q.v[2], q.v[3]}), v1 = std::max({q.v[0], q.v[1], q.v[2], q.v[3]});
    auto it = names_.find(Key{q.source, int(std::lround(u0 * w)), int(std::lround(v0 * h)),
                              int(std::lround((u1 - u0) * w)), int(std::lround((v1 - v0) * h))});
    return it == names_.end() ? std::string() : it->second;
}

const char* rule_name(Rule rule) {
    switch (rule) {
        case Rule::outside_box:
            return "outside its box";
        case Rule::wider_than_button:
            return "wider than its button";
        case Rule::off_stage:
            return "off the stage";
        case Rule::texts_overlap:
            return "texts overlap";
        case Rule::partly_hidden:
            return "partly hidden";
        case Rule::runs_into_picture:
            return "runs into a picture";
        case Rule::over_window:
            return "over a window it is not in";
        case Rule::hides_piece:
            return "hides a piece in play";
        case Rule::too_small:
            return "too small to read";
    }
    return "?";
}

std::string rect_text(const Rect& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
    return buf;
}

std::string Finding::line() const {
    std::string out = std::string(rule_name(rule)) + ": " + first;
    if (!second.empty()) out += "  /  " + second;
    return out + "  " + detail;
}

Frame check(DisplayObject& stage, const PictureNames& names) {
    platform::RenderSupport rs;
    rs.set_tracing(true);
    stage.render(rs, platform::Matrix{}, 1.0);
    Hosts hosts;
    Frame frame;
    frame.pieces = collect(rs, names, hosts);
    auto& pieces = frame.pieces;
    Sheet sheet(rs, pieces);
    const Rect stage_rect{0, 0, k_stage_w, k_stage_h};

    // 1. What is seen at all: drawn, on the stage, not under a veil.
    std::size_t veil_order = 0;
    std::set<const Piece*> veils;
    for (const auto& p : pieces) {
        if (p.text || p.quads.size() != 1) continue;
        const int a = quad_alpha(rs.quads()[p.quads[0]]);
        const Rect on = intersect(p.ink, stage_rect);
        if (a >= k_drawn_alpha && a < k_veil_alpha && on.width * on.height >= k_veil_share * k_stage_w * k_stage_h) {
            veil_order = std::max(veil_order, p.order + 1);
            veils.insert(&p);
        }
    }
    for (auto& p : pieces) {
        const Rect on = intersect(p.ink, stage_rect);
        p.seen = !p.ink.empty() && !on.empty() && p.order >= veil_order && !veils.count(&p);
    }
    // 2. Texts covered by a picture drawn over them: wholly covered is not seen, partly is a finding.
    for (auto& t : pieces) {
        if (!t.text || !t.seen) continue;
        const Rect area = intersect(t.ink, stage_rect);
        std::vector<const Piece*> covers;
        for (const auto& c : pieces)
            if (!c.text && c.seen && c.order > t.order && !intersect(c.ink, area).empty() && !c.in_play_card)
                covers.push_back(&c);
        int ink = 0, covered = 0;
        std::map<const Piece*, int> by;
        for (int y = int(std::floor(area.y)); y < int(std::ceil(area.bottom())); ++y)
            for (int x = int(std::floor(area.x)); x < int(std::ceil(area.right())); ++x) {
                const platform::Point pt{x + 0.5, y + 0.5};
                if (sheet.alpha_at(t, pt) < k_ink_alpha) continue;
                ++ink;
                for (const Piece* c : covers)
                    if (sheet.alpha_at(*c, pt) >= k_cover_alpha) {
                        ++covered;
                        ++by[c];
                        break;
                    }
            }
        if (ink < 3 || covered >= 0.97 * ink) {
            t.seen = false;
            continue;
        }
        if (covered >= k_min_shared && covered > 0.03 * ink) {
            const auto top =
                std::max_element(by.begin(), by.end(), [](auto& a, auto& b) { return a.second < b.second; });
            frame.findings.push_back({Rule::partly_hidden, t.path, top->first->path,
                                      rect_text(t.ink) + " under " + rect_text(top->first->ink) + ", " +
                                          std::to_string(covered) + " of " + std::to_string(ink) + " ink pixels"});
        }
    }
    find_boxes(pieces, hosts);

    // An enlarged card that stays open must leave the board's pieces in sight.
    for (const auto& b : pieces) {
        if (b.text || !b.seen || !b.composed || b.in_play_card || b.path.rfind("[zoom]", 0) == 0) continue;
        if (!dynamic_cast<const battle::Field_sprite*>(b.composed) &&
            !dynamic_cast<const battle::Gem_sprite*>(b.composed))
            continue;
        for (const auto& z : pieces) {
            if (z.text || !z.seen || z.order < b.order || z.path.rfind("[zoom]", 0) != 0) continue;
            const Rect both = intersect(b.ink, z.ink);
            if (!both.empty() && sheet.shared(b, &z, both, k_cover_alpha) >= k_min_shared) {
                frame.findings.push_back(
                    {Rule::hides_piece, z.path, b.path, rect_text(z.ink) + " over " + rect_text(b.ink)});
                break;
            }
        }
    }

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (!p.seen) continue;
        // 3. Off the stage: texts and controls must be whole on it.
        if ((p.text || p.control) && !contains(stage_rect, p.ink, 0.5))
            frame.findings.push_back({Rule::off_stage, p.path, "", rect_text(p.ink)});
        if (!p.text) continue;
        // 4. Outside its box; a label wider than its button.
        if (p.has_box) {
            if (p.button_box && p.ink.width > p.box.width + 0.5)
                frame.findings.push_back(
                    {Rule::wider_than_button, p.path, p.box_name, rect_text(p.ink) + " in " + rect_text(p.box)});
            else if (!contains(p.box, p.ink, 1))
                frame.findings.push_back(
                    {Rule::outside_box, p.path, p.box_name, rect_text(p.ink) + " in " + rect_text(p.box)});
            // A label shrunk past reading: its ink (capitals and kanji reach the full height) under 8 px.
            if (p.button_box && p.ink.height < k_min_label_height)
                frame.findings.push_back(
                    {Rule::too_small, p.path, p.box_name, rect_text(p.ink) + " in " + rect_text(p.box)});
        }
        // 5. Two texts sharing ink.
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& o = pieces[j];
            if (!o.text || !o.seen) continue;
            // A card in play may pass over any text (held, fanned, piled): what it hides is the hiding rule's.
            if ((p.in_play_card || o.in_play_card) && p.composed != o.composed) continue;
            const Rect both = intersect(p.ink, o.ink);
            if (both.empty()) continue;
            if (sheet.shared(p, &o, both) >= k_min_shared)
                frame.findings.push_back(
                    {Rule::texts_overlap, p.path, o.path, rect_text(p.ink) + " and " + rect_text(o.ink)});
        }
        // 6. and 7. What lies under the text: at each of its ink pixels only the topmost picture under it counts
        // (what that one hides is not seen).
        std::vector<const Piece*> under;
        for (const auto& o : pieces)
            if (!o.text && o.seen && o.order < p.order && !intersect(p.ink, o.ink).empty()) under.push_back(&o);
        std::sort(under.begin(), under.end(), [](const Piece* a, const Piece* b) { return a->order > b->order; });
        std::map<const Piece*, int> crossed;
        const Rect area = intersect(p.ink, stage_rect);
        for (int y = int(std::floor(area.y)); y < int(std::ceil(area.bottom())) && !under.empty(); ++y)
            for (int x = int(std::floor(area.x)); x < int(std::ceil(area.right())); ++x) {
                const platform::Point pt{x + 0.5, y + 0.5};
                if (sheet.alpha_at(p, pt) < k_ink_alpha) continue;
                for (const Piece* o : under)
                    if (sheet.alpha_at(*o, pt) >= k_ink_alpha) {
                        ++crossed[o];
                        break;
                    }
            }
        for (const auto& [o, n] : crossed) {
            if (n < k_min_shared) continue;
            // 6. A window's frame under a text that is not the window's own (a timer left over a result panel, a
            // label of the board over a pop-up): a text above a window must be one of its own.
            if (auto w = window_of_frame(o->object); w && !owns(w, p.object, hosts)) {
                frame.findings.push_back(
                    {Rule::over_window, p.path, o->path, rect_text(p.ink) + " over " + rect_text(o->ink)});
                continue;
            }
            // 7. A text crossing a picture under it that does not hold it (its own box is rule 4's).
            if (contains(intersect(o->ink, stage_rect), area, 1)) continue;
            if (p.has_box && o->path == p.box_name) continue;
            if (p.composed && p.composed == o->composed) continue;
            frame.findings.push_back(
                {Rule::runs_into_picture, p.path, o->path, rect_text(p.ink) + " over " + rect_text(o->ink)});
        }
    }
    return frame;
}

bool allowed(const std::vector<Allowance>& list, const std::string& state, const Finding& f) {
    for (const auto& a : list)
        if (a.rule == f.rule && starts(state, a.state) && f.first.find(a.first) != std::string::npos &&
            f.second.find(a.second) != std::string::npos)
            return true;
    return false;
}

}  // namespace layout_check
