#include "game/levels/last.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/image_effects.h"
#include "game/levels/loader.h"
#include "game/settings/prefs_x.h"

namespace vx {

namespace {
void show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void Last::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    inZone = true;
    show(text, true);
}

void Last::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    inZone = false;
    show(text, false);
}

void Last::Update() {
    if (inZone && !teleported && UsePressed()) teleport();
}

void Last::teleport() {
    teleported = true;
    if (fakePlayer && player) fakePlayer->transform.setPosition(player->transform.position());
    show(player, false);
    show(fakePlayer, true);
    if (GameObject* cam = Engine::current().mainCamera()) {
        // The preference works both ways: when "ImgFx" is false, effects that were on are switched
        // off.
        bool effects = PlayerPrefsX::GetBool("ImgFx");
        if (auto* f = cam->GetComponent<FisheyeEffect>()) f->setEnabled(effects);
        if (auto* t = cam->GetComponent<TwirlEffect>()) t->setEnabled(effects);
    }
    show(text, false);
    if (scrpt1) scrpt1->setEnabled(true);
    if (scrpt2) scrpt2->setEnabled(true);
    setEnabled(false);
}

VX_COMPONENT(Last)

}  // namespace vx
