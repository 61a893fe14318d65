#pragma once
// The headless engine every suite starts from: an engine with no window and no
// sound card, the log captured (and kept off the terminal), scenes loaded from JSON
// text with the load's own error as the failure, and frames at 60 a second.
// A suite adds its backends and helpers on top.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace vx::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { Log::setQuiet(true); }
    void TearDown() override { Log::setQuiet(false); }

    // The game's project settings and build list, from the assets folder.
    void useGameProject() {
        ProjectSettings::get().load("project.json");
        engine.loadBuildList("build.json");
    }
    // A scene from JSON text; a failed load fails the test with the log's last line.
    bool load(const std::string& json, const std::string& name = "Test", int buildIndex = -1) {
        const bool ok = engine.loadSceneFromText(json, name, buildIndex);
        if (!ok) ADD_FAILURE() << (log.lines.empty() ? "the scene did not load" : log.lines.back());
        return ok;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }

    Engine engine;
    LogCapture log;
};

}  // namespace vx::test
