#include "platform/soft_renderer.hpp"

#include "platform/texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace platform {

namespace {

// ---- Pixel arithmetic ----------------------------------------------------------------------
// Two pixels at a time, one 16-bit lane per channel: a product of two bytes fits a lane, and the
// compiler maps these vectors onto SSE2 or NEON without target-specific code.
using u16x8 = std::uint16_t __attribute__((vector_size(16)));
using u8x16 = std::uint8_t __attribute__((vector_size(16)));
using u8x8 = std::uint8_t __attribute__((vector_size(8)));
using u32x4 = std::uint32_t __attribute__((vector_size(16)));
using u64x2 = std::uint64_t __attribute__((vector_size(16)));

constexpr u16x8 k_alpha = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
constexpr u16x8 k_colour = {0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};

enum class Sample { none, nearest, bilinear };
// How the quad's colour modulates: not at all (opaque white), one colour, or per corner.
enum class Tint { none, uniform, gradient };

[[gnu::always_inline]] inline std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint32_t pack(Color c) {
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::uint32_t v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

// The low eight bytes as lanes, in memory order: R, G, B, A of the first pixel, then the second's.
[[gnu::always_inline]] inline u16x8 unpack_low(u8x16 v) {
    return (u16x8)__builtin_shufflevector(v, u8x16{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}

[[gnu::always_inline]] inline u16x8 widen(std::uint32_t a, std::uint32_t b) {
    return unpack_low((u8x16)(u32x4{a, b, 0, 0}));
}

// Two neighbouring pixels in memory.
[[gnu::always_inline]] inline u16x8 widen_adjacent(const std::uint8_t* p) {
    return unpack_low((u8x16)(u64x2{load64(p), 0}));
}

[[gnu::always_inline]] inline void narrow(u16x8 v, std::uint32_t* out, bool pair) {
    const u8x8 bytes = __builtin_convertvector(v, u8x8);
    std::memcpy(out, &bytes, pair ? 8 : 4);
}

[[gnu::always_inline]] inline u16x8 splat(unsigned a, unsigned b) {
    const auto x = std::uint16_t(a), y = std::uint16_t(b);
    return u16x8{x, x, x, x, y, y, y, y};
}

// floor(x / 255) for every x up to 65534, the integer division SDL's blitters use.
[[gnu::always_inline]] inline u16x8 div255(u16x8 x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// p + (q - p) * w / 256 with w in 0..256, in lanes that never overflow.
[[gnu::always_inline]] inline u16x8 lerp(u16x8 p, u16x8 q, u16x8 w) {
    return (p * (256 - w) + q * w) >> 8;
}

// Straight-alpha source over the frame, in SDL's integer maths: the colour is scaled by alpha
// first; normal keeps dst alpha as a + dA * (1 - a), the other modes leave dst alpha alone.
template <BlendMode B>
[[gnu::always_inline]] inline u16x8 blend(u16x8 s, u16x8 d) {
    const u16x8 a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    const u16x8 sp = (div255(s * a) & k_colour) | (a & k_alpha);
    if constexpr (B == BlendMode::add) {
        const u16x8 sum = sp + d;
        const auto over = (u16x8)(sum > 255);
        return (((sum & ~over) | (over & 255)) & k_colour) | (d & k_alpha);
    } else if constexpr (B == BlendMode::multiply) {
        // d * (s*a + 1 - a): SDL's MOD wherever the source is opaque, while transparent texels
        // leave the frame alone instead of blackening it.
        return (div255(d * (sp + (255 - a))) & k_colour) | (d & k_alpha);
    } else if constexpr (B == BlendMode::screen) {
        return ((sp + div255(d * (255 - sp))) & k_colour) | (d & k_alpha);
    } else {
        return sp + div255(d * (255 - a));
    }
}

// Writes one pixel (pair false: both halves of s hold it) or two.
template <BlendMode B>
[[gnu::always_inline]] inline void put(std::uint32_t* dst, u16x8 s, bool pair) {
    const unsigned a0 = s[3], a1 = s[7];
    if ((a0 | a1) == 0) return;  // a transparent source changes nothing in any mode
    if constexpr (B == BlendMode::normal) {
        if ((a0 & a1) == 255) {
            narrow(s, dst, pair);
            return;
        }
    }
    const u16x8 d = pair ? widen_adjacent(reinterpret_cast<const std::uint8_t*>(dst)) : widen(dst[0], dst[0]);
    narrow(blend<B>(s, d), dst, pair);
}

// fetch(i, pair) gives the source for pixel i (and i + 1 when pair).
template <BlendMode B, class Fetch>
[[gnu::always_inline]] inline void run_span(std::uint32_t* dst, int n, Fetch&& fetch) {
    int i = 0;
    for (; i + 1 < n; i += 2) put<B>(dst + i, fetch(i, true), true);
    if (i < n) put<B>(dst + i, fetch(i, false), false);
}

// ---- Coordinates -----------------------------------------------------------------------------
// Texture coordinates step in 16.16 fixed point: exact integer stepping keeps frames byte-identical
// from run to run, and 64 bits leave room for any picture size.
constexpr int k_frac_bits = 16;
constexpr std::int64_t k_one = std::int64_t(1) << k_frac_bits;
constexpr std::int64_t k_half = k_one / 2;
// Corners beyond this are garbage (a collapsed scale, an uninitialised matrix): nothing is drawn.
constexpr double k_coord_limit = 1e7;

// Rounds half away from zero, like llround, without the library call; NaN gives 0.
std::int64_t to_fixed(double v) {
    if (!(v == v)) return 0;
    const double t = std::clamp(v, -1e9, 1e9) * double(k_one);
    return t >= 0 ? std::int64_t(t + 0.5) : -std::int64_t(-t + 0.5);
}

// floor and ceil of values inside the coordinate limit, inline rather than through libm.
// NaN counts as the lower limit.
int floor_px(double v) {
    if (!(v >= -k_coord_limit)) v = -k_coord_limit;
    if (v > k_coord_limit) v = k_coord_limit;
    const int t = int(v);
    return t > v ? t - 1 : t;
}

int ceil_px(double v) {
    if (!(v >= -k_coord_limit)) v = -k_coord_limit;
    if (v > k_coord_limit) v = k_coord_limit;
    const int t = int(v);
    return t < v ? t + 1 : t;
}

int round_px(double v) {
    return v >= 0 ? floor_px(v + 0.5) : -floor_px(-v + 0.5);
}

// Roughly the i in [0, n) with lo <= c + i*dc < hi, one run since the coordinate is linear in i.
// A multiplication by the step's reciprocal stands in for two divisions per span; the caller
// settles the ends exactly. The run [a, b) always lies in [0, n], also when the coordinate
// enters the range only past the span's end (a span cut short by the frame's edge).
[[gnu::always_inline]] inline std::pair<int, int> inside(std::int64_t c, std::int64_t dc, double inv_dc, int n,
                                                         std::int64_t lo, std::int64_t hi) {
    if (lo >= hi) return {0, 0};
    if (dc == 0) return c >= lo && c < hi ? std::pair{0, n} : std::pair{0, 0};
    double t0 = double(lo - c) * inv_dc, t1 = double(hi - c) * inv_dc;
    if (dc < 0) std::swap(t0, t1);
    const int a = std::clamp(ceil_px(t0), 0, n);
    return {a, std::clamp(ceil_px(t1), a, n)};
}

// ---- Pictures --------------------------------------------------------------------------------
// A picture as it is read: the surface's pixels in place, and the texel rectangle the quad's uv
// span, which bounds every tap so that neighbours in an atlas never bleed in.
struct Picture {
    const std::uint8_t* base = nullptr;
    std::ptrdiff_t pitch = 0;
    int w = 0, h = 0;
    int x0 = 0, x1 = 1, y0 = 0, y1 = 1;

    const std::uint8_t* row(std::int64_t y) const { return base + std::ptrdiff_t(y) * pitch; }
    std::int64_t clamp_x(std::int64_t x) const { return std::clamp<std::int64_t>(x, x0, x1 - 1); }
    std::int64_t clamp_y(std::int64_t y) const { return std::clamp<std::int64_t>(y, y0, y1 - 1); }
};

// Holds a surface lock for the length of one quad when the surface needs one (RLE).
class SurfaceLock {
public:
    SurfaceLock() = default;
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    ~SurfaceLock() {
        if (surface_) SDL_UnlockSurface(surface_);
    }
    bool lock(SDL_Surface* s) {
        if (!SDL_MUSTLOCK(s)) return true;
        if (SDL_LockSurface(s) != 0) return false;
        surface_ = s;
        return true;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

bool open_picture(const QuadCmd& q, Picture& pic, SurfaceLock& lock) {
    SDL_Surface* s = q.source->surface();
    if (!s || s->w <= 0 || s->h <= 0 || !s->format || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    if (s->pitch < s->w * 4 || !lock.lock(s) || !s->pixels) return false;
    // Normalised uv this far out is garbage, and would overflow the fixed-point stepping.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(q.u[i]) <= 1e4f && std::fabs(q.v[i]) <= 1e4f)) return false;
    float umin = q.u[0], umax = q.u[0], vmin = q.v[0], vmax = q.v[0];
    for (int i = 1; i < 4; ++i) {
        umin = std::min(umin, q.u[i]);
        umax = std::max(umax, q.u[i]);
        vmin = std::min(vmin, q.v[i]);
        vmax = std::max(vmax, q.v[i]);
    }
    pic.base = static_cast<const std::uint8_t*>(s->pixels);
    pic.pitch = s->pitch;
    pic.w = s->w;
    pic.h = s->h;
    // Normalised uv of a texel edge is rarely exact in float: a thousandth of a texel of slack keeps
    // the region on the intended texels.
    auto lo_edge = [](double t, int n) { return std::clamp(floor_px(t * n + 1e-3), 0, n - 1); };
    auto hi_edge = [](double t, int n, int lo) { return std::clamp(ceil_px(t * n - 1e-3), lo + 1, n); };
    pic.x0 = lo_edge(umin, pic.w);
    pic.x1 = hi_edge(umax, pic.w, pic.x0);
    pic.y0 = lo_edge(vmin, pic.h);
    pic.y1 = hi_edge(vmax, pic.h, pic.y0);
    return true;
}

// ---- Colour ----------------------------------------------------------------------------------
struct Shade {
    u16x8 colour{};     // uniform: the colour in both halves
    u16x8 corner[4]{};  // gradient: top-left, top-right, bottom-left, bottom-right
};

template <Sample S, Tint T>
[[gnu::always_inline]] inline u16x8 tinted(u16x8 texel, const Shade& sh) {
    if constexpr (S == Sample::none)
        return sh.colour;
    else if constexpr (T == Tint::uniform)
        return div255(texel * sh.colour);
    else
        return texel;
}

// The corners blended bilinearly at quad parameters (s, t), 16.16, for two pixels.
[[gnu::always_inline]] inline u16x8 gradient_at(const Shade& sh, std::int64_t s0, std::int64_t t0, std::int64_t s1,
                                                std::int64_t t1) {
    auto weight = [](std::int64_t f) { return unsigned(std::clamp<std::int64_t>(f >> (k_frac_bits - 8), 0, 256)); };
    const u16x8 ws = splat(weight(s0), weight(s1)), wt = splat(weight(t0), weight(t1));
    return lerp(lerp(sh.corner[0], sh.corner[1], ws), lerp(sh.corner[2], sh.corner[3], ws), wt);
}

// ---- Bilinear taps ---------------------------------------------------------------------------
// One bilinear sample: its two picture rows, the left and right texel's byte offsets, the weights.
struct Taps {
    const std::uint8_t* r0;
    const std::uint8_t* r1;
    std::ptrdiff_t x0, x1;
    unsigned fx, fy;
};

template <bool Clamp>
[[gnu::always_inline]] inline Taps taps_at(const Picture& pic, std::int64_t u, std::int64_t v) {
    u -= k_half;  // texel centres sit at +0.5
    v -= k_half;
    const std::int64_t iu = u >> k_frac_bits, iv = v >> k_frac_bits;
    Taps t;
    if constexpr (Clamp) {
        t.x0 = pic.clamp_x(iu) * 4;
        t.x1 = pic.clamp_x(iu + 1) * 4;
        t.r0 = pic.row(pic.clamp_y(iv));
        t.r1 = pic.row(pic.clamp_y(iv + 1));
    } else {
        t.x0 = iu * 4;
        t.x1 = t.x0 + 4;
        t.r0 = pic.row(iv);
        t.r1 = t.r0 + pic.pitch;
    }
    t.fx = unsigned(u >> (k_frac_bits - 8)) & 255;
    t.fy = unsigned(v >> (k_frac_bits - 8)) & 255;
    return t;
}

// Two samples whose left and right texels may be anywhere (clamped at the region's edge).
[[gnu::always_inline]] inline u16x8 bilinear(const Taps& a, const Taps& b) {
    const u16x8 fx = splat(a.fx, b.fx);
    const u16x8 top =
        lerp(widen(load32(a.r0 + a.x0), load32(b.r0 + b.x0)), widen(load32(a.r0 + a.x1), load32(b.r0 + b.x1)), fx);
    const u16x8 bottom =
        lerp(widen(load32(a.r1 + a.x0), load32(b.r1 + b.x0)), widen(load32(a.r1 + a.x1), load32(b.r1 + b.x1)), fx);
    return lerp(top, bottom, splat(a.fy, b.fy));
}

// Two samples whose right texel follows the left one in memory: one load per row and sample.
[[gnu::always_inline]] inline u16x8 bilinear_adjacent(const std::uint8_t* a0, const std::uint8_t* a1, unsigned afx,
                                                      unsigned afy, const std::uint8_t* b0, const std::uint8_t* b1,
                                                      unsigned bfx, unsigned bfy) {
    const u16x8 fx = splat(afx, bfx);
    const u16x8 ta = widen_adjacent(a0), tb = widen_adjacent(b0);
    const u16x8 ba = widen_adjacent(a1), bb = widen_adjacent(b1);
    const u16x8 top = lerp(__builtin_shufflevector(ta, tb, 0, 1, 2, 3, 8, 9, 10, 11),
                           __builtin_shufflevector(ta, tb, 4, 5, 6, 7, 12, 13, 14, 15), fx);
    const u16x8 bottom = lerp(__builtin_shufflevector(ba, bb, 0, 1, 2, 3, 8, 9, 10, 11),
                              __builtin_shufflevector(ba, bb, 4, 5, 6, 7, 12, 13, 14, 15), fx);
    return lerp(top, bottom, splat(afy, bfy));
}

// ---- Upright quads ---------------------------------------------------------------------------
struct RowTaps {
    const std::uint8_t* r0;
    const std::uint8_t* r1;
    unsigned fy;
};

// An axis-aligned rectangle whose texels depend on the column alone and on the row alone: both
// looked up in tables made once per quad.
struct UprightJob {
    std::uint32_t* dst = nullptr;  // the first covered pixel
    int stride = 0, columns = 0, rows = 0;
    const std::int32_t* cx0 = nullptr;   // per column: left texel's byte offset in a row
    const std::int32_t* cx1 = nullptr;   // right texel's (bilinear)
    const std::uint16_t* cfx = nullptr;  // right texel's weight (bilinear)
    const RowTaps* row = nullptr;
    // Columns [steady_from, steady_to) read consecutive texels, none clamped, with one weight: an
    // unscaled picture, wherever it lies. They load their texels straight from the row.
    int steady_from = 0, steady_to = 0;
    unsigned steady_fx = 0;
    Shade sh;
};

template <Sample S, BlendMode B, Tint T>
void draw_upright(const UprightJob& shared) {
    const UprightJob job = shared;  // a local copy, which frame stores cannot alias
    const u16x8 steady_fx = splat(job.steady_fx, job.steady_fx);
    for (int r = 0; r < job.rows; ++r) {
        std::uint32_t* dst = job.dst + std::ptrdiff_t(r) * job.stride;
        const RowTaps& row = job.row[r];
        if constexpr (S == Sample::none) {
            run_span<B>(dst, job.columns, [&](int, bool) { return job.sh.colour; });
            continue;
        }
        // Columns from the tables, for [from, to).
        const auto table_run = [&](int from, int to) {
            run_span<B>(dst + from, to - from, [&](int k, bool pair) {
                const int i = from + k, j = pair ? i + 1 : i;
                const std::int32_t ai = job.cx0[i], aj = job.cx0[j];
                if constexpr (S == Sample::nearest) {
                    return tinted<S, T>(widen(load32(row.r0 + ai), load32(row.r0 + aj)), job.sh);
                } else {
                    const Taps a{row.r0, row.r1, ai, job.cx1[i], job.cfx[i], row.fy};
                    const Taps b{row.r0, row.r1, aj, job.cx1[j], job.cfx[j], row.fy};
                    return tinted<S, T>(bilinear(a, b), job.sh);
                }
            });
        };
        table_run(0, job.steady_from);
        const int offset = job.steady_from < job.steady_to ? job.cx0[job.steady_from] : 0;
        const std::uint8_t* t0 = row.r0 + offset;
        const std::uint8_t* t1 = row.r1 + offset;
        const u16x8 fy = splat(row.fy, row.fy);
        run_span<B>(dst + job.steady_from, job.steady_to - job.steady_from, [&](int k, bool pair) {
            const std::ptrdiff_t at = std::ptrdiff_t(k) * 4;
            if constexpr (S == Sample::nearest) {
                return tinted<S, T>(pair ? widen_adjacent(t0 + at) : widen(load32(t0 + at), load32(t0 + at)), job.sh);
            } else {
                // Pixel k blends texels k and k + 1 of each row, pixel k + 1 texels k + 1 and k + 2.
                const u16x8 left0 = pair ? widen_adjacent(t0 + at) : widen(load32(t0 + at), load32(t0 + at));
                const u16x8 right0 =
                    pair ? widen_adjacent(t0 + at + 4) : widen(load32(t0 + at + 4), load32(t0 + at + 4));
                const u16x8 left1 = pair ? widen_adjacent(t1 + at) : widen(load32(t1 + at), load32(t1 + at));
                const u16x8 right1 =
                    pair ? widen_adjacent(t1 + at + 4) : widen(load32(t1 + at + 4), load32(t1 + at + 4));
                return tinted<S, T>(lerp(lerp(left0, right0, steady_fx), lerp(left1, right1, steady_fx), fy), job.sh);
            }
        });
        table_run(job.steady_to, job.columns);
    }
}

// ---- General quads ---------------------------------------------------------------------------
// Where a span starts and how its coordinates step per pixel, all 16.16: texel position (u, v)
// and quad parameters (s, t) for gradients.
struct Walk {
    std::int64_t u = 0, v = 0, s = 0, t = 0;
    std::int64_t du = 0, dv = 0, ds = 0, dt = 0;
};

struct Edge {
    double ylo, yhi, xlo, dxdy;
};

// A convex quadrilateral filled row by row, the inverse map stepped pixel by pixel.
struct AffineJob {
    std::uint32_t* frame = nullptr;
    int stride = 0;
    int cx0 = 0, cx1 = 0, py0 = 0, py1 = 0;  // clip columns, covered rows
    Edge edges[4]{};
    int edge_count = 0;
    double x0 = 0, y0 = 0;  // the map's origin: the top-left corner
    double u_origin = 0, v_origin = 0, dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
    double dsdx = 0, dsdy = 0, dtdx = 0, dtdy = 0;
    Picture pic;
    Shade sh;
};

// Returns the walk after the run. The picture, shade and walk are local copies: frame stores
// (memcpy) could otherwise alias them, and every pixel would reload them.
template <Sample S, BlendMode B, Tint T, bool Clamp>
Walk affine_run(std::uint32_t* dst, int n, const AffineJob& job, Walk w) {
    const Picture pic = job.pic;
    const u16x8 colour = job.sh.colour;
    run_span<B>(dst, n, [&](int, bool pair) {
        u16x8 src = colour;
        if constexpr (S == Sample::nearest) {
            const auto texel = [&](std::int64_t u, std::int64_t v) {
                std::int64_t x = u >> k_frac_bits, y = v >> k_frac_bits;
                if constexpr (Clamp) {
                    x = pic.clamp_x(x);
                    y = pic.clamp_y(y);
                }
                return load32(pic.row(y) + x * 4);
            };
            const std::uint32_t a = texel(w.u, w.v);
            src = widen(a, pair ? texel(w.u + w.du, w.v + w.dv) : a);
        } else if constexpr (S == Sample::bilinear) {
            const Taps a = taps_at<Clamp>(pic, w.u, w.v);
            if constexpr (Clamp) {
                src = bilinear(a, pair ? taps_at<Clamp>(pic, w.u + w.du, w.v + w.dv) : a);
            } else {
                const Taps b = pair ? taps_at<Clamp>(pic, w.u + w.du, w.v + w.dv) : a;
                src = bilinear_adjacent(a.r0 + a.x0, a.r1 + a.x0, a.fx, a.fy, b.r0 + b.x0, b.r1 + b.x0, b.fx, b.fy);
            }
        }
        const int steps = pair ? 2 : 1;
        w.u += w.du * steps;
        w.v += w.dv * steps;
        if constexpr (T == Tint::gradient) {
            const u16x8 mod =
                pair ? gradient_at(job.sh, w.s, w.t, w.s + w.ds, w.t + w.dt) : gradient_at(job.sh, w.s, w.t, w.s, w.t);
            w.s += w.ds * steps;
            w.t += w.dt * steps;
            return S == Sample::none ? mod : div255(src * mod);
        } else if constexpr (T == Tint::uniform && S != Sample::none) {
            return div255(src * colour);
        } else {
            return src;
        }
    });
    return w;
}

// The pixels [a, b) of a span whose samples stay inside the region, so need no clamping; always
// 0 <= a <= b <= n, since the caller draws [0, a), [a, b) and [b, n) as three runs.
template <Sample S>
std::pair<int, int> unclamped_part(const Picture& pic, const Walk& w, double inv_du, double inv_dv, int n) {
    // Nearest reads texel c >> 16; bilinear reads (c - half) >> 16 and the one after it.
    const std::int64_t shift = S == Sample::bilinear ? k_half : 0;
    const int need = S == Sample::bilinear ? 1 : 0;
    const auto [ua, ub] = inside(w.u, w.du, inv_du, n, (std::int64_t(pic.x0) << k_frac_bits) + shift,
                                 (std::int64_t(pic.x1 - need) << k_frac_bits) + shift);
    const auto [va, vb] = inside(w.v, w.dv, inv_dv, n, (std::int64_t(pic.y0) << k_frac_bits) + shift,
                                 (std::int64_t(pic.y1 - need) << k_frac_bits) + shift);
    // Where the two runs do not meet (the span crosses the region's corner) no pixel is unclamped.
    int a = std::max(ua, va), b = std::max(a, std::min(ub, vb));
    // Each end is settled by testing it as the kernel will read it. The pixels that pass form one
    // run (each bound is linear in i), so passing ends mean a run that never reads outside.
    auto ok = [&](int i) {
        const std::int64_t u = w.u + w.du * i - shift, v = w.v + w.dv * i - shift;
        const std::int64_t x = u >> k_frac_bits, y = v >> k_frac_bits;
        return x >= pic.x0 && x + need <= pic.x1 - 1 && y >= pic.y0 && y + need <= pic.y1 - 1;
    };
    while (a < b && !ok(a)) ++a;
    while (b > a && !ok(b - 1)) --b;
    return {a, b};
}

template <Sample S, BlendMode B, Tint T>
void draw_affine(const AffineJob& job) {
    Walk step;
    step.du = to_fixed(job.dudx);
    step.dv = to_fixed(job.dvdx);
    step.ds = to_fixed(job.dsdx);
    step.dt = to_fixed(job.dtdx);
    const double inv_du = step.du ? 1.0 / double(step.du) : 0.0, inv_dv = step.dv ? 1.0 / double(step.dv) : 0.0;
    for (int y = job.py0; y < job.py1; ++y) {
        const double cy = y + 0.5;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int k = 0; k < job.edge_count; ++k) {
            const Edge& e = job.edges[k];
            if (cy < e.ylo || cy >= e.yhi) continue;
            const double x = e.xlo + (cy - e.ylo) * e.dxdy;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (!(lo < hi)) continue;
        const int px0 = std::max(job.cx0, ceil_px(lo - 0.5)), px1 = std::min(job.cx1, ceil_px(hi - 0.5));
        if (px0 >= px1) continue;
        const int n = px1 - px0;
        // Each span starts from the exact map, so rounding never accumulates down the quad.
        const double px = px0 + 0.5 - job.x0, py = cy - job.y0;
        Walk w = step;
        w.u = to_fixed(job.u_origin + job.dudx * px + job.dudy * py);
        w.v = to_fixed(job.v_origin + job.dvdx * px + job.dvdy * py);
        if constexpr (T == Tint::gradient) {
            w.s = to_fixed(job.dsdx * px + job.dsdy * py);
            w.t = to_fixed(job.dtdx * px + job.dtdy * py);
        }
        std::uint32_t* dst = job.frame + std::ptrdiff_t(y) * job.stride + px0;
        if constexpr (S == Sample::none) {
            affine_run<S, B, T, false>(dst, n, job, w);
        } else {
            // Only the pixels along the picture's border need their taps clamped.
            const auto [a, b] = unclamped_part<S>(job.pic, w, inv_du, inv_dv, n);
            w = affine_run<S, B, T, true>(dst, a, job, w);
            w = affine_run<S, B, T, false>(dst + a, b - a, job, w);
            affine_run<S, B, T, true>(dst + b, n - b, job, w);
        }
    }
}

// Calls f with the three choices as compile-time constants, so each combination gets its own loop.
template <class F>
void dispatch(Sample s, BlendMode b, Tint t, F&& f) {
    auto with_tint = [&](auto sc, auto bc) {
        switch (t) {
            case Tint::none:
                return f(sc, bc, std::integral_constant<Tint, Tint::none>{});
            case Tint::uniform:
                return f(sc, bc, std::integral_constant<Tint, Tint::uniform>{});
            case Tint::gradient:
                return f(sc, bc, std::integral_constant<Tint, Tint::gradient>{});
        }
    };
    auto with_blend = [&](auto sc) {
        switch (b) {
            case BlendMode::add:
                return with_tint(sc, std::integral_constant<BlendMode, BlendMode::add>{});
            case BlendMode::multiply:
                return with_tint(sc, std::integral_constant<BlendMode, BlendMode::multiply>{});
            case BlendMode::screen:
                return with_tint(sc, std::integral_constant<BlendMode, BlendMode::screen>{});
            default:
                return with_tint(sc, std::integral_constant<BlendMode, BlendMode::normal>{});
        }
    };
    switch (s) {
        case Sample::none:
            return with_blend(std::integral_constant<Sample, Sample::none>{});
        case Sample::nearest:
            return with_blend(std::integral_constant<Sample, Sample::nearest>{});
        case Sample::bilinear:
            return with_blend(std::integral_constant<Sample, Sample::bilinear>{});
    }
}

}  // namespace

struct SoftRenderer::Scratch {
    std::vector<std::int32_t> cx0, cx1;
    std::vector<std::uint16_t> cfx;
    std::vector<RowTaps> rows;
};

SoftRenderer::SoftRenderer(int width, int height, int threads)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      threads_(std::clamp(threads, 1, 16)),
      pixels_(std::size_t(width_) * height_),
      scratch_(std::size_t(threads_)) {}

SoftRenderer::~SoftRenderer() = default;

void SoftRenderer::draw(const RenderSupport& list, Color clear) {
    std::fill(pixels_.begin(), pixels_.end(), pack(clear));
    const std::vector<QuadCmd>& quads = list.quads();
    // Bands of fewer than 32 rows would spend more on threads than they save.
    int bands = std::min(threads_, std::max(1, height_ / 32));
    // SDL's surface lock is not safe across threads: a frame with a locked (RLE) picture is drawn on one.
    for (std::size_t i = 0; bands > 1 && i < quads.size(); ++i)
        if (quads[i].source && quads[i].source->surface() && SDL_MUSTLOCK(quads[i].source->surface())) bands = 1;
    auto draw_band = [&](int b) {
        const int row0 = int(std::int64_t(height_) * b / bands), row1 = int(std::int64_t(height_) * (b + 1) / bands);
        for (const QuadCmd& q : quads) draw_quad(q, scratch_[std::size_t(b)], row0, row1);
    };
    std::vector<std::thread> helpers;
    for (int b = 1; b < bands; ++b) {
        try {
            helpers.emplace_back(draw_band, b);
        } catch (const std::system_error&) {
            draw_band(b);  // no thread to be had: this one draws the band itself
        }
    }
    draw_band(0);
    for (std::thread& t : helpers) t.join();
}

std::vector<std::uint8_t> SoftRenderer::read_pixels() {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    if (!out.empty()) std::memcpy(out.data(), pixels_.data(), out.size());
    return out;
}

void SoftRenderer::draw_quad(const QuadCmd& q, Scratch& sc, int row0, int row1) {
    // 1. The pixels this quad may touch: the band, cut by the clip rounded as the SDL backends round it.
    int cx0 = 0, cy0 = row0, cx1 = width_, cy1 = row1;
    if (q.has_clip) {
        const Rect& c = q.clip;
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.width) || !std::isfinite(c.height)) return;
        const int l = round_px(c.x), t = round_px(c.y), w = round_px(c.width), h = round_px(c.height);
        if (w <= 0 || h <= 0) return;
        cx0 = std::max(cx0, l);
        cy0 = std::max(cy0, t);
        cx1 = std::min(cx1, l + w);
        cy1 = std::min(cy1, t + h);
    }
    if (cx0 >= cx1 || cy0 >= cy1) return;
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(q.x[i]) < k_coord_limit && std::fabs(q.y[i]) < k_coord_limit)) return;
    const float ymin = std::min(std::min(q.y[0], q.y[1]), std::min(q.y[2], q.y[3]));
    const float ymax = std::max(std::max(q.y[0], q.y[1]), std::max(q.y[2], q.y[3]));
    if (ceil_px(ymax - 0.5) <= cy0 || ceil_px(ymin - 0.5) >= cy1) return;  // wholly in other bands

    // 2. The affine map from the top-left, top-right and bottom-left corners; a quad without area
    // has no inverse and draws nothing.
    const double x0 = q.x[0], y0 = q.y[0];
    const double e1x = q.x[1] - x0, e1y = q.y[1] - y0, e2x = q.x[2] - x0, e2y = q.y[2] - y0;
    const double det = e1x * e2y - e1y * e2x;
    if (!(std::fabs(det) > 1e-9)) return;

    // 3. Picture and colour.
    Picture pic;
    SurfaceLock lock;
    const bool textured = q.source != nullptr;
    if (textured && !open_picture(q, pic, lock)) return;
    const bool one_colour = q.color[1] == q.color[0] && q.color[2] == q.color[0] && q.color[3] == q.color[0];
    Shade sh;
    Tint tint = Tint::uniform;
    if (!one_colour) {
        tint = Tint::gradient;
        for (int i = 0; i < 4; ++i) sh.corner[i] = widen(pack(q.color[i]), pack(q.color[i]));
    } else {
        if (q.color[0].a == 0) return;  // every mode leaves the frame alone at zero alpha
        sh.colour = widen(pack(q.color[0]), pack(q.color[0]));
        if (textured && q.color[0] == Color{255, 255, 255, 255}) tint = Tint::none;
    }
    const Sample sample = !textured ? Sample::none : q.smoothing ? Sample::bilinear : Sample::nearest;

    // Texel position as a function of the pixel: u = tw*u0 + dudx*(x - x0) + dudy*(y - y0).
    const double dsdx = e2y / det, dsdy = -e2x / det, dtdx = -e1y / det, dtdy = e1x / det;
    const double du1 = double(pic.w) * (double(q.u[1]) - q.u[0]), du2 = double(pic.w) * (double(q.u[2]) - q.u[0]);
    const double dv1 = double(pic.h) * (double(q.v[1]) - q.v[0]), dv2 = double(pic.h) * (double(q.v[2]) - q.v[0]);
    const double dudx = du1 * dsdx + du2 * dtdx, dudy = du1 * dsdy + du2 * dtdy;
    const double dvdx = dv1 * dsdx + dv2 * dtdx, dvdy = dv1 * dsdy + dv2 * dtdy;
    const double u_origin = double(pic.w) * q.u[0], v_origin = double(pic.h) * q.v[0];

    const bool upright = q.y[0] == q.y[1] && q.y[2] == q.y[3] && q.x[0] == q.x[2] && q.x[1] == q.x[3] && dudy == 0 &&
                         dvdx == 0 && tint != Tint::gradient;
    if (upright) {
        // 4a. Pixel centres inside [left, right) x [top, bottom), as SDL covers a rectangle.
        const double left = std::min(q.x[0], q.x[1]), right = std::max(q.x[0], q.x[1]);
        const double top = std::min(q.y[0], q.y[2]), bottom = std::max(q.y[0], q.y[2]);
        const int px0 = std::max(cx0, ceil_px(left - 0.5)), px1 = std::min(cx1, ceil_px(right - 0.5));
        const int py0 = std::max(cy0, ceil_px(top - 0.5)), py1 = std::min(cy1, ceil_px(bottom - 0.5));
        if (px0 >= px1 || py0 >= py1) return;
        UprightJob job;
        job.dst = &pixels_[std::size_t(py0) * width_ + px0];
        job.stride = width_;
        job.columns = px1 - px0;
        job.rows = py1 - py0;
        job.sh = sh;
        if (sample == Sample::none && q.blend == BlendMode::normal && q.color[0].a == 255) {
            const std::uint32_t c = pack(q.color[0]);
            for (int r = 0; r < job.rows; ++r) std::fill_n(job.dst + std::ptrdiff_t(r) * width_, job.columns, c);
            return;
        }
        sc.rows.resize(std::size_t(job.rows));
        Sample used = sample;
        if (sample != Sample::none) {
            // Both maps step in whole fixed-point units from the first column and row, so every
            // row of the quad reads the same columns.
            const std::int64_t du = to_fixed(dudx), dv = to_fixed(dvdy);
            // Stepping starts from the quad's own first column and row, not the clipped or banded
            // ones, so cutting a quad never moves what remains of it.
            const int left_px = ceil_px(left - 0.5), top_px = ceil_px(top - 0.5);
            const std::int64_t u_first =
                to_fixed(u_origin + dudx * (left_px + 0.5 - x0)) + du * std::int64_t(px0 - left_px);
            const std::int64_t v_first =
                to_fixed(v_origin + dvdy * (top_px + 0.5 - y0)) + dv * std::int64_t(py0 - top_px);
            // Samples on texel centres (an unscaled picture on whole pixels) weigh only the
            // top-left tap: the same bytes as a nearest sample, at its cost.
            auto weight = [](std::int64_t c) { return unsigned(((c - k_half) >> (k_frac_bits - 8)) & 255); };
            if (sample == Sample::bilinear && du == k_one && dv == k_one && weight(u_first) == 0 &&
                weight(v_first) == 0)
                used = Sample::nearest;
            const std::int64_t shift = used == Sample::bilinear ? k_half : 0;
            const int n = job.columns;
            sc.cx0.resize(std::size_t(n));
            sc.cx1.resize(std::size_t(n));
            sc.cfx.resize(std::size_t(n));
            std::int64_t u = u_first - shift;
            for (int i = 0; i < n; ++i, u += du) {
                const std::int64_t iu = u >> k_frac_bits;
                sc.cx0[i] = std::int32_t(pic.clamp_x(iu) * 4);
                sc.cx1[i] = std::int32_t(pic.clamp_x(iu + 1) * 4);
                sc.cfx[i] = std::uint16_t((u >> (k_frac_bits - 8)) & 255);
            }
            std::int64_t v = v_first - shift;
            for (int r = 0; r < job.rows; ++r, v += dv) {
                const std::int64_t iv = v >> k_frac_bits;
                sc.rows[r] = {pic.row(pic.clamp_y(iv)), pic.row(pic.clamp_y(iv + 1)),
                              unsigned(v >> (k_frac_bits - 8)) & 255};
            }
            // Unscaled: the columns whose taps all lie inside the region step through the row.
            if (du == k_one) {
                const std::int64_t first = (u_first - shift) >> k_frac_bits;
                const int taps = used == Sample::bilinear ? 2 : 1;
                job.steady_from = int(std::clamp<std::int64_t>(pic.x0 - first, 0, n));
                job.steady_to = int(std::clamp<std::int64_t>(pic.x1 - taps + 1 - first, job.steady_from, n));
                job.steady_fx = sc.cfx[0];
            }
            job.cx0 = sc.cx0.data();
            job.cx1 = sc.cx1.data();
            job.cfx = sc.cfx.data();
        }
        job.row = sc.rows.data();
        dispatch(used, q.blend, tint, [&](auto s, auto b, auto t) {
            if constexpr (t.value != Tint::gradient) draw_upright<s.value, b.value, t.value>(job);
        });
        return;
    }

    // 4b. Any other quad: a convex polygon (corners in the order top-left, top-right, bottom-right,
    // bottom-left) filled where the pixel centre lies inside, half-open on the lower and right
    // edges so that quads sharing an edge never share a pixel.
    AffineJob job;
    job.frame = pixels_.data();
    job.stride = width_;
    job.cx0 = cx0;
    job.cx1 = cx1;
    const int order[4] = {0, 1, 3, 2};
    for (int k = 0; k < 4; ++k) {
        const int a = order[k], b = order[(k + 1) % 4];
        if (q.y[a] == q.y[b]) continue;
        const int lo = q.y[a] < q.y[b] ? a : b, hi = lo == a ? b : a;
        job.edges[job.edge_count++] = {q.y[lo], q.y[hi], q.x[lo],
                                       (double(q.x[hi]) - q.x[lo]) / (double(q.y[hi]) - q.y[lo])};
    }
    job.py0 = std::max(cy0, ceil_px(ymin - 0.5));
    job.py1 = std::min(cy1, ceil_px(ymax - 0.5));
    job.x0 = x0;
    job.y0 = y0;
    job.u_origin = u_origin;
    job.v_origin = v_origin;
    job.dudx = dudx;
    job.dudy = dudy;
    job.dvdx = dvdx;
    job.dvdy = dvdy;
    job.dsdx = dsdx;
    job.dsdy = dsdy;
    job.dtdx = dtdx;
    job.dtdy = dtdy;
    job.pic = pic;
    job.sh = sh;
    dispatch(sample, q.blend, tint, [&](auto s, auto b, auto t) { draw_affine<s.value, b.value, t.value>(job); });
}

}  // namespace platform
