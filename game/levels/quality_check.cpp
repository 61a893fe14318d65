/*
 * Runs its whole check in Start and then switches itself off. The first pass stores 144 x 81 and
 * sets "ResUse", so while that flag stays set, later visits judge whatever width is saved. A wide
 * enough picture opens the door; otherwise time stops, the player's controller is disabled, the
 * music is filtered and the door closes.
 */
#include "game/levels/quality_check.h"

#include "engine/audio/filters.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "game/levels/outside.h"
#include "game/localization/language_font.h"
#include "game/player/player_controller.h"
#include "game/settings/prefs_x.h"

namespace vx {

void QualityCheck::Start() {
    if (txt) LanguageFont::apply(*txt);
    if (!Player) Player = GameObject::FindWithTag("Player");
    Camera* cam = Camera::main();
    LowResolutionEffect* lowRes = cam ? cam->GetComponent<LowResolutionEffect>() : nullptr;
    if (!PlayerPrefsX::GetBool("ResUse")) {
        if (lowRes) lowRes->setResolution(144, 81);
        PlayerPrefs::SetInt("ResWidth", 144);
        PlayerPrefs::SetInt("ResHeight", 81);
        PlayerPrefsX::SetBool("ResUse", true);
    }
    // Only the saved width decides: 1920 passes, 1919 does not, and the height is not looked at.
    if (PlayerPrefs::GetInt("ResWidth") >= 1920) {
        outside::show(txt.get(), "lvl_quality2");
        if (door_) door_->Open();
    } else {
        if (lowRes) lowRes->setEnabled(true);
        // The time scale is global and outlasts this component; restartLevel sets it back to 1.
        Time::setTimeScale(0);
        if (auto* c = Player ? Player->GetComponent<PlayerController>() : nullptr) c->setEnabled(false);
        if (GameObject* music = GameObject::Find("MusicManager")) {
            auto* chorus = music->AddComponent<AudioChorusFilter>();
            chorus->rate = 17;
            chorus->delay = 100;
            chorus->depth = 0.05f;
            chorus->dryMix = 0;
            auto* highPass = music->AddComponent<AudioHighPassFilter>();
            highPass->cutoffFrequency = 522;
            // Kept because the filters sit on the music's object, where destroying this component
            // would not remove them.
            chorus_ = chorus;
            highPass_ = highPass;
        }
        outside::show(txt.get(), "lvl_quality1");
        if (door_) door_->Close();
    }
    setEnabled(false);
}

void QualityCheck::OnDestroy() {
    // Both are null when the width was enough or no "MusicManager" was found, and then nothing is
    // removed.
    for (auto& f : {chorus_, highPass_})
        if (f) Object::Destroy(f.get());
}

VX_COMPONENT(QualityCheck)

}  // namespace vx
