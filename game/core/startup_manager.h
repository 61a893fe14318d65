#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace vx {

// The start-up scene's director: writes the per-start and first-run preferences,
// paints the saved theme into the materials, makes the screen 16:9, and opens the
// menu once the language table is ready.
class StartupManager : public Component {
public:
    std::shared_ptr<Material> target;  // the shared theme material
    template <class V> void fields(V& v) { v("target", target); }

    void Awake() override;

    // The preference steps alone: per-start resets, then the first-run values when
    // there is no progress yet. True on a first run.
    static bool initPreferences();
    // Switches a screen that is not 16:9 to 1280 x 720 in its current mode.
    static void forceWideScreen();

private:
    void paint(Color c1, Color c2);
    Seq openMenuWhenReady();
};

}  // namespace vx
