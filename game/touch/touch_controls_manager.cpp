#include "game/touch/touch_controls_manager.h"

#include <glm/geometric.hpp>

#include "engine/core/prefab.h"
#include "engine/input/virtual_input.h"
#include "engine/io/register.h"
#include "engine/io/resources.h"
#include "engine/platform/platform.h"
#include "game/levels/scene_names.h"

namespace vx {

using Scenes::sameName;

namespace {
bool pressed(const Ref<CustomizableTouchButton>& b) { return b && b->isPressed(); }
void show(const Ref<CustomizableTouchButton>& b, bool on) {
    if (b) b->gameObject->SetActive(on);
}
constexpr const char* kTemplate = "templates/touch_controls";
}  // namespace

void TouchControlsManager::ResetButton(CustomizableTouchButton* btn) {
    if (btn) btn->ResetState();
}

void TouchControlsManager::ResetAllInputs() {
    input().ResetInputAxes();
    for (auto* b : {&buttonLeft, &buttonRight, &buttonW, &buttonS, &buttonJump}) ResetButton(b->get());
}

void TouchControlsManager::SetButtonsActive(bool active) {
    for (auto* b : {&buttonLeft, &buttonRight, &buttonW, &buttonS, &buttonJump}) show(*b, active);
}

void TouchControlsManager::Awake() {
    if (!claimInstance()) {
        Object::Destroy(gameObject);
        return;
    }
    Object::DontDestroyOnLoad(gameObject);
    // The older characters walk and jump through the virtual axes alone: on a phone
    // these buttons are what sets them.
    auto& virt = virtualInput();
    virt.SwitchActiveInputMethod(VirtualInput::Mode::Touch);
    for (const char* axis : {"Horizontal", "AntiHorizontal"}) virt.RegisterVirtualAxis(axis);
    virt.RegisterVirtualButton("Jump");
    // A button may outlive its manager (it need not be a child).
    for (auto* b : {&buttonLeft, &buttonRight, &buttonW, &buttonS, &buttonJump})
        if (*b) (*b)->pressChanged.add([self = Ref<TouchControlsManager>(this)] {
            if (self) self->buttonsChanged();
        });
}

// Presses arrive with the frame's pointer events, before any per-frame step: every
// reader of the frame, and the physics steps of the next, see the new state.
void TouchControlsManager::buttonsChanged() {
    const Vec2 v{(float)pressed(buttonRight) - (float)pressed(buttonLeft),
                 (float)pressed(buttonW) - (float)pressed(buttonS)};
    movement_ = v == Vec2(0) ? v : glm::normalize(v);
    jumpPressed_ = pressed(buttonJump);

    auto& virt = virtualInput();
    virt.SetAxis("Horizontal", movement_.x);
    virt.SetAxis("AntiHorizontal", -movement_.x);
    if (jumpPressed_) virt.SetButtonDown("Jump");
    else virt.SetButtonUp("Jump");
}

void TouchControlsManager::OnEnable() {
    if (current() != this) return;
    sceneHook_ = Engine::current().sceneLoaded.add([this](const Scene& s) { onSceneLoaded(s); });
}

void TouchControlsManager::OnDisable() {
    if (sceneHook_) Engine::current().sceneLoaded.remove(sceneHook_);
    sceneHook_ = 0;
}


void TouchControlsManager::onSceneLoaded(const Scene& scene) {
    ResetAllInputs();
    showButtons(scene);
}

// Hidden buttons let go of themselves (a button's OnDisable), so a controller
// taking over leaves nothing pressed; the virtual axes answer from the hardware
// meanwhile, as on a desktop, for the characters that read nothing else.
void TouchControlsManager::Update() {
    if (input().controllerLastUsed() == controllerInHand_) return;
    controllerInHand_ = !controllerInHand_;
    virtualInput().SwitchActiveInputMethod(controllerInHand_ ? VirtualInput::Mode::Hardware : VirtualInput::Mode::Touch);
    showButtons(Engine::current().activeScene());
}

void TouchControlsManager::showButtons(const Scene& scene) {
    const std::string& sceneName = scene.name;
    // The menu, the loading scenes and the comic have nobody to walk: buttons there
    // would only lie over their own. The maze brings its own four directions; the
    // retro grid its own four, under jump.
    if (controllerInHand_ || !Scenes::isPlayable(scene) || sameName(sceneName, "Maze")) {
        SetButtonsActive(false);
        return;
    }
    SetButtonsActive(true);
    show(buttonW, false);
    show(buttonS, false);
    if (sameName(sceneName, "Retrowave")) {
        show(buttonLeft, false);
        show(buttonRight, false);
    }
}

// The phone's movement buttons are there from the start, whichever scene opens
// first; the desktop has the keyboard.
static StartHook placeOnPhones([](Engine&) {
    if (!platform().mobile || TouchControlsManager::current()) return;
    if (!Resources::exists(kTemplate, {".json"})) return;
    if (auto prefab = Prefab::Load(kTemplate)) Engine::current().instantiate(*prefab);
});

VX_COMPONENT(TouchControlsManager)

}  // namespace vx
