#include "tools/battle_tools/replay_run.hpp"

#include "app/S_d.hpp"
#include "battle/Battle.hpp"
#include "battle/Field_sprite.hpp"
#include "engine/battle_engine.hpp"
#include "engine/digest.hpp"
#include "tools/battle_tools/cpu_battle.hpp"
#include "tools/battle_tools/world.hpp"

#include <memory>

namespace battle_tools {

using app::S_d;
using battle::B_d;

namespace {

// Who lost: the ending record that ran, else the fallen heroes.
int losing_seat() {
    const auto& log = B_d::phase();
    const int last = B_d::now_phase() - 1;
    if (last >= 2 && std::size_t(last) < log.size() && log[std::size_t(last)]) {
        const auto& r = *log[std::size_t(last)];
        if (r.size() == 2 && r[0] == battle::RecordKind::disconnect_loss) return r[1];
        if (r.size() == 2 && r[0] == battle::RecordKind::surrender_end) return r[1] == -1 ? 0 : 1 - r[1];
    }
    bool fallen[2] = {false, false};
    for (int s = 0; s < 2; ++s)
        if (auto hero = B_d::piece_at(s, battle::k_hero_place)) fallen[s] = hero->remaining() <= 0;
    if (fallen[0] && fallen[1]) return -1;
    return fallen[0] ? 0 : fallen[1] ? 1 : -2;
}

}  // namespace

const char* end_name(ReplayOutcome::End end) {
    switch (end) {
        case ReplayOutcome::End::decided:
            return "decided";
        case ReplayOutcome::End::rests:
            return "rests";
        case ReplayOutcome::End::stopped:
            return "stopped";
        case ReplayOutcome::End::stalled:
            return "stalled";
    }
    return "?";
}

namespace {
bool dumps = false;
}

void keep_rule_dumps(bool on) {
    dumps = on;
}

std::uint64_t scene_digest(const battle::Battle& scene) {
    auto* host = dynamic_cast<engine::EngineHost*>(scene.ability.get());
    return engine::rule_digest(host ? &host->ability() : nullptr);
}

RecordDigest record_digest(const battle::Battle& scene, int index) {
    RecordDigest d{index, scene_digest(scene), {}};
    if (dumps) {
        auto* host = dynamic_cast<engine::EngineHost*>(scene.ability.get());
        d.dump = engine::rule_dump(host ? &host->ability() : nullptr);
    }
    return d;
}

ReplayOutcome run_replay(platform::Application& app, const ReplayRecord& record, std::uint64_t max_frames) {
    ReplayOutcome out;
    set_up_replay(record);
    ToolShell shell(app);
    auto scene = std::make_shared<battle::Battle>(shell, engine::make_engine);
    app.stage().add_child(scene);
    scene->before_record = [&out, s = scene.get()](int index) { out.digests.push_back(record_digest(*s, index)); };
    B_d::set_replay_auto(true);
    scene->load_ready_2();
    auto waits = [] { return B_d::phase().size() > std::size_t(std::max(0, B_d::now_phase())); };
    for (; out.frames < max_frames; ++out.frames) {
        if (B_d::end()) {
            out.end = ReplayOutcome::End::decided;
            break;
        }
        if (scene->replay_stopped()) {
            out.end = ReplayOutcome::End::stopped;
            break;
        }
        if (B_d::now_phase() >= 2 && !waits() && !S_d::exe() && !B_d::replay_auto()) {
            out.end = ReplayOutcome::End::rests;
            break;
        }
        app.step();
    }
    if (out.end == ReplayOutcome::End::decided) {
        // The result shows for a moment; the effects settle and the board is still.
        for (int i = 0; i < 200; ++i) app.step();
        out.losing_seat = losing_seat();
    }
    if (out.end == ReplayOutcome::End::stopped || out.end == ReplayOutcome::End::stalled) {
        // The scene names what it refused; otherwise the newest line says where it stood.
        const auto& trace = S_d::for_trace();
        for (const auto& line : trace)
            if (line.find("replay stops") != std::string::npos) out.why = line;
        if (out.why.empty() && !trace.empty()) out.why = trace.back();
        if (out.end == ReplayOutcome::End::stalled)
            out.why = "no end after " + std::to_string(out.frames) + " frames at record " +
                      std::to_string(B_d::now_phase()) + " (last trace: " + out.why + ")";
    }
    out.final_digest = scene_digest(*scene);
    std::shared_ptr<battle::Battle> ended = std::move(scene);
    end_scene(ended);
    S_d::set_replay(false);
    return out;
}

}  // namespace battle_tools
