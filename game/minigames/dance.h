#pragma once
// The older dance, whole in one component and keyboard only: arrows at a steady
// 130 beats a minute, eight keys judged while an arrow stands in the zone, and 110
// seconds to reach 80 points.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"

namespace vx {

class Door;

class Dance : public Component {
public:
    static constexpr double kBeat = 60.0 / 130;  // 0.4615 s
    static constexpr double kDanceSeconds = 110, kOutroSeconds = 3;
    static constexpr int kDoorScore = 80, kMasterScore = 100, kStopScore = -10;

    bool InZone = false, InCol = false, Used = false, Flow = false;
    int Score = 0;
    std::vector<Key> Keys;  // [0..3] the kinds' keys, [4..7] their alternatives
    std::vector<Asset<Sprite>> ArrowsGood;
    Asset<Sprite> ArrowBad;
    Ref<TextMesh> txt, ScoreTxt;
    Ref<GameObject> player;
    Asset<Prefab> arrow;  // carries a DanceArrow
    Ref<Door> door;
    Ref<AudioSource> music;  // the dance's song, off until the dance

    template <class V> void fields(V& v) {
        v("Keys", Keys);
        v("ArrowsGood", ArrowsGood);
        v("ArrowBad", ArrowBad);
        v("txt", txt);
        v("ScoreTxt", ScoreTxt);
        v("player", player);
        v("arrow", arrow);
        v("door", door);
        v("music", music);
    }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void startDancing();
    void stop();
    void miss();
    void showScore();
    void say(const std::string& key);
    Seq flowSequence();
    Seq timerSequence();
    void setPlayerDancing(bool on);

    Ref<AudioSource> music2_;
    bool flowing_ = false;  // the timer has not stopped the arrows yet
};

}  // namespace vx
