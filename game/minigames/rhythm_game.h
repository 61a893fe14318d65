#pragma once
// The dance itself: after a lead-in the song plays, arrows come from the spawn point
// so that each reaches the check point on its step of the choreography, and the
// score decides the door: 150 opens it, below -10 the dance is lost, and the song's
// end with too few points ends it too.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object_pool.h"
#include "engine/core/prefab.h"
#include "engine/render/text_mesh.h"
#include "game/minigames/choreography.h"
#include "game/minigames/song_clock.h"

namespace vx {

class Door;
class PlayerDance;
class RhythmCheck;

class RhythmGame : public Component {
public:
    static constexpr int kWinScore = 150;
    static constexpr int kLoseBelow = -10;
    static constexpr int kPoolSize = 10;

    Ref<GameObject> _spawnPoint, _checkPoint;
    Asset<Prefab> _arrow;  // carries a RhythmArrow
    float _leadInTime = 2;
    std::string _event = "Arrows";
    Asset<Choreography> _choreography;
    Ref<TextMesh> _scoreText, _speechText;
    Ref<PlayerDance> _dancePlayer;
    Asset<AudioClip> _cheer, _jeer;  // heard on a hit and on a miss

    template <class V> void fields(V& v) {
        v("_spawnPoint", _spawnPoint);
        v("_checkPoint", _checkPoint);
        v("_arrow", _arrow);
        v("_leadInTime", _leadInTime);
        v("_event", _event);
        v("_choreography", _choreography);
        v("_scoreText", _scoreText);
        v("_speechText", _speechText);
        v("_dancePlayer", _dancePlayer);
        v("_cheer", _cheer);
        v("_jeer", _jeer);
    }

    int Score() const { return _score; }
    bool GameOver() const { return _gameOver; }
    // Every arrow of the song was hit (reported once the achievements exist).
    bool DanceMaster() const { return danceMaster_; }
    // The song's sample now, less what the lead-in has still to run: below 0 during it.
    long CurSampleTime();

    void Correct();
    void Wrong();
    void Win();
    void Lose();
    void NotEnough();
    void End(long sample);
    void StartMusic();
    void SpawnArrow();
    void CheckIfSpawnNext();

    // Where an arrow stands that reaches the check point on `sample`; `z` kept.
    Vec3 placeOnTheWay(long sample, float z);
    // The unit direction from the spawn point to the check point.
    Vec3 way() const { return way_; }
    // Takes back an arrow of its pool; false for any other object.
    bool giveBack(GameObject& arrow);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void setGameOver();
    void say(const std::string& line);
    void registerEnd();

    Ref<AudioSource> _source, _music;
    Ref<Door> _door;
    Ref<RhythmCheck> _rhythmCheck;
    Ref<GameObject> _player;
    std::optional<ObjectPool> _arrowPool;
    SongClock clock_;

    int _sampleRate = 0;
    long _spawnSampleOffset = 0;
    float _arrowSpeed = 1;
    std::vector<long> _spawnEvents;
    size_t _curSpawnEventIndex = 0;
    float _currentLeadInTime = 0, _timeLeftToPlay = 0;
    bool musicStarted_ = false;
    Vec3 way_{1, 0, 0};

    int _score = 0;
    bool _gameOver = false;
    bool won_ = false;
    bool danceMaster_ = false;
    std::vector<std::string> _correctLines, _wrongLines;
    std::string _scoreLine, _winLine, _notEnoughLine, _loseLine;
};

}  // namespace vx
