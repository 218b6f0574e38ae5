/*
 * Picks the sound to play from the queued name and the flags in B_d; using up awake or yakudo
 * makes the next identical request return the plain name.
 */
#include "engine/sound_variant.hpp"

#include "battle/B_d.hpp"

namespace engine {

using battle::B_d;

std::string battle_sound_variant(const std::string& queued) {
    if (queued == "garasu" && !B_d::doll_bakuha()) return "sibou";
    if (queued == "cip" && B_d::kyomei()) return "cip_2";
    if (queued == "buff" && B_d::awake()) {
        B_d::set_awake(false);
        return "awake";
    }
    if (queued == "kira" && B_d::yakudo()) {
        B_d::set_yakudo(false);
        return "kira2";
    }
    return queued;
}

}  // namespace engine
