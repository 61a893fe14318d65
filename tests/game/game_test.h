#pragma once
// A headless engine with every backend, the game's project settings, and the log captured.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"

namespace vx::test {

struct GameTest : ::testing::Test {
    Engine e;
    LogCapture log;
    GameTest() {
        Log::setQuiet(true);
        installBackends(e);
        ProjectSettings::get().load("project.json");
        e.loadBuildList("build.json");
    }
    bool load(const std::string& json, const std::string& name = "Test", int buildIndex = -1) {
        bool ok = e.loadSceneFromText(json, name, buildIndex);
        if (!ok && !log.lines.empty()) ADD_FAILURE() << log.lines.back();
        return ok;
    }
    PrefStore& prefs() { return e.prefs(); }
};

}  // namespace vx::test
