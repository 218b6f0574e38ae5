#pragma once
// The battle's layer of one-shot frame effects (a light on a piece, an explosion, a sparkle). Each
// effect plays once and removes itself. An effect may carry the engine's continuation: at the end of
// its last frame it resumes the work stack, which is how an engine step waits for its animation.
// Only the first such effect of one engine step carries it (same_time_effect of B_d); the others
// only play.
#include "platform/display_object.hpp"
#include "platform/movie_clip.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Effect : public platform::Container {
public:
    // One named effect: the frames' texture prefix, the sound handed to the queue at frame index 1,
    // and the pivot.
    struct Row {
        std::string name;
        std::string frames;
        std::string sound;
        double pivot_x = 0;
        double pivot_y = 0;
    };

    Effect();
    ~Effect() override;

    // What the continuation runs (the engine's next_play) and which engine step is running (a number
    // that changes with every step). Null detaches them (the engine's end).
    void add_ability(std::function<void()> next_play, std::function<std::uint64_t()> step = nullptr);

    // Plays one effect centred on (x, y); ability is the continuation request, color the hue. On an instant
    // clock no clip is made (null): the effect only takes its frames, hands its sound over and resumes.
    platform::MovieClipPtr make(std::string_view name, double x, double y, double size = 2, bool ability = false,
                                double color = 0);
    // The same after a delay; whether it carries the continuation is decided when it starts, and
    // only while the step that asked for it has not resumed yet.
    void make_delay(double time, std::string_view name, double x, double y, double size = 2, bool ability = false);
    // The clip of one effect, not yet placed or started.
    platform::MovieClipPtr make_mc(std::string_view name, double color = 0);

    const std::vector<Row>& array() const { return array_; }
    // How many frames the effect of that name lasts (its pictures in the first asset manager; at least one).
    int frame_count(std::string_view name);
    // The row of that name, or null.
    const Row* row(std::string_view name) const;
    // Clips still playing on the layer.
    int playing() const;

    void dispose() override;

private:
    std::vector<Row> array_;
    std::map<std::string, int, std::less<>> frame_counts_;  // by frame prefix
    std::function<void()> next_play_;
    std::function<std::uint64_t()> step_;
};

using EffectPtr = std::shared_ptr<Effect>;

}  // namespace engine
