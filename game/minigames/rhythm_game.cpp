/*
 * Two clocks drive the dance: unscaled frame time counts down to the song's start, and the song's
 * own sample position decides when an arrow leaves the pool and where it stands. Awake prepares
 * the steps, the arrow's speed and direction and the pool that Update relies on. Hits and misses
 * arrive through Correct and Wrong, which move the score; Update looks for a win, Wrong for a
 * loss, and the "EndTrack" event calls End. Every outcome passes through setGameOver, which brings
 * the player object back and disables this component.
 */
#include "game/minigames/rhythm_game.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"
#include "game/minigames/choreography_player.h"
#include "game/minigames/player_dance.h"
#include "game/minigames/rhythm_arrow.h"
#include "game/minigames/rhythm_check.h"
#include "game/player/player_controller.h"
#include "game/player/player_movement.h"
#include "game/puzzles/door.h"

namespace vx {

namespace {
// The template's own speed, read from its file: copies may not be made yet.
float templateSpeed(const Prefab& arrow) {
    // Stays 1 when no RhythmArrow entry has a numeric moveSpeed; with several such entries the
    // last one counts.
    float speed = 1;
    for (const auto& c : arrow.root()["components"])
        if (c["type"].is_string() && c["type"].str() == "RhythmArrow" && c["moveSpeed"].is_number())
            speed = c["moveSpeed"].get<float>();
    return speed;
}
// A missing point counts as the origin, so callers need no null check.
Vec3 at(const Ref<GameObject>& g) { return g ? g->transform.position() : Vec3(0); }
}  // namespace

void RhythmGame::Awake() {
    _source = GetComponent<AudioSource>();
    _door = FindObjectOfType<Door>();
    _rhythmCheck = gameObject->GetComponentInChildren<RhythmCheck>(true);
    _player = GameObject::FindWithTag("Player");
    if (GameObject* m = GameObject::Find("MusicManager")) _music = m->GetComponent<AudioSource>();
    if (_music) _music->mute = true;  // the level's music plays on, unheard, under the song
    if (!_source) Log::warning("RhythmGame on " + name() + ": no audio source for the song; it stays silent");

    // An empty choreography stands in for a missing one, so the reads below need no check.
    if (!_choreography) _choreography = std::make_shared<Choreography>();
    _spawnEvents = _choreography->track(_event);
    if (_spawnEvents.empty()) Log::warning("RhythmGame: the choreography has no track \"" + _event + "\"; no arrow comes");
    _sampleRate = _choreography->sampleRate;

    ChoreographyPlayer* player = ChoreographyPlayer::current();
    _currentLeadInTime = _leadInTime;
    // The song starts ahead of the lead-in's end by the event delay: a lead-in of 2 s and a delay
    // of 0.5 s start it after 1.5 s.
    _timeLeftToPlay = player ? _leadInTime - player->eventDelay : _leadInTime;
    if (player) registerEnd();

    _arrowSpeed = _arrow ? templateSpeed(*_arrow) : 1;
    // Written as a negation so that NaN, which fails every comparison, is caught along with zero
    // and negative speeds.
    if (!(_arrowSpeed > 0) || !std::isfinite(_arrowSpeed)) {
        // A still arrow would never arrive: the way would take forever to run.
        Log::warning("RhythmGame: the arrow's moveSpeed is " + std::to_string(_arrowSpeed) + "; 1 is used");
        _arrowSpeed = 1;
    }
    const Vec3 from = at(_spawnPoint), to = at(_checkPoint);
    const double distance = std::hypot((double)to.x - from.x, (double)to.y - from.y);
    // When both points coincide, the default direction (1, 0, 0) stays and nothing is divided by
    // zero.
    if (distance > 0) way_ = Vec3(Vec2(to - from) / (float)distance, 0);
    // The travel time in samples: 10 units at speed 5 take 2 s, so at 44100 samples a second an
    // arrow sets out 88200 samples before its step.
    _spawnSampleOffset = (long)(distance / _arrowSpeed * _sampleRate);

    if (_arrow) {
        _arrowPool.emplace(*_arrow);
        _arrowPool->WarmUp(kPoolSize);
    } else {
        Log::warning("RhythmGame: no arrow template; no arrow comes");
    }
    _gameOver = false;

    for (int i = 3; i <= 7; ++i) _correctLines.push_back(localized("lvl_dance" + std::to_string(i)));
    for (int i = 8; i <= 12; ++i) _wrongLines.push_back(localized("lvl_dance" + std::to_string(i)));
    _scoreLine = localized("score_text");
    _winLine = localized("lvl_dance14");
    _notEnoughLine = localized("lvl_dance15");
    _loseLine = localized("lvl_dance16");
    if (auto font = LanguageFont::standard())
        for (auto* t : {_scoreText.get(), _speechText.get()})
            if (t) t->font = font;

    // A lead-in shorter than the event delay: the song is already late.
    if (_timeLeftToPlay <= 0) StartMusic();
}

// Puts the dancer in the player's place, with the same position and scale, and hides the player.
// The player is hidden even when there is no dancer; setGameOver undoes the swap.
void RhythmGame::OnEnable() {
    if (GameObject* p = _player.get()) {
        if (PlayerDance* d = _dancePlayer.get()) {
            d->transform().setPosition(p->transform.position());
            d->transform().localScale = p->transform.localScale;
            d->gameObject->SetActive(true);
        }
        p->SetActive(false);
    }
    if (ChoreographyPlayer::current()) registerEnd();
}

void RhythmGame::OnDestroy() {
    // The registered callback holds a bare pointer to this object, so it must not outlive it.
    if (auto* player = ChoreographyPlayer::current()) player->Unregister(*this);
}

void RhythmGame::registerEnd() {
    // Callers check that a current player exists before they come here.
    ChoreographyPlayer::current()->Register("EndTrack", *this, [this](long sample) { End(sample); });
}

void RhythmGame::Update() {
    if (!_gameOver) {
        CheckIfSpawnNext();
        // Correct only raises the score; the win is noticed here, on the next Update.
        if (_score >= kWinScore) Win();
    }
    // Unscaled, so a changed time scale neither stretches nor stops the lead-in.
    const float real = (float)Engine::current().time.unscaledDeltaTime;
    if (_currentLeadInTime > 0) _currentLeadInTime = std::max(0.f, _currentLeadInTime - real);
    if (_timeLeftToPlay > 0) {
        _timeLeftToPlay -= real;
        if (_timeLeftToPlay <= 0) StartMusic();
    }
}

// With 0.5 s of lead-in left, nothing played yet and 44100 samples a second, this gives -22050.
// Without an audio source it climbs to 0 and stays there.
long RhythmGame::CurSampleTime() {
    const long played = _source ? clock_.sample(*_source) : 0;
    return played - (long)(_currentLeadInTime * (float)_sampleRate);
}

void RhythmGame::StartMusic() {
    // Awake and Update can both start the song; a second call must not restart it.
    if (musicStarted_) return;
    musicStarted_ = true;
    if (AudioSource* s = _source.get()) {
        s->Stop();
        // The countdown ends at or below 0: at -0.01 the song starts 0.01 s in, which keeps it
        // level with the lead-in clock.
        s->setTime(-_timeLeftToPlay);  // this frame's overshoot is already gone
        s->Play();
    }
    _timeLeftToPlay = 0;
}

// Takes at most one step per call, so several due at once are spread over the following frames.
// The last step brings no arrow, which is why End compares the score with the number of steps less
// one. Adding 1 to the index, rather than taking 1 from the size, keeps an empty list from
// wrapping round.
void RhythmGame::CheckIfSpawnNext() {
    if (_curSpawnEventIndex + 1 < _spawnEvents.size() &&
        _spawnEvents[_curSpawnEventIndex] < CurSampleTime() + _spawnSampleOffset) {
        ++_curSpawnEventIndex;
        SpawnArrow();
    }
}

// The arrow is given the step it was taken for, so that it rides the song's clock
// from the spawn point to the check point and lands on that step's sample.
void RhythmGame::SpawnArrow() {
    if (!_arrowPool) return;
    GameObject* g = _arrowPool->Get(at(_spawnPoint));
    if (!g) return;
    if (auto* arrow = g->GetComponent<RhythmArrow>()) {
        // The index has already moved on, so the step being spawned is the one before it. Calling
        // this with the index still at 0 would read outside the list.
        arrow->follow(*this, _spawnEvents[_curSpawnEventIndex - 1]);
        // The step is usually noticed a little late, so the arrow is moved at once from the spawn
        // point to where the song's clock says it should be.
        g->transform.setPosition(placeOnTheWay(_spawnEvents[_curSpawnEventIndex - 1], g->transform.position().z));
    }
}

// Works backwards from the check point: a step 22050 samples ahead at 44100 a second is 0.5 s
// away, so at speed 5 the arrow stands 2.5 units short. Once the step has passed, the distance
// turns negative and the arrow goes on beyond the point.
Vec3 RhythmGame::placeOnTheWay(long sample, float z) {
    const double ahead = _sampleRate > 0 ? (double)(sample - CurSampleTime()) / _sampleRate : 0;
    const Vec3 p = at(_checkPoint) - way_ * (float)(ahead * _arrowSpeed);
    return {p.x, p.y, z};
}

bool RhythmGame::giveBack(GameObject& arrow) { return _arrowPool && _arrowPool->Return(&arrow); }

void RhythmGame::say(const std::string& line) {
    if (_speechText) _speechText->text = line;
}

void RhythmGame::Correct() {
    ++_score;
    if (_scoreText) _scoreText->text = _scoreLine + std::to_string(_score);
    say(Engine::current().random.pick(_correctLines));
    if (_source && _cheer) _source->PlayOneShot(_cheer);
}

void RhythmGame::Wrong() {
    Log::info("WRONG");
    --_score;
    if (_scoreText) _scoreText->text = _scoreLine + std::to_string(_score);
    if (_source && _jeer) _source->PlayOneShot(_jeer);
    // A score of -10 still plays on; -11 loses. The losing line then takes the place of a random
    // one.
    if (_score < kLoseBelow) Lose();
    else say(Engine::current().random.pick(_wrongLines));
}

void RhythmGame::Win() {
    if (won_) return;  // the song's end confirms an early win; the door opens once
    won_ = true;
    setGameOver();
    say(_winLine);
    if (_door) _door->Open();
    if (_music) _music->mute = false;
}

void RhythmGame::Lose() {
    setGameOver();
    say(_loseLine);
}

void RhythmGame::NotEnough() {
    setGameOver();
    say(_notEnoughLine);
}

// The song's end. A dance already lost keeps its line; one already won is only
// confirmed.
void RhythmGame::End(long) {
    // After a win _gameOver is set too, so won_ is what tells it from a loss.
    if (_gameOver && !won_) return;
    if (_score < kWinScore) {
        NotEnough();
        return;
    }
    Win();
    if (_score == (int)_spawnEvents.size() - 1) danceMaster_ = true;
}

// Disabling the component ends the updates, but the "EndTrack" callback stays registered until
// OnDestroy, so End can still arrive afterwards. The player reappears where it was hidden, with
// its controller and movement enabled.
void RhythmGame::setGameOver() {
    _gameOver = true;
    if (_rhythmCheck) _rhythmCheck->setEnabled(false);
    if (_scoreText) _scoreText->setEnabled(false);
    if (_dancePlayer) _dancePlayer->gameObject->SetActive(false);
    if (GameObject* p = _player.get()) {
        p->SetActive(true);
        if (auto* c = p->GetComponent<PlayerController>()) c->setEnabled(true);
        if (auto* m = p->GetComponent<PlayerMovement>()) m->setEnabled(true);
    }
    setEnabled(false);
}

VX_COMPONENT(RhythmGame)

}  // namespace vx
