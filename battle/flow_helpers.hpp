#pragma once
// Small helpers the battle's flow files share: sounds, the kind of battle, one refusal line.
#include "app/S_d.hpp"
#include "app/SoundManagerS.hpp"

#include <string>

namespace battle::flow {

inline void sound(const std::string& name) {
    if (auto s = app::S_d::sound_managers()) s->try_play(name);
}
inline bool online() {
    return !app::S_d::ai() && !app::S_d::replay();
}
inline void trace(const std::string& line) {
    app::S_d::add_trace("Battle: " + line);
}
// Every status icon of both sides back at rest (the pulse of the waiting statuses stops).
void stop_status_pulse();

}  // namespace battle::flow
