#pragma once
// A desktop whose answers a test sets: the window (with its title and where it
// was last put), the user name, the clipboard and whether the network answers.
// Every probe is counted, so a test can tell that none was made.
#include <filesystem>
#include <memory>
#include <set>

#include <unistd.h>

#include "engine/core/engine.h"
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
    std::set<Facility> missing;  // all are there unless a test takes one away

    bool offers(Facility f) const override { return !missing.count(f); }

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

// A data folder of the test's own, the engine's while it lives, removed with all
// that was put in it afterwards.
struct ScratchDataFolder {
    std::filesystem::path path;
    Engine& engine;
    ScratchDataFolder(Engine& e, const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("vx-" + name + "-" + std::to_string(::getpid()))), engine(e) {
        std::filesystem::create_directories(path);
        engine.setDataDir(path.string());
    }
    ~ScratchDataFolder() {
        engine.setDataDir("");
        std::filesystem::remove_all(path);
    }
};

}  // namespace vx::test
