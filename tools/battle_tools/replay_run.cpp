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
using nlohmann::json;

namespace {}  // namespace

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

json fields_json(const platform::FormFields& fields) {
    json out = json::object();
    for (const auto& [key, value] : fields) out[key] = value;
    return out;
}

std::optional<ReplayRecord> read_stored_replay(const json& row, std::string* why) {
    return battle::read_replay_record(row, S_d::card_data().size(), why);
}

ReplayOutcome run_replay(platform::Application& app, const ReplayRecord& record, const std::string& own_id,
                         std::uint64_t max_frames) {
    ReplayOutcome out;
    // The hub's battle start for a replay: the flags, a fresh board, then the record's set-up.
    S_d::set_replay(true);
    S_d::set_tutorial(false);
    S_d::set_tumemasu(false);
    B_d::reset();
    battle::set_up_replay(record, own_id);
    ToolShell shell(app);
    auto scene = std::make_shared<battle::Battle>(shell, engine::make_engine);
    app.stage().add_child(scene);
    // A live battle appends its ending record (a surrender, a broken or lost peer) as it stops and never
    // runs it; the replay runs it, and the state before it is the live battle's last.
    scene->before_record = [&out, s = scene.get()](int index) {
        const auto& entry = B_d::phase()[std::size_t(index)];
        const bool ending =
            entry && !entry->empty() &&
            ((*entry)[0] == battle::RecordKind::disconnect_loss || (*entry)[0] == battle::RecordKind::surrender_end);
        if (!ending) out.digests.push_back(record_digest(*s, index));
    };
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
        out.losing_seat = scene->losing_seat();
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
