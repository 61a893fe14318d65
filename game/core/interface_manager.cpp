/*
 * Keeps one persistent copy that looks up the level's interface again after each scene load. Awake
 * claims `instance` or destroys its own object, and SwitchUI acts on whatever rewire last found.
 */
#include "game/core/interface_manager.h"

#include "engine/io/register.h"
#include "game/levels/pause_.h"
#include "game/levels/restart.h"
#include "game/levels/tip_button.h"

namespace vx {

namespace {
Button* childButton(const GameObject* parent, const char* child) {
    if (!parent) return nullptr;
    Transform* t = parent->transform.Find(child);
    return t ? t->gameObject->GetComponent<Button>() : nullptr;
}
}  // namespace

void InterfaceManager::Awake() {
    if (instance && instance != this) {
        Object::Destroy(gameObject);
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject);
    // The id is kept so that OnDestroy can remove this callback, which captures the component.
    loaded_ = Engine::current().sceneLoaded.add([this](const Scene&) { rewire(); });
    rewire();
}

void InterfaceManager::OnDestroy() {
    // A surplus copy never subscribed, so it must leave the live copy's pointer and registration
    // alone.
    if (instance != this) return;
    instance = nullptr;
    if (auto* e = Engine::currentOrNull()) e->sceneLoaded.remove(loaded_);
}

void InterfaceManager::rewire() {
    Tip = FindObjectOfType<TipButton>();
    Pause = FindObjectOfType<Pause_>();
    Restart_ = FindObjectOfType<Restart>();
    Buttons[0] = childButton(GameObject::Find("Tip"), "TipButton");
    Buttons[1] = childButton(GameObject::Find("Pause"), "PauseButton");
}

void InterfaceManager::SwitchUI(bool on) {
    for (auto& b : Buttons)
        if (b) b->setEnabled(on);
    if (Tip) Tip->setEnabled(on);
    if (Pause) Pause->setEnabled(on);
}

VX_COMPONENT(InterfaceManager)

}  // namespace vx
