#pragma once
// What each flow of the layout check stands on: the shell's headless world (the game's own root scene
// against a scripted game server), in one language, and `look(state)`, which checks the stage as it stands
// and, when VEXMOOR_SHOTS names a folder, writes its picture there as layout_<lang>_<state>.png. Findings not
// on the allow-list fail the test when it ends, each with its state, its rule and the pieces' rectangles.
// VEXMOOR_LAYOUT_PIECES=1 also prints every piece of each state (to read what the check read).
#include "allowances.hpp"
#include "layout_check.hpp"
#include "tests/shell/shell_world.hpp"

#include "app/G_d.hpp"
#include "kit/New_Sprite.hpp"
#include "kit/particle_descriptions.hpp"
#include "platform/asset_manager.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace layout_test {

inline bool shots_wanted() {
    const char* dir = std::getenv("VEXMOOR_SHOTS");
    return dir && *dir;
}

class LayoutWorld : public shell_test::ShellWorld, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        open(GetParam(), shots_wanted());
        // The sparkles, smoke and stars the game loads at its start.
        kit::load_particle_descriptions(shell_test::asset_dir());
    }
    void TearDown() override {
        report();
        shell_test::ShellWorld::TearDown();
    }
    bool english() const { return GetParam(); }
    // A player's name at the longest the registration takes (7), in the widest letters of the build.
    std::string longest_name() const { return english() ? "WWWWWWW" : "ヴァレンティナ"; }
    std::string lang() const { return GetParam() ? "en" : "ja"; }

    // Checks the stage as it stands now under the state's name.
    void look(const std::string& state) {
        layout_check::PictureNames names;
        for (const char* m : {"asset_manager", "asset_manager_1", "asset_manager_2"})
            if (auto am = app::G_d::asset_manager_by_name(m)) names.add(*am);
        const auto frame = layout_check::check(app_->stage(), names);
        looked_.push_back(state);
        if (const char* p = std::getenv("VEXMOOR_LAYOUT_PIECES"); p && *p == '1') {
            std::cout << "== " << state << " (" << lang() << ")\n";
            for (const auto& piece : frame.pieces)
                std::cout << (piece.seen ? "  " : "  [unseen] ") << (piece.text ? "text " : "") << piece.path << " "
                          << layout_check::rect_text(piece.ink) << "\n";
        }
        for (const auto& f : frame.findings) {
            if (layout_check::allowed(allowances(), state, f)) continue;
            // One report for a finding that several states share, naming them all.
            const std::string key = std::string(layout_check::rule_name(f.rule)) + f.first + "|" + f.second;
            auto it = std::find_if(findings_.begin(), findings_.end(), [&](const Seen& s) { return s.key == key; });
            if (it == findings_.end())
                findings_.push_back({key, {state}, f.line()});
            else if (it->states.back() != state)
                it->states.push_back(state);
        }
        save_png("layout_" + lang() + "_" + state);
    }

    // The first object of that name on the stage, shown and drawn (depth first, in drawing order).
    static platform::DisplayObject* named(platform::DisplayObject& root, const std::string& name) {
        if (!root.visible()) return nullptr;
        if (root.name() == name) return &root;
        if (auto c = dynamic_cast<platform::Container*>(&root))
            for (const auto& child : c->children())
                if (auto hit = named(*child, name)) return hit;
        return nullptr;
    }
    platform::DisplayObject& named(const std::string& name) {
        auto o = named(app_->stage(), name);
        if (!o) throw std::runtime_error("nothing named " + name + " on the stage");
        return *o;
    }
    // The shown scene's control of that name: on the stage by name, else in its registries.
    platform::DisplayObject& control(const std::string& name) {
        if (auto o = named(app_->stage(), name)) return *o;
        if (auto scene = std::dynamic_pointer_cast<kit::New_Sprite>(top_->hub()->mode_A[0])) {
            if (auto b = scene->s_button<platform::DisplayObject>(name)) return *b;
            if (auto b = scene->s_image<platform::DisplayObject>(name)) return *b;
            if (auto b = scene->s_sprite<platform::DisplayObject>(name)) return *b;
        }
        throw std::runtime_error("no control named " + name);
    }
    static platform::Point centre(const platform::DisplayObject& o) {
        const platform::Rect r = o.bounds_in(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void seconds(double s) { frames(int(s * 50 + 0.5)); }
    // A press held without moving, then a wait for what it opened.
    void hold(platform::Point p, double held, double wait = 0.6) {
        app_->pointer_down(p.x, p.y);
        seconds(held);
        app_->pointer_up(p.x, p.y);
        seconds(wait);
    }
    // A press that moves through the points and lifts at the last.
    void drag(const std::vector<platform::Point>& path, int steps = 5) {
        app_->pointer_down(path[0].x, path[0].y);
        for (std::size_t k = 1; k < path.size(); ++k)
            for (int i = 1; i <= steps; ++i) {
                frames(1);
                app_->pointer_move(path[k - 1].x + (path[k].x - path[k - 1].x) * i / steps,
                                   path[k - 1].y + (path[k].y - path[k - 1].y) * i / steps);
            }
        frames(1);
        app_->pointer_up(path.back().x, path.back().y);
    }

    // Taps the named piece and runs frames until the input lock is free again (at most `max` frames).
    void press(const std::string& name, int settle = 30, int max = 400) {
        tap_object(control(name));
        run_until([] { return !app::S_d::exe(); }, max);
        frames(settle);
    }
    // The hub's tab, and frames until its scene stands.
    void to_tab(const std::string& tab) {
        tap_object(*top_->hub()->s_menu_button("menu_" + tab));
        frames(30);
        run_until([] { return !app::S_d::exe(); }, 400);
        frames(20);
    }

    // Each finding a failure of its own, so that the log lists them all.
    void report() {
        for (const auto& f : findings_) {
            std::string states;
            for (const auto& s : f.states) states += (states.empty() ? "" : " ") + s;
            ADD_FAILURE() << "[" << states << "; " << lang() << "] " << f.line;
        }
        findings_.clear();
    }

    struct Seen {
        std::string key;
        std::vector<std::string> states;
        std::string line;
    };
    std::vector<std::string> looked_;
    std::vector<Seen> findings_;
};

}  // namespace layout_test
