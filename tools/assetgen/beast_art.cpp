// Four-legged beasts seen from the side, facing forward: one body whose build, head, ears,
// horns, tail and coat come from the species, and the low, long-tailed reptiles.
#include <cmath>

#include "tools/assetgen/art_paint.hpp"
#include "tools/assetgen/sdf_shapes.hpp"

namespace assetgen::art {

namespace {

// The painter sizes ears by the head radius, so they grow and shrink with the head.
enum class Ears { none, pointed, tufted, round, long_up, small };
enum class Tail { none, bushy, thin, curl, puff, long_thin, plume };
// These are not all worn on the head: tusks and rhino horns hang on the snout tip, and crystals
// stand along the back.
enum class Horns { none, antlers, palmate, bull, rhino, tusks, crystal };

// The measurements of one beast in figure units. The ground is y = 0 and up is negative, so body_y
// = -15 puts the body's centre 15 above the ground; x grows towards the head. The defaults are
// close to a wolf's, and species overrides what differs.
struct Quadruped {
    Color coat;
    Color belly;
    float body_x = -1.0F;
    float body_y = -15.0F;
    float body_rx = 12.0F;
    float body_ry = 6.5F;
    float leg_r = 2.0F;
    float foot_r = 2.2F;
    Point head{14.5F, -24.0F};
    float head_r = 5.2F;
    float snout = 6.0F;  // how far the snout reaches beyond the head
    float snout_r = 2.6F;
    float snout_drop = 1.5F;
    Ears ears = Ears::pointed;
    Tail tail = Tail::bushy;
    Horns horns = Horns::none;
    bool spots = false;
    bool stripes = false;
    bool mane = false;
    bool hump = false;
    bool bristles = false;
    bool sitting = false;
};

// Fills the build for a kind, then tints the coat by the motifs. Each call of tone takes one
// number from the dice, so an added or removed call changes every later random choice in the same
// picture.
Quadruped species(Kind kind, const Sitter& s, Dice& d) {
    Quadruped q;
    const auto tone = [&](std::uint32_t a, std::uint32_t b) { return mix(rgb(a), rgb(b), d.next()); };
    switch (kind) {
        case Kind::hound:
            q.coat = tone(0xa8744a, 0x8a6040);
            q.tail = Tail::thin;
            q.head_r = 5.0F;
            q.snout = 6.5F;
            // A fire hound pricks its ears like a wolf, but a pup's round ears, set further down,
            // win over this.
            q.ears = s.has(Motif::fire) ? Ears::pointed : Ears::small;
            if (s.cost <= 1) {  // a pup: a big head on a small body
                q.body_rx = 9.0F;
                q.body_ry = 5.5F;
                q.body_y = -12.0F;
                q.head = {10.5F, -19.0F};
                q.head_r = 6.0F;
                q.snout = 3.5F;
                q.ears = Ears::round;
            }
            break;
        case Kind::cat:
            q.coat = tone(0xd8a858, 0xc8904a);
            q.body_y = -13.0F;
            q.body_ry = 5.5F;
            q.body_rx = 13.0F;
            q.head = {14.5F, -20.0F};
            q.head_r = 5.0F;
            q.snout = 2.5F;
            q.snout_r = 2.4F;
            // The noun of the name, not the kind, tells a lynx from other cats: tufted ears and a
            // short puff of a tail instead of the long one.
            q.ears = s.subject.word == "Lynx" ? Ears::tufted : Ears::pointed;
            q.tail = s.subject.word == "Lynx" ? Tail::puff : Tail::long_thin;
            q.spots = true;
            break;
        case Kind::bear:
            q.coat = tone(0x7a5030, 0x5a3a22);
            q.body_rx = 14.0F;
            q.body_ry = 9.0F;
            q.body_y = -15.0F;
            q.leg_r = 3.4F;
            q.foot_r = 3.4F;
            q.head = {14.5F, -21.0F};
            q.head_r = 6.4F;
            q.snout = 3.5F;
            q.snout_r = 3.0F;
            q.ears = Ears::round;
            q.tail = Tail::none;
            q.hump = true;
            // A small bear is a cub by its word or by a cost of 2 or less. The head keeps its
            // radius of 6.4 while the body shrinks from 14 by 9 to 10 by 7, which makes it look
            // young.
            if (s.subject.word == "Cub" || s.cost <= 2) {
                q.body_rx = 10.0F;
                q.body_ry = 7.0F;
                q.body_y = -12.0F;
                q.head = {10.0F, -18.0F};
                q.head_r = 6.4F;
            }
            break;
        case Kind::boar:
            q.coat = tone(0x6a4a38, 0x54382c);
            q.body_rx = 13.0F;
            q.body_ry = 8.0F;
            q.body_y = -13.5F;
            q.leg_r = 1.9F;
            q.head = {13.5F, -15.5F};
            q.head_r = 5.5F;
            q.snout = 5.0F;
            q.snout_r = 3.0F;
            q.snout_drop = 1.0F;
            q.ears = Ears::small;
            q.tail = Tail::curl;
            q.horns = Horns::tusks;
            q.bristles = true;
            break;
        case Kind::deer:
            q.coat = tone(0xb07a48, 0x9a6840);
            q.body_rx = 11.0F;
            q.body_ry = 6.0F;
            q.body_y = -18.0F;
            q.leg_r = 1.5F;
            q.foot_r = 1.6F;
            q.head = {13.5F, -31.0F};
            q.head_r = 4.2F;
            q.snout = 4.5F;
            q.snout_r = 2.0F;
            q.snout_drop = 2.0F;
            q.ears = Ears::small;
            q.tail = Tail::puff;
            q.horns = s.subject.word == "Elk" ? Horns::palmate : Horns::antlers;
            // The dice are rolled for a Hart alone, because && stops at the word test; other deer
            // use up no number here.
            q.spots = s.subject.word == "Hart" && d.chance(0.5F);
            break;
        case Kind::bull:
        // A behemoth is the bull's build with a darker, greyer coat and bristles. The bristles
        // need to know about the hump, which draw_beast allows for when it places them.
        case Kind::behemoth:
            q.coat = kind == Kind::behemoth ? tone(0x5a4a5a, 0x4a3a40) : tone(0x5a3a28, 0x3a2a22);
            q.body_rx = 14.5F;
            q.body_ry = 9.0F;
            q.body_y = -16.0F;
            q.leg_r = 2.8F;
            q.foot_r = 2.8F;
            q.head = {15.0F, -17.0F};
            q.head_r = 5.6F;
            q.snout = 3.0F;
            q.snout_r = 3.2F;
            q.ears = Ears::small;
            q.tail = Tail::thin;
            q.horns = Horns::bull;
            q.hump = true;
            q.bristles = kind == Kind::behemoth;
            break;
        case Kind::rhino:
            q.coat = tone(0x8a8890, 0x76747e);
            q.body_rx = 14.5F;
            q.body_ry = 8.5F;
            q.body_y = -15.0F;
            q.leg_r = 3.2F;
            q.foot_r = 3.2F;
            q.head = {15.0F, -16.0F};
            q.head_r = 5.5F;
            q.snout = 6.0F;
            q.snout_r = 3.6F;
            q.snout_drop = 0.5F;
            q.ears = Ears::small;
            q.tail = Tail::thin;
            q.horns = Horns::rhino;
            // The stripes come out as three thin dark lines down the flank, which on this grey
            // hide read as folds.
            q.stripes = true;
            break;
        case Kind::rat:
            q.coat = tone(0x7a7068, 0x8a7a6a);
            q.body_rx = 10.0F;
            q.body_ry = 5.5F;
            q.body_y = -8.5F;
            q.leg_r = 1.3F;
            q.foot_r = 1.6F;
            q.head = {10.0F, -11.0F};
            q.head_r = 4.2F;
            q.snout = 5.0F;
            q.snout_r = 2.0F;
            q.ears = Ears::round;
            q.tail = Tail::long_thin;
            break;
        case Kind::hare:
            q.coat = tone(0xc8a070, 0xb89060);
            q.body_rx = 8.5F;
            q.body_ry = 7.0F;
            q.body_y = -10.0F;
            q.leg_r = 1.6F;
            q.head = {7.5F, -20.0F};
            q.head_r = 4.6F;
            q.snout = 2.5F;
            q.snout_r = 2.2F;
            q.ears = Ears::long_up;
            q.tail = Tail::puff;
            // A sitting beast ignores the pose its name gives, and draw_beast gives it haunches
            // and raised paws in place of four standing legs.
            q.sitting = true;
            break;
        case Kind::squirrel:
            q.coat = tone(0xc06a30, 0xa85a28);
            q.body_rx = 6.0F;
            q.body_ry = 7.5F;
            q.body_y = -11.0F;
            q.leg_r = 1.5F;
            q.head = {5.0F, -21.0F};
            q.head_r = 4.6F;
            q.snout = 2.5F;
            q.snout_r = 2.0F;
            q.ears = Ears::tufted;
            q.tail = Tail::plume;
            q.sitting = true;
            break;
        case Kind::chimera:
            // The chimera has no coat range of its own: half of its colour is the card's, and no
            // dice are used for it.
            q.coat = mix(s.palette.base, rgb(0x9a8a70), 0.5F);
            q.body_rx = 13.0F;
            q.body_ry = 7.5F;
            q.leg_r = 2.6F;
            q.foot_r = 2.8F;
            q.head = {14.5F, -23.0F};
            q.head_r = 5.6F;
            q.snout = 3.5F;
            q.snout_r = 2.8F;
            q.ears = Ears::round;
            q.tail = Tail::thin;
            q.mane = true;
            q.horns = s.has(Motif::crystal) ? Horns::crystal : Horns::none;
            break;
        // A kind without a case above is drawn as a wolf too.
        default:  // wolf
            q.coat = tone(0x8c8e96, 0x6e7078);
            q.ears = Ears::pointed;
            q.tail = Tail::bushy;
            q.snout = 6.5F;
            break;
    }
    // The belly is taken from the coat before the motifs tint it. A fire or grave beast therefore
    // keeps a belly in its natural tone, and moving this line below the tints would change that.
    q.belly = lighter(q.coat, 0.35F);
    if (s.has(Motif::frost)) {
        q.coat = mix(q.coat, rgb(0xe8f4ff), 0.5F);
    }
    if (s.has(Motif::fire) && kind != Kind::salamander) {
        q.coat = mix(q.coat, rgb(0xc04020), 0.35F);
    }
    // Both motifs share one tint, so a name that brings the two is darkened once. The tints above
    // do add up: frost and fire together are applied one after the other.
    if (s.has(Motif::abyss) || s.has(Motif::grave)) {
        q.coat = mix(q.coat, rgb(0x3a3040), 0.4F);
    }
    // A little of the card's colour in every coat.
    q.coat = mix(q.coat, s.palette.base, 0.12F);
    return q;
}

// One leg as a single shape: a limb that narrows from 1.5 r at the hip to r at the ankle, 2 above
// the ground, and a foot set a little forward. With foot_r = 2.2 the foot's centre is 1.32 up and
// its half height 1.65, so the sole dips 0.33 below the ground line. A lift raises ankle and foot
// together and leaves the hip where it is.
void leg(Figure& f, float hip_x, float hip_y, float foot_x, float r, float foot_r, const Color& c, float lift = 0.0F) {
    f.add(united(f.limb(hip_x, hip_y, r * 1.5F, foot_x, -2.0F - lift, r),
                 f.ellipse(foot_x + foot_r * 0.4F, -foot_r * 0.6F - lift, foot_r * 1.15F, foot_r * 0.75F)),
          c);
}

// The pose the name's adjective gives: where the body, head and feet go.
struct Stance {
    float stride = 0.0F;      // feet forward (front) and back (hind)
    float front_lift = 0.0F;  // front feet off the ground
    bool tucked = false;      // lying down: no legs to stand on
    bool eyes_shut = false;
};

// Moves the body and head inside q and returns what concerns the feet and eyes. It has to run
// before draw_beast reads any position from q, since tail, hips, neck and rider are all placed
// from those values.
Stance pose_quadruped(Quadruped& q, Pose pose, Dice& d) {
    Stance st;
    // The stride is rolled for every pose, even for a run that overwrites it, so the pose does not
    // shift the random choices that follow.
    st.stride = d.range(-2.0F, 2.5F);
    switch (pose) {
        case Pose::stand:
            break;
        case Pose::run:
            st.stride = 6.5F;
            st.front_lift = 3.0F;
            q.head.x += 2.0F;
            q.head.y += 2.0F;
            break;
        case Pose::rest:
            st.tucked = true;
            st.eyes_shut = true;
            // Lays the body on the ground, with a twentieth of its half height sunk below the
            // line. For a wolf that is a centre at -6.175, and the head, radius 5.2, comes down to
            // y = -4.94 just ahead of the chest.
            q.body_y = -q.body_ry * 0.95F;
            q.head = {q.body_x + q.body_rx * 0.95F + q.head_r * 0.5F, -q.head_r * 0.95F};
            break;
        case Pose::low:
            q.head.x += 2.5F;
            // The head drops below the middle of the body: a wolf's goes from -24 to -15 + 3.25 =
            // -11.75. The neck is drawn from body to head, so it follows without further work.
            q.head.y = q.body_y + q.body_ry * 0.5F;
            break;
        case Pose::rear:
            // The body itself is not tilted; the raised forefeet and the higher, drawn-back head
            // alone give the rearing look.
            st.front_lift = 9.0F;
            q.head.y -= 6.0F;
            q.head.x -= 1.0F;
            break;
        case Pose::crouch:
            // The hips are worked out from body_y, so lowering the body also shortens the legs
            // while the feet stay on the ground.
            q.body_y += 3.0F;
            q.head.y += 4.0F;
            q.head.x += 2.0F;
            break;
        case Pose::alert:
            q.head.y -= 3.5F;
            break;
    }
    return st;
}

// A small knight on the beast's back, lance couched.
void rider(Figure& f, const Materials& m, float back_x, float back_y) {
    // The point passed in is the seat, and all of the rider is placed relative to it. The parts go
    // from back to front: leg, trunk, helm, plume, lance and last the hand.
    const float x = back_x;
    const float y = back_y;
    f.add(f.capsule(x - 1.0F, y, x + 2.0F, y + 4.0F, 2.0F), m.cloth2);
    f.add(f.box(x, y - 6.0F, 8.0F, 10.0F, 2.5F), m.steel, Finish::metal);
    f.mark(f.box(x, y - 6.0F, 4.0F, 9.0F, 1.0F), m.cloth);
    f.add(united(f.circle(x + 0.5F, y - 14.0F, 4.6F), f.box(x + 1.0F, y - 12.0F, 8.5F, 4.0F, 1.5F)), m.steel,
          Finish::metal);
    f.mark(f.box(x + 2.5F, y - 14.0F, 5.0F, 1.2F, 0.4F), rgb(0x100810));
    f.add(f.chain({{x, y - 18.5F}, {x - 3.5F, y - 20.0F}, {x - 6.0F, y - 17.0F}}, 1.4F, 0.6F), m.cloth);
    // The lance runs from the hand to a tip 21 further forward and 8 higher, thinning on the way.
    // The hand is added after it so that it closes over the grip.
    f.add(f.limb(x + 3.0F, y - 7.0F, 1.2F, x + 24.0F, y - 15.0F, 0.5F), m.steel, Finish::metal);
    f.add(f.circle(x + 4.0F, y - 7.0F, 1.9F), m.steel, Finish::metal);
}

}  // namespace

// Paints from the far side to the near side, so the order of the calls decides what covers what:
// tail and far legs, body and neck, near legs, far ear and antlers, head, near ear, horns, then
// rider or flames. The build and pose are settled first and q is not changed after that.
Drawn draw_beast(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    Quadruped q = species(kind, s, d);
    // A sitter is passed on as standing, because its body has no legs for a pose to move.
    const Stance st = pose_quadruped(q, q.sitting ? Pose::stand : s.subject.pose, d);
    const Color far = darker(q.coat, 0.22F);
    const float bx = q.body_x;
    const float by = q.body_y;
    // The two x positions from which the legs are set out. For a wolf, with its centre at -1 and a
    // half length of 12, they are -11.2 and 7.4.
    const float back = bx - q.body_rx * 0.85F;
    const float front = bx + q.body_rx * 0.7F;
    // Any of these four motifs lights the eye. Its colour is chosen further down: the card's glow
    // for grave or abyss, yellow for blood or fire.
    const bool glowing = s.has(Motif::blood) || s.has(Motif::grave) || s.has(Motif::abyss) || s.has(Motif::fire);
    const float stride = st.stride;

    // 1. The tail, and the legs on the far side.
    const Point tail_root{bx - q.body_rx * 0.9F, by - q.body_ry * 0.3F};
    // The tail is painted before the body so that the body hides its root, which lies inside the
    // flank.
    switch (q.tail) {
        case Tail::bushy:
            f.add(f.chain({tail_root,
                           {tail_root.x - 5.0F, tail_root.y + 1.0F},
                           {tail_root.x - 9.0F, tail_root.y + 5.0F},
                           {tail_root.x - 10.0F, tail_root.y + 10.0F}},
                          2.2F, 2.6F),
                  q.coat);
            f.mark(f.circle(tail_root.x - 10.0F, tail_root.y + 10.5F, 1.8F), q.belly);
            break;
        case Tail::thin:
            f.add(
                f.chain({tail_root, {tail_root.x - 4.0F, tail_root.y - 2.0F}, {tail_root.x - 7.0F, tail_root.y - 6.0F}},
                        1.2F, 0.6F),
                q.coat);
            break;
        case Tail::curl:
            f.add(f.chain({tail_root,
                           {tail_root.x - 3.0F, tail_root.y - 1.0F},
                           {tail_root.x - 4.0F, tail_root.y - 4.0F},
                           {tail_root.x - 2.0F, tail_root.y - 5.0F}},
                          0.8F, 0.6F),
                  q.coat);
            break;
        case Tail::puff:
            // The puff has a fixed pale colour, so the coat's tints do not reach it.
            f.add(f.circle(tail_root.x - 1.0F, tail_root.y - 0.5F, 2.6F), rgb(0xf4f0e8));
            break;
        case Tail::long_thin:
            // Cat and rat share this curve; the rat's is thinner and keeps a bare pink whatever
            // the coat.
            f.add(f.chain({tail_root,
                           {tail_root.x - 6.0F, tail_root.y + 2.0F},
                           {tail_root.x - 12.0F, tail_root.y + 1.0F},
                           {tail_root.x - 15.0F, tail_root.y - 4.0F}},
                          kind == Kind::rat ? 0.9F : 1.5F, kind == Kind::rat ? 0.35F : 1.2F),
                  kind == Kind::rat ? rgb(0xd8a8a0) : q.coat);
            break;
        case Tail::plume:
            // The plume rises behind the back to 19 above its root, then bends forward again; it
            // widens towards the tip instead of tapering.
            f.add(f.chain({tail_root,
                           {tail_root.x - 6.0F, tail_root.y - 2.0F},
                           {tail_root.x - 8.0F, tail_root.y - 10.0F},
                           {tail_root.x - 5.0F, tail_root.y - 17.0F},
                           {tail_root.x - 1.0F, tail_root.y - 19.0F}},
                          3.2F, 4.0F),
                  q.coat);
            f.mark(f.chain({{tail_root.x - 6.5F, tail_root.y - 4.0F},
                            {tail_root.x - 7.0F, tail_root.y - 11.0F},
                            {tail_root.x - 4.0F, tail_root.y - 16.0F}},
                           1.0F, 1.4F),
                   q.belly);
            break;
        case Tail::none:
            break;
    }
    const float hip_y = by + q.body_ry * 0.4F;
    if (!q.sitting && !st.tucked) {
        // The far hind foot swings back and the far forefoot forward; the near pair does the
        // opposite at 0.6 of the stride. In a run, with a stride of 6.5, the far feet land at back
        // - 3.5 and front + 7.5 and the near ones at back + 4.9 and front - 0.9, so the legs
        // scissor.
        leg(f, back + 3.0F, hip_y, back + 3.0F - stride, q.leg_r, q.foot_r, far);
        leg(f, front - 1.0F, hip_y, front + 1.0F + stride, q.leg_r, q.foot_r, far, st.front_lift);
    }

    // 2. The body, its coat and the near legs.
    Sdf body = f.ellipse(bx, by, q.body_rx, q.body_ry);
    // The hump sits over the shoulders. A grown bear's back reaches 9 above its centre, and the
    // hump's top is 4.05 + 7.2 = 11.25 above it.
    if (q.hump) {
        body = united(body,
                      f.ellipse(bx + q.body_rx * 0.35F, by - q.body_ry * 0.45F, q.body_rx * 0.55F, q.body_ry * 0.8F));
    }
    // A second, lower mass at the rear turns the level body into the pear shape of a sitting
    // animal.
    if (q.sitting) {
        body =
            united(body, f.ellipse(bx - q.body_rx * 0.3F, by + q.body_ry * 0.45F, q.body_rx * 0.9F, q.body_ry * 0.7F));
    }
    // The neck joins the head to the body.
    const Sdf neck = f.limb(front - 1.0F, by - q.body_ry * 0.3F, q.body_ry * 0.75F, q.head.x - 1.0F, q.head.y + 1.0F,
                            q.head_r * 0.7F);
    // Body and neck go in as one shape, so no edge is drawn where they meet.
    f.add(united(body, neck), q.coat);
    f.mark(f.ellipse(bx + 1.0F, by + q.body_ry * 0.55F, q.body_rx * 0.65F, q.body_ry * 0.35F),
           with_alpha(q.belly, 0.6F));
    if (q.spots) {
        for (int i = 0; i < 7; ++i) {
            // The limits keep each spot's centre on the body: even at the farthest corner 0.7² +
            // 0.6² = 0.85, which is less than 1 and so inside the ellipse. The x and y rolls stand
            // in separate statements, which fixes the order in which the dice are used.
            const float x = bx + d.range(-q.body_rx * 0.7F, q.body_rx * 0.6F);
            const float y = by + d.range(-q.body_ry * 0.6F, q.body_ry * 0.3F);
            f.mark(f.circle(x, y, d.range(0.8F, 1.3F)), with_alpha(darker(q.coat, 0.55F), 0.85F));
        }
    }
    if (q.stripes) {
        for (int i = 0; i < 3; ++i) {
            const float x = bx - q.body_rx * 0.4F + static_cast<float>(i) * q.body_rx * 0.35F;
            f.mark(f.capsule(x, by - q.body_ry * 0.7F, x - 1.0F, by + q.body_ry * 0.5F, 0.4F), darker(q.coat, 0.3F));
        }
    }
    if (q.bristles) {
        for (int i = 0; i < 6; ++i) {
            const float t = static_cast<float>(i) / 5.0F;
            const float x = bx - q.body_rx * 0.6F + t * q.body_rx * 1.2F;
            // The bristles follow the outline of the back. The sine is 0 at both ends and close to
            // 1 in the middle, so on a humped behemoth with a half height of 9 they rise from 8.55
            // above the centre to about 11.5.
            const float y = by - q.body_ry * (0.95F + (q.hump ? 0.35F * std::sin(t * pi) : 0.0F));
            f.add(f.poly({{x - 1.5F, y + 1.5F}, {x - 0.3F, y - 2.5F}, {x + 1.2F, y + 1.5F}}), darker(q.coat, 0.3F));
        }
    }
    if (q.horns == Horns::crystal) {
        for (int i = 0; i < 3; ++i) {
            const float x = bx - 5.0F + static_cast<float>(i) * 5.0F;
            const float y = by - q.body_ry * 0.85F;
            f.add(
                f.poly({{x - 2.0F, y + 1.0F}, {x, y - 6.0F - static_cast<float>(i % 2) * 2.0F}, {x + 2.0F, y + 1.0F}}),
                lighter(m.glow, 0.4F), Finish::glossy);
        }
    }
    if (q.mane) {
        // The mane is a disc half as wide again as the head, painted first so that the head leaves
        // a ring of it showing.
        f.add(f.circle(q.head.x - 1.5F, q.head.y, q.head_r * 1.55F), darker(q.coat, 0.35F));
    }
    if (q.sitting) {
        // Haunches and forepaws of a sitter.
        f.add(f.ellipse(bx - q.body_rx * 0.3F, -2.0F, q.body_rx * 0.7F, 2.2F), q.coat);
        // The forepaw is held up before the chest and does not touch the ground: a hare's ends at
        // y = -6.
        f.add(f.limb(bx + q.body_rx * 0.5F, by - 1.0F, q.leg_r, bx + q.body_rx * 0.7F, by + 4.0F, q.leg_r * 0.9F),
              q.coat);
    } else if (st.tucked) {
        // Folded legs under a resting body.
        f.add(f.ellipse(front + 3.0F, -q.leg_r * 0.9F, q.leg_r * 3.0F, q.leg_r * 0.9F), q.coat);
        f.add(f.ellipse(back + 2.0F, -q.leg_r * 0.9F, q.leg_r * 2.6F, q.leg_r * 1.1F), q.coat);
    } else {
        // The near legs come after the body, so their tops overlap it, in the full coat colour.
        // The near forefoot is lifted 0.7 as high as the far one, which keeps the two apart when
        // the beast runs or rears.
        leg(f, back + 1.0F, hip_y, back + 1.0F + stride * 0.6F, q.leg_r, q.foot_r, q.coat);
        leg(f, front + 1.0F, hip_y, front + 3.0F - stride * 0.6F, q.leg_r, q.foot_r, q.coat, st.front_lift * 0.7F);
    }

    // 3. The head: ears behind it, the snout, eyes, horns.
    const Point h = q.head;
    const float r = q.head_r;
    // Draws one ear, shifted by dx from its place on the head. It is called twice, the far ear in
    // the darker tone before the head is painted and the near one after, so the skull stands
    // between them.
    const auto ear = [&](float dx, const Color& c) {
        switch (q.ears) {
            case Ears::pointed:
            case Ears::tufted:
                f.add(f.poly({{h.x + dx - r * 0.45F, h.y - r * 0.55F},
                              {h.x + dx - r * 0.1F, h.y - r * 1.6F},
                              {h.x + dx + r * 0.35F, h.y - r * 0.7F}}),
                      c);
                // A tufted ear is the pointed one with a thin dark brush added at its tip.
                if (q.ears == Ears::tufted) {
                    f.add(f.capsule(h.x + dx - r * 0.1F, h.y - r * 1.55F, h.x + dx, h.y - r * 2.1F, 0.4F),
                          darker(c, 0.5F));
                }
                break;
            case Ears::round:
                f.add(f.circle(h.x + dx - r * 0.25F, h.y - r * 0.8F, r * 0.42F), c);
                break;
            case Ears::long_up:
                // The long ear's centre is 1.7 head radii up and its half length 1.2, so the tip
                // stands nearly 2.9 radii above the head's centre, a little less for the tilt.
                f.add(f.ellipse(h.x + dx - r * 0.35F, h.y - r * 1.7F, r * 0.32F, r * 1.2F, -0.15F), c);
                f.mark(f.ellipse(h.x + dx - r * 0.35F, h.y - r * 1.7F, r * 0.14F, r * 0.9F, -0.15F), rgb(0xf0b8b0));
                break;
            case Ears::small:
                f.add(f.poly({{h.x + dx - r * 0.5F, h.y - r * 0.5F},
                              {h.x + dx - r * 0.55F, h.y - r * 1.15F},
                              {h.x + dx - r * 0.05F, h.y - r * 0.75F}}),
                      c);
                break;
            case Ears::none:
                break;
        }
    };
    ear(-r * 0.45F, far);
    // Antlers are painted before the head, which then covers their roots; bull horns come after it
    // and lie in front.
    if (q.horns == Horns::antlers || q.horns == Horns::palmate) {
        const Color antler = rgb(0xe8dcc0);
        for (const float dx : {-r * 0.5F, 0.0F}) {
            const Point base{h.x + dx, h.y - r * 0.7F};
            // A palmate antler is one flat plate with a notched edge, the other kind a curved beam
            // with two tines.
            if (q.horns == Horns::palmate) {
                f.add(f.poly({{base.x, base.y},
                              {base.x - 4.0F, base.y - 6.0F},
                              {base.x - 9.0F, base.y - 7.0F},
                              {base.x - 7.0F, base.y - 10.0F},
                              {base.x - 3.0F, base.y - 11.0F},
                              {base.x, base.y - 9.0F},
                              {base.x + 2.0F, base.y - 11.0F},
                              {base.x + 1.5F, base.y - 4.0F}}),
                      antler);
            } else {
                f.add(f.chain({base,
                               {base.x - 1.5F, base.y - 5.0F},
                               {base.x - 5.0F, base.y - 9.0F},
                               {base.x - 6.0F, base.y - 13.0F}},
                              0.8F, 0.4F),
                      antler);
                f.add(f.limb(base.x - 1.2F, base.y - 4.0F, 0.6F, base.x + 2.5F, base.y - 8.5F, 0.3F), antler);
                f.add(f.limb(base.x - 4.0F, base.y - 8.0F, 0.5F, base.x - 2.5F, base.y - 12.5F, 0.3F), antler);
            }
        }
    }
    Sdf head = f.circle(h.x, h.y, r);
    // This is the centre of the snout's rounded end, not the foremost point. For a wolf it lies
    // 2.08 + 6.5 = 8.58 ahead of the head's centre; with the snout's radius of 2.6 the muzzle ends
    // at 11.18, about 6 beyond the skull.
    const Point snout_tip{h.x + r * 0.4F + q.snout, h.y + q.snout_drop};
    head = united(head, f.limb(h.x + r * 0.3F, h.y + 0.5F, q.snout_r * 1.15F, snout_tip.x, snout_tip.y, q.snout_r));
    f.add(head, q.coat);
    f.mark(f.circle(snout_tip.x + q.snout_r * 0.55F, snout_tip.y - q.snout_r * 0.45F, q.snout_r * 0.45F),
           kind == Kind::boar ? rgb(0xd89090) : rgb(0x201418));
    // The boar's flat disc is larger than the nose just marked and goes over it, with a nostril on
    // top.
    if (kind == Kind::boar) {
        f.mark(f.circle(snout_tip.x + q.snout_r * 0.7F, snout_tip.y, q.snout_r * 0.85F), rgb(0xc89088));
        f.mark(f.circle(snout_tip.x + q.snout_r * 0.8F, snout_tip.y - 0.6F, 0.5F), rgb(0x301818));
    }
    // A mouth line needs a snout longer than 4, so short faces such as a cat's, a bear's or a
    // pup's go without. The rat is long enough but shows whiskers instead.
    if (q.snout > 4.0F && kind != Kind::rat) {
        f.mark(f.capsule(h.x + r * 0.5F, snout_tip.y + q.snout_r * 0.55F, snout_tip.x, snout_tip.y + q.snout_r * 0.6F,
                         0.35F),
               darker(q.coat, 0.5F));
    }
    if (kind == Kind::rat || kind == Kind::cat) {
        for (const float dy : {-0.8F, 0.6F}) {
            // Doubling dy at the outer end makes the two whiskers spread apart.
            f.mark(f.capsule(snout_tip.x - 1.0F, snout_tip.y + dy, snout_tip.x + 4.0F, snout_tip.y + dy * 2.0F, 0.2F),
                   rgb(0xf0f0f0, 0.8F));
        }
    }
    ear(0.0F, q.coat);
    const Point eye{h.x + r * 0.35F, h.y - r * 0.2F};
    // Sleep is tested before the glow, so a resting beast has closed lids even when its motifs
    // would light its eyes.
    if (st.eyes_shut) {
        f.mark(f.capsule(eye.x - r * 0.22F, eye.y + r * 0.05F, eye.x + r * 0.22F, eye.y + r * 0.05F, r * 0.06F),
               rgb(0x1a1014));
        for (int i = 0; i < 2; ++i) {
            const float x = h.x + r * (1.2F + static_cast<float>(i) * 0.8F);
            const float y = h.y - r * (1.5F + static_cast<float>(i) * 0.9F);
            const float k = r * (0.35F + static_cast<float>(i) * 0.15F);
            // Four points, across, back down and across again, make a letter Z. The second is
            // larger, higher and further forward; on a wolf's head the sizes are 1.82 and 2.6.
            f.mark(f.chain({{x, y}, {x + k, y}, {x, y + k}, {x + k, y + k}}, 0.35F, 0.35F), rgb(0xffffff, 0.9F));
        }
    } else if (glowing) {
        // Both eye positions are the same point because a head in profile shows a single eye.
        f.eyes(eye, eye, r * 0.2F, true, s.has(Motif::grave) || s.has(Motif::abyss) ? m.glow : rgb(0xffd030));
    } else {
        f.mark(f.circle(eye.x, eye.y, r * 0.2F), rgb(0x1a1014));
        f.mark(f.circle(eye.x - r * 0.06F, eye.y - r * 0.07F, r * 0.08F), rgb(0xffffff));
    }
    switch (q.horns) {
        case Horns::bull:
            for (const float dx : {-r * 0.6F, 0.0F}) {
                f.add(f.chain({{h.x + dx, h.y - r * 0.6F},
                               {h.x + dx - 3.0F, h.y - r * 1.2F},
                               {h.x + dx - 2.0F, h.y - r * 2.0F},
                               {h.x + dx + 2.0F, h.y - r * 2.3F}},
                              1.6F, 0.4F),
                      rgb(0xf0e6d0));
            }
            break;
        case Horns::rhino:
            // Two horns stand on the snout, the front one reaching 9 above its tip and the one
            // behind it 6.5. Since they hang on the snout tip, they move with the head in each
            // pose.
            f.add(f.poly({{snout_tip.x - 3.5F, snout_tip.y - q.snout_r * 0.7F},
                          {snout_tip.x + 1.5F, snout_tip.y - 9.0F},
                          {snout_tip.x + 0.5F, snout_tip.y - q.snout_r * 0.8F}}),
                  rgb(0xe8e0d0));
            f.add(f.poly({{snout_tip.x - 7.0F, snout_tip.y - q.snout_r * 0.9F},
                          {snout_tip.x - 5.5F, snout_tip.y - 6.5F},
                          {snout_tip.x - 4.5F, snout_tip.y - q.snout_r}}),
                  rgb(0xe8e0d0));
            break;
        case Horns::tusks:
            f.add(f.chain({{snout_tip.x - 1.5F, snout_tip.y + 1.5F},
                           {snout_tip.x + 0.5F, snout_tip.y - 0.5F},
                           {snout_tip.x + 0.5F, snout_tip.y - 3.5F}},
                          0.9F, 0.3F),
                  rgb(0xf4ecd8));
            break;
        // Antlers and crystals were already drawn above, as they have to lie beneath the head.
        default:
            break;
    }
    if (s.subject.mounted) {
        // The seat is a little below the top of the back, so the rider sinks in: on a boar of half
        // height 8 by 1.6. Coming after the head, the lance passes in front of it.
        rider(f, m, bx - 1.0F, by - q.body_ry * 0.8F);
    }
    // Other fire beasts get the warmer coat and the lit eye but no flames.
    if (s.has(Motif::fire) && kind == Kind::hound) {
        // A hound of wildfire: flames along its back.
        for (int i = 0; i < 4; ++i) {
            draw_flame(f, bx - q.body_rx * 0.5F + static_cast<float>(i) * 4.5F, by - q.body_ry * 0.6F,
                       6.0F + static_cast<float>(i % 2) * 2.0F, rgb(0xff8020), rgb(0xfff0a0));
        }
    }
    Drawn out;
    // The posed position of the head is returned, not the one species gave.
    out.head = {h.x, h.y};
    out.head_r = r;
    return out;
}

// Paints the long-tailed reptiles, again from far to near. A kind that is neither crocodile nor
// chameleon takes the salamander's colours and build. The reared pose sets its lift without
// rolling the dice, so its later random choices differ from those of the same reptile unreared.
Drawn draw_reptile(Figure& f, const Sitter& s, const Materials& m, Dice& d) {
    const Kind kind = s.subject.kind;
    const bool croc = kind == Kind::crocodile;
    const bool chameleon = kind == Kind::chameleon;
    Color skin = croc ? rgb(0x5a7a3a) : (chameleon ? rgb(0x6ab048) : rgb(0xd8502a));
    if (s.colour == "purple") {
        skin = mix(skin, rgb(0x7a4a8a), 0.5F);
    }
    skin = mix(skin, s.palette.base, 0.15F);
    const Color belly = lighter(skin, 0.4F);
    const Color far = darker(skin, 0.25F);
    // The chameleon stands twice as high as the others. len is half the body's length, and tail,
    // legs, crest and head are all measured from it.
    const float by = chameleon ? -14.0F : -7.0F;
    const float len = croc ? 15.0F : 10.0F;
    // A reared reptile lifts its front half off the ground.
    const float rear = s.subject.pose == Pose::rear ? 7.0F : d.range(0.0F, 2.0F);
    // 1. The tail: long and low for a crocodile, curled for a chameleon.
    if (chameleon) {
        // The points turn inwards on themselves, which rolls the tail's end into a coil.
        f.add(f.chain({{-8.0F, by},
                       {-14.0F, by + 2.0F},
                       {-17.0F, by + 7.0F},
                       {-14.0F, by + 11.0F},
                       {-11.0F, by + 8.0F},
                       {-13.0F, by + 6.0F}},
                      2.6F, 0.8F),
              skin);
    } else {
        // The tail starts 2 inside the body's end, so the body covers the joint. A crocodile's
        // runs from x = -13 to -32.
        f.add(
            f.chain({{-len + 2.0F, by}, {-len - 6.0F, by + 2.0F}, {-len - 13.0F, by + 3.0F}, {-len - 17.0F, by + 1.0F}},
                    3.2F, 0.6F),
            skin);
    }
    // 2. Far legs, the body, the near legs splayed.
    const float spread = d.range(0.0F, 2.0F);
    // The far feet are moved forward by the spread and the near feet back by it, so one roll
    // varies the whole stance. The far legs take no part in rearing.
    for (const float x : {-len * 0.55F, len * 0.45F}) {
        f.add(f.chain({{x, by + 1.0F}, {x + 2.0F, by + 3.0F}, {x + 3.5F + spread, -1.0F}}, 1.8F, 1.3F), far);
    }
    // Rearing lifts and turns the main ellipse: at 7 it goes up by 2.8 and turns by -0.35. The
    // second ellipse, the hindquarters, ignores the rearing and stays near the ground.
    f.add(united(f.ellipse(0.0F, by - rear * 0.4F, len, croc ? 4.5F : 5.0F, -rear * 0.05F),
                 f.ellipse(-len * 0.6F, by + 0.5F, len * 0.5F, 3.5F)),
          skin);
    f.mark(f.ellipse(0.0F, by + 2.5F, len * 0.8F, 1.6F), with_alpha(belly, 0.7F));
    if (croc) {
        for (int i = 0; i < 7; ++i) {
            const float x = -len + static_cast<float>(i) * len * 0.3F;
            f.add(f.poly({{x - 1.3F, by - 3.8F}, {x, by - 6.0F}, {x + 1.3F, by - 3.8F}}), far);
        }
    } else if (kind == Kind::salamander && s.has(Gear::sword)) {
        // Blades for a crest, whetted bright.
        for (int i = 0; i < 4; ++i) {
            const float x = -len * 0.7F + static_cast<float>(i) * 4.5F;
            // The share of the rearing grows along the back, 0.15, 0.35, 0.55 and 0.75, so at a
            // rearing of 7 the blades are raised by 1.05 up to 5.25 and keep to the sloping spine.
            // The flames below use the same rule.
            const float y = by - 3.5F - rear * (0.15F + 0.2F * static_cast<float>(i));
            f.add(f.poly({{x - 1.6F, y + 1.0F},
                          {x + 1.5F, y - 7.0F - static_cast<float>(i % 2) * 2.0F},
                          {x + 1.8F, y + 1.0F}}),
                  m.steel, Finish::metal);
        }
    } else if (kind == Kind::salamander) {
        // Flames run down its back.
        for (int i = 0; i < 4; ++i) {
            draw_flame(f, -len * 0.7F + static_cast<float>(i) * 4.5F,
                       by - 3.5F - rear * (0.15F + 0.2F * static_cast<float>(i)),
                       5.5F + static_cast<float>(i % 2) * 2.0F, rgb(0xff8a20), rgb(0xfff0a0));
        }
        for (int i = 0; i < 5; ++i) {
            f.mark(f.circle(-len * 0.7F + static_cast<float>(i) * 4.0F, by + d.range(-1.5F, 1.0F), 0.9F),
                   rgb(0xffd040));
        }
    } else {
        // The chameleon's slanted bars take the card's glow colour.
        for (int i = 0; i < 4; ++i) {
            const float x = -len * 0.6F + static_cast<float>(i) * 4.5F;
            f.mark(f.capsule(x, by - 4.0F, x + 1.0F, by + 3.0F, 0.9F), with_alpha(lighter(m.glow, 0.1F), 0.7F));
        }
    }
    for (const float x : {-len * 0.45F, len * 0.55F}) {
        // Of the two near legs the hind one has a negative x and stays down; the front one is
        // lifted. At a rearing of 7 its foot is 5.6 higher than the hind foot.
        const float lift = x > 0.0F ? rear : 0.0F;
        f.add(f.chain({{x, by + 1.5F - lift}, {x + 2.5F, by + 4.0F - lift}, {x + 4.5F - spread, -1.0F - lift * 0.8F}},
                      2.0F, 1.4F),
              skin);
        f.add(f.ellipse(x + 5.0F - spread, -1.0F - lift * 0.8F, 2.2F, 1.1F), skin);
    }
    // Added after the legs, the branch passes in front of the feet and looks gripped.
    if (chameleon) {
        // A branch to grip.
        f.add(f.capsule(-20.0F, -4.0F, 22.0F, -2.0F, 1.6F), m.wood);
    }
    // 3. The head, long-jawed for a crocodile.
    const Point h{len + 3.0F - rear * 0.3F, by - 1.0F - rear * 1.1F};
    // The head rises faster than the body and draws back: a crocodile reared by 7 has it at x =
    // 15.9, y = -15.7 instead of 18, -8.
    if (croc) {
        f.add(united(f.ellipse(h.x, h.y, 5.0F, 3.6F), f.box(h.x + 7.0F, h.y + 0.8F, 13.0F, 4.2F, 1.8F)), skin);
        f.mark(f.capsule(h.x + 1.0F, h.y + 1.5F, h.x + 13.0F, h.y + 1.5F, 0.35F), darker(skin, 0.5F));
        // The teeth hang from the mouth line, whose height they share.
        for (int i = 0; i < 5; ++i) {
            const float x = h.x + 3.0F + static_cast<float>(i) * 2.2F;
            f.mark(f.poly({{x - 0.6F, h.y + 1.5F}, {x, h.y + 3.0F}, {x + 0.6F, h.y + 1.5F}}), rgb(0xf8f4e8));
        }
        // The eye sits on a knob above the skull, with an upright slit for a pupil.
        f.add(f.circle(h.x - 0.5F, h.y - 3.2F, 1.8F), skin);
        f.mark(f.circle(h.x - 0.2F, h.y - 3.5F, 0.9F), rgb(0xf0d040));
        f.mark(f.capsule(h.x - 0.2F, h.y - 4.2F, h.x - 0.2F, h.y - 2.8F, 0.3F), rgb(0x101008));
    } else {
        f.add(united(f.ellipse(h.x, h.y, 5.2F, 4.2F), f.ellipse(h.x + 3.5F, h.y + 0.8F, 3.2F, 2.6F)), skin);
        if (chameleon) {
            f.add(f.poly({{h.x - 4.0F, h.y - 2.0F}, {h.x - 2.0F, h.y - 8.0F}, {h.x + 2.0F, h.y - 3.0F}}), skin);
            // The eye is a raised, paler cone with a small pupil set forward on it.
            f.add(f.circle(h.x + 0.5F, h.y - 0.5F, 2.6F), lighter(skin, 0.2F));
            f.mark(f.circle(h.x + 1.2F, h.y - 0.5F, 1.0F), rgb(0x101008));
            // The tongue is shot out ahead of the jaw and ends in a round tip, added in the same
            // pink.
            f.add(f.chain({{h.x + 6.0F, h.y + 1.5F}, {h.x + 12.0F, h.y}, {h.x + 17.0F, h.y - 3.0F}}, 0.5F, 0.6F),
                  rgb(0xe87080));
            f.add(f.circle(h.x + 17.5F, h.y - 3.2F, 1.4F), rgb(0xe87080));
        } else {
            f.eyes({h.x + 1.0F, h.y - 1.5F}, {h.x + 1.0F, h.y - 1.5F}, 1.1F, true, rgb(0xffe040));
            f.mark(f.capsule(h.x + 2.5F, h.y + 2.0F, h.x + 6.0F, h.y + 1.5F, 0.3F), darker(skin, 0.5F));
        }
    }
    Drawn out;
    out.head = h;
    // One radius serves all the reptiles; it lies between the half width and half height of their
    // skulls.
    out.head_r = 4.5F;
    return out;
}

}  // namespace assetgen::art
