// The game's executable.
#include "shell/game_main.hpp"

int main(int argc, char** argv) {
    return shell::run_game(argc, argv);
}
