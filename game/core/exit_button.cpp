/*
 * Hides a quit button on platforms where a game may not quit itself, and turns a press into a quit
 * request. The platform is fixed at compile time, so Start settles the visibility once.
 */
#include "game/core/exit_button.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace vx {

RuntimePlatform ExitButton::currentPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    // This test comes before the plain __APPLE__ one, since iPhone builds define __APPLE__ too.
    return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool ExitButton::shownOn(RuntimePlatform p) {
    return p != RuntimePlatform::IPhonePlayer && p != RuntimePlatform::WebGLPlayer;
}

void ExitButton::Start() { gameObject->SetActive(shownOn(currentPlatform())); }

void ExitButton::Goodbye() {
    if (savequit) PlayerPrefs::SetInt("exit", 1);
    Engine::current().requestQuit();
}

VX_COMPONENT(ExitButton)

}  // namespace vx
