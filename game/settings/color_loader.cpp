/*
 * Colours an object from the theme material `target`, by the kind of component it carries. Awake
 * settles the kind once; a camera then paints the scene's texts as well as its background, and a
 * text paints itself. Sprites and images get their colour only in Update, which does nothing
 * unless Realtime is set.
 */
#include "game/settings/color_loader.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "game/settings/material_color_updater.h"

namespace vx {

void ColorLoader::Awake() {
    // The order decides for an object with several of these: one with both a Text and an Image
    // counts as Text.
    kind_ = GetComponent<Camera>()           ? Kind::Camera
          : GetComponent<Text>()             ? Kind::Text
          : GetComponent<SpriteRenderer>()   ? Kind::Sprite
          : GetComponent<Image>()            ? Kind::Image
                                             : Kind::None;
    if (!target) {
        Log::warning("ColorLoader: no target material on " + name());
        return;
    }
    if (kind_ == Kind::Camera) paintScene();
    else if (kind_ == Kind::Text) GetComponent<Text>()->color = target->GetColor(propertyName(col));
}

// The scene's texts all take the theme material, so one change of it recolours them.
void ColorLoader::paintScene() {
    GetComponent<Camera>()->backgroundColor = target->GetColor(Theme::kProperty2);
    // A stored colour wins over the material's. Without one, the material's present colour is used
    // and later written back unchanged.
    const Color c1 = Theme::stored("Col1").value_or(target->GetColor(Theme::kProperty1));
    const Color c2 = Theme::stored("Col2").value_or(target->GetColor(Theme::kProperty2));
    for (const Ref<Text>& t : bonustext) {
        if (!t) continue;
        t->color = Color::white();
        // These texts may have materials of their own, which get the two colours directly if they
        // have the first property.
        if (Material* m = t->material.get(); m && m->HasProperty(Theme::kProperty1)) {
            m->SetColor(Theme::kProperty1, c1);
            m->SetColor(Theme::kProperty2, c2);
        }
    }
    target->SetColor(Theme::kProperty1, c1);
    target->SetColor(Theme::kProperty2, c2);
    for (Text* t : FindObjectsOfType<Text>(true)) {
        t->color = Color::white();
        t->material = target;
        // Outlines take their colour from the component, so the second theme colour is copied to
        // them here.
        if (auto* o = t->GetComponent<Outline>()) o->effectColor = c2;
    }
}

void ColorLoader::Update() {
    // Awake only warns about a missing target, so it is tested again here.
    if (!Realtime || !target) return;
    // `kind_` was set from a component found in Awake, so the cases use that component without a
    // null check; it must stay on the object while Realtime is on.
    switch (kind_) {
        case Kind::Camera: GetComponent<Camera>()->backgroundColor = target->GetColor(Theme::kProperty2); break;
        case Kind::Text: GetComponent<Text>()->color = target->GetColor(propertyName(col)); break;
        case Kind::Image: GetComponent<Image>()->color = target->GetColor(propertyName(col)); break;
        case Kind::Sprite: {
            auto* r = GetComponent<SpriteRenderer>();
            if (r->sharedMaterial() != target.get()) r->setSharedMaterial(target);
            // The renderer's own copy is made once and refreshed from then on.
            MaterialColorUpdater::SetMaterialColor(r->material(), Theme::kProperty2, target->GetColor(Theme::kProperty2));
            break;
        }
        case Kind::None: break;
    }
}

VX_COMPONENT(ColorLoader)

}  // namespace vx
