#pragma once
// The tiles of the battle set-up screen: the online mode tiles and tab switches, the CPU opponents and the
// puzzle, a saved deck slot, and the level arrows. Each draws itself from the menu atlas and the save;
// none handles touches (the screen attaches its one handler and acts by the tile's name). Every tile is
// centred on its position.
#include "kit/New_button.hpp"
#include "platform/display_object.hpp"
#include "platform/mesh_batch.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {

// "rate", "free", "friend" (the online modes), "cpu" and "online" (the tab switches).
class Battle_button : public platform::Container {
public:
    explicit Battle_button(const std::string& kind);
};

// CPU n (0 to 11), or -1 for the puzzle tile. Open when n is 0 or the CPU before it was beaten; a locked
// tile is dark, untouchable and drawn at opacity 0.9. win_cpu is read here only.
class Cpu_button : public platform::MeshBatch {
public:
    Cpu_button(int n, const nlohmann::json& win_cpu);

    int number() const { return n_; }
    bool open() const { return open_; }
    int stars() const { return stars_; }

private:
    int n_;
    bool open_ = true;
    int stars_ = 0;
};

// One saved deck slot: its colours as two halves, the frame, its jewel, its name and number, the
// selected or change mark, and a dark cover when the slot cannot be fielded.
class Deck_button_battling : public platform::MeshBatch {
public:
    explicit Deck_button_battling(int slot, bool now = false);

    // Draws the saved slot again; now marks the screen's current-deck tile (the change mark).
    void make(int slot, bool now);

    int slot() const { return slot_; }
    bool usable() const { return usable_; }
    // The tints of the two halves, first half first.
    const std::vector<std::uint32_t>& halves() const { return halves_; }
    // The marks drawn ("t_selected", "t_change_deck", "w_nasi", the dark cover "dark").
    const std::vector<std::string>& marks() const { return marks_; }

private:
    int slot_ = 0;
    bool usable_ = false;
    std::vector<std::uint32_t> halves_;
    std::vector<std::string> marks_;
};

// The saved slot can be fielded (the deck rules' usable-deck test on the saved deck and collection).
bool deck_check(int slot);

// A level arrow: the arrow picture with its word under it.
class Level_button : public kit::New_button {
public:
    Level_button(const std::string& label, const std::string& arrow);
};

}  // namespace shell
