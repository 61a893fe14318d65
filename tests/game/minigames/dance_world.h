#pragma once
// A small dance room on the headless engine: a mat, a lane from (-4, 0) to the check
// zone at (0, 0), the game's own arrow template (4 units a second, so one second
// on the way), a door and the player, with a choreography the test writes itself.
#include <string>

#include "engine/audio/clip.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/localization/localization_manager.h"
#include "game/minigames/choreography.h"
#include "game/minigames/choreography_player.h"
#include "game/minigames/rhythm_arrow.h"
#include "game/minigames/rhythm_check.h"
#include "game/minigames/rhythm_game.h"
#include "game/minigames/rhythm_trigger.h"
#include "game/puzzles/door.h"
#include "tests/game/player/play_world.h"

namespace vx::test {

// Events at these seconds of a song at 22050 samples a second, as a track line.
inline std::string trackAt(const std::string& name, std::initializer_list<double> seconds) {
    std::string line = "track " + name;
    for (double s : seconds) line += " " + std::to_string((long)(s * 22050));
    return line + "\n";
}

class DanceWorld : public PlayWorld {
protected:
    // The room; `withPlayer` adds the choreography's global player beside the song.
    void room(bool withPlayer = false, float eventDelay = 0) {
        useLanguage("English");
        const std::string player = withPlayer ? R"({"type": "ChoreographyPlayer", "eventDelay": )" + std::to_string(eventDelay) + "}," : "";
        ASSERT_TRUE(load(R"({"objects": [
          {"template": "templates/camera"},
          )" + ground(0, -1, 30) + R"(,
          {"name": "Spawn Point", "position": [-4, 0]},
          {"name": "Check Point", "position": [0, 0]},
          {"name": "Mat", "position": [-8, -0.25], "components": [
             {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 1.5], "offset": [0, 0.5]},
             {"type": "RhythmTrigger", "_rhythmGame": "Rhythm Game", "_text": "Mat Caption"}]},
          {"name": "Mat Caption", "components": [{"type": "TextMesh"}]},
          {"name": "Score", "components": [{"type": "TextMesh"}]},
          {"name": "Speech", "components": [{"type": "TextMesh"}]},
          {"name": "Dancer", "active": false, "components": [{"type": "SpriteRenderer"},
             {"type": "PlayerDance", "_danceSprites": ["Sprites/Player/dance_0", "Sprites/Player/dance_1"]}]},
          {"name": "Rhythm Game", "active": false, "components": [
             {"type": "AudioSource", "playOnAwake": false}, )" + player + R"(
             {"type": "RhythmGame", "_spawnPoint": "Spawn Point", "_checkPoint": "Check Point", "_arrow": "templates/dance_arrow",
              "_leadInTime": 1, "_scoreText": "Score", "_speechText": "Speech", "_dancePlayer": "Dancer"}],
           "children": [{"name": "Check Zone", "components": [
             {"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 1.2]},
             {"type": "RhythmCheck", "arrowTypes": [
               {"type": "Up", "normalSprite": "DanceSprites/dance_up", "correctSprite": "DanceSprites/dance_good_up"},
               {"type": "Down", "normalSprite": "DanceSprites/dance_down", "correctSprite": "DanceSprites/dance_good_down"},
               {"type": "Left", "normalSprite": "DanceSprites/dance_left", "correctSprite": "DanceSprites/dance_good_left"}]}]}]},
          )" + test::player(-8, 0) + R"(,
          {"template": "templates/door", "position": [8, 0], "components": [{"type": "Door", "Opend": false}]}
        ]})"));
        frames(1);
    }
    // The dance started with `choreography` and a silent song of `seconds`.
    void begin(const std::string& choreography, double seconds = 30, float leadIn = 1) {
        GameObject* g = inactive("Rhythm Game");
        const int rate = 22050;
        g->GetComponent<AudioSource>()->clip =
            std::make_shared<AudioClip>("song", 1, rate, std::vector<float>((size_t)(seconds * rate), 0.f));
        game()->_choreography = Choreography::parse(choreography, "test");
        if (auto* player = g->GetComponent<ChoreographyPlayer>()) player->choreography = game()->_choreography;
        game()->_leadInTime = leadIn;
        g->SetActive(true);
    }
    static GameObject* inactive(const std::string& name) {
        for (GameObject* g : Engine::current().allObjects())
            if (g->name == name) return g;
        return nullptr;
    }
    static RhythmGame* game() { return inactive("Rhythm Game")->GetComponent<RhythmGame>(); }
    static RhythmCheck* check() { return inactive("Check Zone")->GetComponent<RhythmCheck>(); }
    static AudioSource* song() { return inactive("Rhythm Game")->GetComponent<AudioSource>(); }
    static std::string text(const char* name) { return GameObject::Find(name)->GetComponent<TextMesh>()->text; }
    static Asset<Sprite> sprite(const std::string& name) { return Sprite::Load("DanceSprites/" + name); }
    static const Asset<Sprite>& shown(const RhythmArrow& a) { return a.GetComponent<SpriteRenderer>()->sprite; }
    // Frames until `n` arrows stand in the zone; false after `limit`.
    bool untilInZone(size_t n, int limit = 600) {
        for (int i = 0; i < limit; ++i, frames(1))
            if (check()->currentArrows().size() == n) return true;
        return false;
    }
};

}  // namespace vx::test
