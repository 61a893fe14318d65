#pragma once
// The game's engine: the shared fixture with every backend and the game's project
// settings and build list.
#include "engine/core/pref_store.h"
#include "engine/io/resources.h"
#include "tests/support/engine_fixture.h"

namespace vx::test {

struct GameTest : EngineFixture {
    GameTest() {
        installBackends(engine);
        useGameProject();
    }
    PrefStore& prefs() { return engine.prefs(); }
};

}  // namespace vx::test
