#pragma once
// The battle's overlays drawn headless by the software renderer, for people to look at: the bar of
// a CPU and of a rated battle, the option and sound windows, the versus card, the tutorial's panel
// and the result screen of a win, a loss and a draw, each written as <name>_<en|ja>.png.
#include "platform/application.hpp"

#include <string>
#include <vector>

namespace battle_tools {

// The application renders in software at 480 by 800; the world (world.hpp) is open in the language
// of S_d::english, with a save store to write the results to. The paths written, or empty with why.
std::vector<std::string> shoot_battle_screens(platform::Application& app, const std::string& out_dir, std::string* why);

}  // namespace battle_tools
