/*
 * Looks for the first entry whose language equals the stored preference exactly and puts its
 * picture on the sprite renderer or interface image beside it. With no match the scene's own
 * picture stays; either way the component then switches itself off.
 */
#include "game/localization/localized_image.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace vx {

void LocalizedImage::Start() {
    const std::string lang = PlayerPrefs::GetString("Language");
    for (auto& entry : Imgs) {
        if (entry.Language != lang) continue;
        if (Type == ImageType::SpriteRender) {
            if (auto* r = GetComponent<SpriteRenderer>()) r->sprite = entry.Img;
        } else if (auto* img = GetComponent<Image>()) {
            img->sprite = entry.Img;
            if (Resize) img->SetNativeSize();
        }
        break;
    }
    setEnabled(false);
}

VX_COMPONENT(LocalizedImage)

}  // namespace vx
