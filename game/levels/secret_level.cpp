/*
 * Loads a named scene when the player touches it; an entrance first marks its own character in the
 * saved "secret" string. Awake hides an entrance already marked '1'. The string is read again from
 * the preferences before each use, so finds saved by other entrances are kept.
 */
#include "game/levels/secret_level.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

namespace {
const char* const kNoneFound = "0000000000";
}  // namespace

void SecretLevel::Awake() {
    if (!enterDoor) return;
    current = PlayerPrefs::GetString("secret", kNoneFound);
    if (slotValid() && current[slot()] == '1') gameObject->SetActive(false);
}

void SecretLevel::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    if (enterDoor) {
        current = PlayerPrefs::GetString("secret", kNoneFound);
        if (slotValid()) {
            // Level 3 writes index 2, turning "0000000000" into "0010000000".
            current[slot()] = '1';
            PlayerPrefs::SetString("secret", current);
        } else {
            Log::warning("secret level " + std::to_string(levelNumber) + " has no place in \"" + current + "\"; find not recorded");
        }
    }
    load();
}

void SecretLevel::load() {
    // Read after the mark is stored, so a ninth find counts at once. Passages come through here
    // too.
    current = PlayerPrefs::GetString("secret", kNoneFound);
    // Nine finds open the tenth as well.
    if (current.size() == 10 && std::count(current.begin(), current.end(), '0') == 1) {
        current = "1111111111";
        PlayerPrefs::SetString("secret", current);
    }
    // The FIRST_SECRET achievement report lands with the achievements.
    SceneManager::LoadScene(levelName);
}

VX_COMPONENT(SecretLevel)

}  // namespace vx
