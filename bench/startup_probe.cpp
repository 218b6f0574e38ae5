// The game's executable as the start-up bench runs it: the real start (settings, command line, application,
// game module, root scene), watched between frames. It prints "title" on the frame the title screen stands,
// taps the title screen once the login step lets it, prints "hub" on the frame the hub stands alone (the
// loading screen gone), and then quits, so the screenshot asked for on the command line is taken after that.
#include "shell/Title.hpp"
#include "shell/Top.hpp"
#include "shell/game_main.hpp"

#include "platform/application.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    bool title = false, tapped = false, hub = false;
    return shell::run_game(argc, argv, [&](platform::Application& app, shell::Top& top) {
        app.clock().add_frame_handler([&app, &top, &title, &tapped, &hub] {
            if (!title && top.title_shown()) {
                title = true;
                std::printf("title\n");
                std::fflush(stdout);
            }
            if (title && !tapped && top.tap_enabled()) {
                tapped = true;
                app.pointer_down(240, 300);
                app.pointer_up(240, 300);
            }
            if (!hub && top.hub() && !top.top_sprite && !top.loading_sprite) {
                hub = true;
                std::printf("hub\n");
                std::fflush(stdout);
                app.quit(0);
            }
            if (!top.load_failure().empty()) {
                std::printf("failed %s\n", top.load_failure().c_str());
                std::fflush(stdout);
                app.quit(2);
            }
        });
    });
}
