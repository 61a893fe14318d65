#pragma once
// Helpers for tests of the game's flow: frames until something holds (file
// requests finish on threads of their own), and a throw-away assets folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/io/resources.h"

namespace vx::test {

// Runs frames until `done` holds, for at most `maxFrames`; a file request may
// need real time to finish, so each frame gives the other threads a moment.
inline bool runUntil(Engine& e, const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        e.frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

inline bool activeIs(Engine& e, const std::string& name) { return e.activeScene().name == name; }

// A live object by its path from a root ("Menu/Main/Play"), inactive ones included.
inline GameObject* findPath(Engine& e, const std::string& path) {
    auto slash = path.find('/');
    for (auto* g : e.allObjects())
        if (!g->transform.parent() && g->name == path.substr(0, slash)) {
            if (slash == std::string::npos) return g;
            auto* t = g->transform.Find(path.substr(slash + 1));
            return t ? t->gameObject : nullptr;
        }
    return nullptr;
}

// An assets folder of its own for one test; the real one comes back afterwards.
class TempAssets {
public:
    TempAssets() : old_(Resources::root()) {
        dir_ = std::filesystem::temp_directory_path() /
               ("vx-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
    }
    ~TempAssets() {
        Resources::setRoot(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& rel, const std::string& text) {
        auto p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Takes effect for everything loaded from now on.
    void use() { Resources::setRoot(dir_); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path old_, dir_;
};

}  // namespace vx::test
