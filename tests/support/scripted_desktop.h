#pragma once
// A desktop whose answers a test sets: the window (with its title and where it
// was last put), the user name, the clipboard and whether the network answers.
// Every probe is counted, so a test can tell that none was made.
#include <memory>

#include "engine/platform/platform.h"

namespace vx::test {

class ScriptedDesktop : public Desktop {
public:
    std::string title = "Vexmoor";
    IVec2 windowAt{0, 0};
    int moves = 0;
    std::string user, clipboard;
    mutable int clipboardReads = 0;
    bool online = true;
    int probes = 0;

    bool moveWindow(IVec2 topLeft) override {
        windowAt = topLeft;
        ++moves;
        return true;
    }
    std::optional<std::string> windowTitle() const override { return title; }
    bool setWindowTitle(const std::string& t) override {
        title = t;
        return true;
    }
    std::string userName() const override { return user; }
    std::string clipboardText() const override {
        ++clipboardReads;
        return clipboard;
    }
    std::future<bool> probeOnline() override {
        ++probes;
        std::promise<bool> p;
        p.set_value(online);
        return p.get_future();
    }
};

// Puts a scripted desktop on the running platform while it lives; the platform
// has no desktop facilities again afterwards.
struct DesktopScript {
    ScriptedDesktop& desktop;
    DesktopScript() : desktop(install()) {}
    ~DesktopScript() { platform().setDesktop(nullptr); }

private:
    static ScriptedDesktop& install() {
        auto d = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop& out = *d;
        platform().setDesktop(std::move(d));
        return out;
    }
};

}  // namespace vx::test
