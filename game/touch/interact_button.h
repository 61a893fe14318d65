#pragma once
// The touch overlay of a level, and the process-wide virtual key state that on-screen
// controls raise and level scripts read beside the keyboard.
#include <array>

#include "engine/core/engine.h"

namespace vx {

class InteractButton : public Component {
public:
    // ---- virtual input state (one copy for the whole process) ----
    // Pulses: pressed during this frame; lowered at the end of the frame.
    static inline bool simulateE = false, simulateUp = false, simulateDown = false;
    static inline bool simulateLeft = false, simulateRight = false, simulateT = false;
    static inline std::array<bool, 10> SimulateNumber{};
    // Holds: lowered by the button's release or slide-off, or a scene load.
    static inline bool holdUp = false, holdDown = false, holdLeft = false, holdRight = false;

    static bool SimulateE() { return simulateE; }
    static bool SimulateUp() { return simulateUp; }
    static bool SimulateDown() { return simulateDown; }
    static bool SimulateLeft() { return simulateLeft; }
    static bool SimulateRight() { return simulateRight; }
    static bool SimulateT() { return simulateT; }
    static bool HoldUp() { return holdUp; }
    static bool HoldDown() { return holdDown; }
    static bool HoldLeft() { return holdLeft; }
    static bool HoldRight() { return holdRight; }

    // A direction key (W, S, A, D) raises its pulse and hold; any other key raises nothing.
    static void pressDirection(Key k);
    static void releaseDirection(Key k);
    // End-of-frame clearing: every pulse, the digits; holds stay.
    static void clearPulses();
    // Scene-load clearing: pulses, holds, digits and the virtual movement axes.
    static void clearAll();

    // The overlay of the scene lowers the pulses once every frame, after all the
    // per-frame steps have read them.
    void OnEnable() override;
    void OnDisable() override;

private:
    int endOfFrame_ = 0;
};

}  // namespace vx
