#pragma once
// The game as its executable runs it: the settings file and the command line, the platform's
// application, the game module with the root scene on the stage, and the frame loop until the window
// closes. A program that watches the game (the window tests') is told once the root scene stands.
#include <functional>

namespace platform {
class Application;
}

namespace shell {

class Top;

using GameStarted = std::function<void(platform::Application& app, Top& top)>;

// The exit code of the run.
int run_game(int argc, char** argv, const GameStarted& started = nullptr);

}  // namespace shell
