#pragma once
// SDL's game controllers as the input layer's controllers: those present at start
// and those plugged in later, read through SDL's own mapping database. It needs no
// window, so a headless run (and a test with a virtual joystick) can use it too.
#include <map>

#include "engine/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace vx {

class SdlControllers {
public:
    SdlControllers();  // starts SDL's controller support; a log line if it cannot
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // Feeds a controller event to `in`; false for any other event.
    bool handle(const SDL_Event& e, Input& in);

private:
    bool ready_ = false;
    std::map<long, _SDL_GameController*> open_;  // by SDL's instance id
};

}  // namespace vx
