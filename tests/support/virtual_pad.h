#pragma once
// A controller with no hardware: SDL's virtual joystick in the standard layout,
// seen through SDL's controller interface as a plugged-in one would be. PadPlatform
// is the headless platform that also reads SDL's controller events, as the window's
// platform does.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/input/gamepad.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_controllers.h"

namespace vx::test {

struct PadPlatform : HeadlessPlatform {
    SdlControllers controllers;
    void pollEvents(Engine& engine) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) controllers.handle(e, engine.input);
    }
};

class VirtualPad {
public:
    explicit VirtualPad(const char* name = "Virtual Pad") {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = (Uint16)kPadAxes;
        d.nbuttons = (Uint16)kPadButtons;
        // Every button and axis present, so SDL's mapping for it is the standard layout.
        d.button_mask = (1u << kPadButtons) - 1;
        d.axis_mask = (1u << kPadAxes) - 1;
        d.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index, 0) << SDL_GetError();
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        id_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(PadButton b, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, (int)b, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void axis(PadAxis a, float v) {
        if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, (int)a, (Sint16)(v * 32767));
    }
    void unplug() {
        if (!joystick_) return;
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
    long id() const { return id_; }

private:
    SDL_Joystick* joystick_ = nullptr;
    long id_ = -1;
};

}  // namespace vx::test
