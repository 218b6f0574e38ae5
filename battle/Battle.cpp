/*
 * Sets up a battle scene and ties its delayed work to the scene's life. The constructor settles
 * scripted seats, reseeds the shared generator, builds the board and the decks, then attaches an
 * engine and, against the CPU, its host. That order counts, since the board reads the seats and
 * the decks draw from the generator. Waits go to the juggler under this scene's address, so that
 * disposal and destruction can both cancel them.
 */
#include "battle/Battle.hpp"

#include "app/S_d.hpp"
#include "app/sfmt.hpp"
#include "battle/board.hpp"
#include "battle/board_geometry.hpp"
#include "battle/motion.hpp"
#include "cpu/host.hpp"
#include "kit/juggler.hpp"
#include "kit/while_alive.hpp"
#include "platform/image.hpp"
#include "platform/random_source.hpp"

namespace battle {

using app::S_d;

Battle::Battle(Shell& hub, EngineFactory make_engine) : title(hub) {
    set_name("battle");
    enemy_hand_choice_posi = int(4 * B_d::general_random().next_double());
    enemy_hand_wait_posi = int(4 * B_d::general_random().next_double());

    if (S_d::tutorial())
        set_up_tutorial();
    else if (S_d::tumemasu())
        set_up_puzzle();
    // Every client and every replay starts the shared generator from the battle's seed here,
    // whatever drew from it before: the decks are the first thing it deals.
    S_d::set_random(std::make_shared<app::Sfmt>(B_d::seed()));

    B_d::init();
    add_child(B_d::total_sprite);

    if (!S_d::tumemasu()) {
        deck_make();
        B_d::deck_rest_change();
    }

    if (make_engine) ability = make_engine(*this);
    // Without a factory, or when it returns null, the NullEngine stands in, so the calls on
    // ability below need no test.
    if (!ability) {
        S_d::add_trace("Battle: no card-effect engine was given");
        ability = std::make_unique<NullEngine>();
    }
    effect = ability->effect_layer();
    if (effect) board::layer("effect")->add_child(effect);

    make_option();
    if (S_d::ai() && !S_d::tutorial() && !S_d::tumemasu()) start_cpu_host();

    B_d::time_off();
    board::layer("taizi")->add_child(black_screen_);
    const bool online = !S_d::ai() && !S_d::replay();
    if (online)
        load_ready_2();
    else
        title.load_ready();
}

Battle::~Battle() {
    *alive_ = false;
    stop_cpu_host();
    kit::juggler().remove_delayed_calls_to(this);
}

void Battle::dispose() {
    *alive_ = false;
    stop_cpu_host();
    kit::juggler().remove_delayed_calls_to(this);
    New_Sprite::dispose();
}

bool Battle::area_hit(int seat, int place, int x, int y) const {
    return battle::area_hit(seat, place, x, y);
}
bool Battle::line_area_hit(int column, int x, int y) const {
    return battle::line_area_hit(column, x, y);
}
bool Battle::turn_end_area_hit(int x, int y) const {
    return battle::turn_end_area_hit(x, y);
}
bool Battle::deck_area_hit(int x, int y) const {
    return battle::deck_area_hit(x, y);
}

void Battle::wait(double seconds, std::function<void()> continuation) {
    // Guarded twice: the juggler can drop the call by its owner, this, and while_alive checks the
    // flag for one that still comes.
    kit::juggler().delayed_call(seconds, kit::while_alive(alive_, std::move(continuation)), this);
}

void Battle::selected(int seat, int place, bool lane) {
    if (!lane) {
        selection = {seat, place};
        B_d::add_arrow(seat, place);
        return;
    }
    // The two seats' cells are mirrored: lane 0 is seat 0's cell 0 and faces seat 1's cell 2.
    selection = {0, place};
    // Lanes are numbered by seat 0's cells: the arrow goes over the opponent's cell in that lane.
    if (B_d::player() == 0)
        B_d::add_arrow(1, 2 - place);
    else
        B_d::add_arrow(0, place);
}

}  // namespace battle
