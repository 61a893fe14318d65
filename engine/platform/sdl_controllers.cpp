/*
 * Turns SDL's controller events into calls on the input layer, keyed by SDL's instance id. An
 * added controller is opened and its handle kept in open_ until it is removed or this object goes,
 * because SDL reports buttons and axes only for opened ones. Button and axis numbers are cast
 * straight across, which the assertions below guard.
 */
#include "engine/platform/sdl_controllers.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/input/gamepad.h"

namespace vx {

static_assert((int)PadButton::DpadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT && (int)PadButton::Guide == SDL_CONTROLLER_BUTTON_GUIDE,
              "the input layer's buttons follow SDL's order");
static_assert((int)PadAxis::TriggerRight == SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "the input layer's axes follow SDL's order");

SdlControllers::SdlControllers() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) Log::warning(std::string("No controller support: ") + SDL_GetError());
}

SdlControllers::~SdlControllers() {
    // The handles are closed while their subsystem still runs; it is quit only if it started.
    for (auto& [id, c] : open_) SDL_GameControllerClose(c);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlControllers::handle(const SDL_Event& e, Input& in) {
    switch (e.type) {
        // Controllers present at start arrive as additions too.
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index, which can shift as devices come and go. In the other
            // events it is the instance id, so that is the key.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                Log::warning(std::string("Controller could not be opened: ") + SDL_GetError());
                return true;
            }
            const long id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (open_.count(id)) {
                SDL_GameControllerClose(c);  // SDL counts opens; ours is already held
                return true;
            }
            open_[id] = c;
            const char* name = SDL_GameControllerName(c);
            in.padAdded(id, name ? name : "controller");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const long id = e.cdevice.which;
            if (auto it = open_.find(id); it != open_.end()) {
                SDL_GameControllerClose(it->second);
                open_.erase(it);
            }
            in.padRemoved(id);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons beyond the input layer's range are dropped, yet still count as handled.
            if (e.cbutton.button < kPadButtons)
                in.padButton(e.cbutton.which, PadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis values run from -32768 to 32767: 32767 gives 1 and 16384 about 0.5.
            if (e.caxis.axis < kPadAxes) in.padAxis(e.caxis.which, PadAxis(e.caxis.axis), (float)e.caxis.value / 32767.f);
            return true;
        default: return false;
    }
}

}  // namespace vx
