/*
 * Runs a typed claw program as a coroutine. Start records the home position, the grid cells and
 * the player's physics values, and listens to the lever and the terminal. Lever parses the text
 * and either shows the error or starts DoOperations, which freezes the player, fetches them, flies
 * home and works through the statements. For a move, clawMove checks and updates the grid position
 * first, and MoveAnim then shows the step. `done` keeps runs apart.
 */
#include "game/devices/algorithm.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/render/animator.h"
#include "game/core/ui_manager.h"
#include "game/devices/claw_move.h"
#include "game/devices/lever_script_executing.h"
#include "game/devices/tv.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"
#include "game/player/player_animator.h"
#include "game/player/player_controller.h"
#include "game/puzzles/door.h"

namespace vx {

void Algorithm::Start() {
    StopAllCoroutines();
    source_ = GetComponent<AudioSource>();
    if (GameObject* t = GameObject::Find("terminal"))
        if (auto* tv = t->GetComponent<TV>()) {
            terminal_ = t;
            useListener_ = tv->OnActive.AddListener([this] { TermUse(); });
            unUseListener_ = tv->OnDisactive.AddListener([this] { TermUnUse(); });
        }
    player_ = GameObject::FindWithTag("Player");
    if (player_)
        if (auto* rb = player_->GetComponent<Rigidbody2D>()) {
            startFreezes = rb->constraints();
            playerGravScale = rb->gravityScale();
        }
    if (fake) fake->SetActive(false);
    ShowClaw(0);
    if (claw) {
        clawStartPos = claw->transform.position();
        // The offset from the held character to the claw: with the claw at (0, 5) and `fake` at
        // (0, 4) it is (0, 1), so a player at (3, 0) is fetched from (3, 1).
        if (fake) distClawPlayer = clawStartPos - fake->transform.position();
        // Only the claw object is shifted; clawStartPos was read first and stays the unshifted
        // home, which is also cell (0, 0).
        claw->transform.setPosition(clawStartPos + clawStartTranslation);
    }
    if (GameObject* f = GameObject::Find("field")) {
        for (GameObject* cell : f->transform.children()) {
            // An inactive cell is entered as the origin, where each run starts, so it adds no
            // other place to go.
            const Vec2 at = cell->activeSelf() ? Vec2(cell->transform.localPosition) : Vec2(0);
            field.push_back(at);
            fieldWithoutUnlockedPoints.push_back(at);
        }
        f->SetActive(false);
    }
    if (programText) programText->SetTextWithoutNotify(savedCode);
    if (GameObject* l = GameObject::Find("lever"))
        if (auto* lever = l->GetComponent<LeverScriptExecuting>()) {
            lever_ = l;
            leverListener_ = lever->OnActive.AddListener([this] { Lever(); });
        }
    if (logs.size() < 8) logs.resize(8);
    for (int k = 0; k < 7; ++k) logs[(size_t)k] = localized("lvl_algoritm_error" + std::to_string(k));
    if (logText) LanguageFont::apply(*logText);
}

// Removes the listeners Start added, since their lambdas hold this component; a lever or terminal
// that was not found is skipped.
void Algorithm::OnDestroy() {
    if (lever_)
        if (auto* lever = lever_->GetComponent<LeverScriptExecuting>()) lever->OnActive.listeners.remove(leverListener_);
    if (terminal_)
        if (auto* tv = terminal_->GetComponent<TV>()) {
            tv->OnActive.listeners.remove(useListener_);
            tv->OnDisactive.listeners.remove(unUseListener_);
        }
}

void Algorithm::Lever() {
    if (!done) return;
    const ClawProgram program = ClawProgram::parse(programText ? programText->text() : "");
    Log::info("GetOperations. Operations count=" + std::to_string(program.operations.size()));
    if (program.error >= 0) {
        LogError(program.message(logs));
        return;
    }
    HideError();
    // Cleared before the coroutine starts, so a second pull during the run is turned away at the
    // top. The operations are passed by value because `program` ends with this method.
    done = false;
    StartCoroutine(DoOperations(program.operations));
}

// Letters typed into the program must not act as game keys, so the flag stays off until TermUnUse.
void Algorithm::TermUse() { UIManager::UIKeyboardEnabled = false; }
void Algorithm::TermUnUse() { UIManager::UIKeyboardEnabled = true; }

void Algorithm::SaveCode() {
    if (programText) savedCode = programText->text();
}

void Algorithm::HideError() {
    if (logText && logText->transform().parent()) logText->transform().parent()->gameObject->SetActive(false);
}

void Algorithm::LogError(const std::string& message) {
    if (!logText) return;
    logText->text = message;
    if (Transform* panel = logText->transform().parent()) panel->gameObject->SetActive(true);
}

// With home at (4, 6) and a cellSize of (2, 1.5), cell (1, -2) lies at (6, 3).
Vec3 Algorithm::cellPosition(Vec2 cell) const {
    return {clawStartPos.x + cellSize.x * cell.x, clawStartPos.y + cellSize.y * cell.y, clawStartPos.z};
}

bool Algorithm::Move(int dx, int dy) {
    const Vec2 from = clawCurrentPos;
    if (!clawMove(field, clawCurrentPos, dx, dy)) return false;
    // The previous step's animation may still have a frame to go; left running, it would pull the
    // claw back to its own end point.
    StopCoroutine(step_);
    step_ = StartCoroutine(MoveAnim(from, clawCurrentPos));
    return true;
}

// A zero duration arrives at once: no division by it.
Seq Algorithm::MoveAnim(Vec2 from, Vec2 to) {
    const Vec3 a = cellPosition(from), b = cellPosition(to);
    for (float s = 0; s < 1 && secondsForOperation > 0;) {
        co_await nextFrame();
        s += Time::deltaTime() / secondsForOperation;
        if (claw) claw->transform.setPosition(a + (b - a) * std::min(s, 1.f));
    }
    if (claw) claw->transform.setPosition(b);
}

// A second run without a release finds the character already under the claw: a
// flight of no length arrives at once rather than dividing by it.
Seq Algorithm::FlyTo(Vec3 target) {
    if (!claw) co_return;
    const Vec3 c = claw->transform.position();
    const float d = glm::length(target - c);
    for (float t = 0; t < 1 && d > 1e-4f && timeScaleToClaw > 0;) {
        co_await nextFrame();
        // The share of the way covered in this frame: over 8 units at a timeScaleToClaw of 2, a
        // frame of 0.1 s adds 0.025, so the flight takes 4 s.
        t += Time::deltaTime() / d * timeScaleToClaw;
        if (claw) claw->transform.setPosition(c + (target - c) * std::min(t, 1.f));
    }
    if (claw) claw->transform.setPosition(target);
}

Seq Algorithm::PlayAndWait(Asset<AudioClip> clip) {
    if (!source_) co_return;
    source_->clip = clip;
    // PlayLooped leaves this set, and a looping clip would keep the wait below from ending.
    source_->loop = false;
    source_->Play();
    co_await waitWhile([this] { return source_ && source_->isPlaying(); });
}

void Algorithm::PlayLooped(const Asset<AudioClip>& clip) {
    if (!source_) return;
    source_->clip = clip;
    source_->loop = true;
    source_->Play();
}

Seq Algorithm::DoOperations(std::vector<ClawOperation> ops) {
    SetPlayerFreeze(true);
    // The flight home below ends at clawStartPos, so the grid position starts again from cell (0,
    // 0).
    clawCurrentPos = {0, 0};
    const Vec3 target = (player_ ? player_->transform.position() : Vec3(0)) + distClawPlayer;
    co_await PlayAndWait(ac_ClawMotorStart);
    PlayLooped(ac_ClawMotor);
    co_await FlyTo(target);
    co_await PlayAndWait(ac_ClawMotorEnd);
    ShowClaw(1);
    if (player_ && claw) {
        playerParent_ = player_->transform.parent() ? player_->transform.parent()->gameObject : nullptr;
        player_->transform.SetParent(claw.get());
    }
    co_await PlayAndWait(ac_ClawClose);
    co_await PlayAndWait(ac_ClawMotorStart);
    PlayLooped(ac_ClawMotor);
    co_await FlyTo(clawStartPos);

    // Matched by index with ClawProgram::kKeywords, so both must keep the same order; a name that
    // is not found gives no movement.
    static constexpr IVec2 kWay[6] = {{0, 0}, {0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    auto way = [](const std::string& name) {
        for (int i = 0; i < 6; ++i)
            if (name == ClawProgram::kKeywords[i]) return kWay[i];
        return IVec2(0);
    };
    for (ClawOperation& op : ops) {
        if (op.name == "unlockdoor") {
            UnlockDoor();
            co_await wait(secondsForOperation);
        } else if (op.name == "release") {
            co_await PlayAndWait(ac_ClawMotorEnd);
            Release();
            co_await PlayAndWait(ac_ClawOpen);
            co_await PlayAndWait(ac_ClawMotorStart);
            PlayLooped(ac_ClawMotor);
        } else {
            const IVec2 w = way(op.name);
            // A blocked step ends the statement; its count then says how many were made.
            for (int j = 0; j < op.parameters[0]; ++j) {
                // If the third of five steps is blocked, j is 2 and the count becomes 2: the wait
                // below still runs, the loop ends, and the reverse pass takes two steps back, not
                // five.
                if (!Move(w.x, w.y)) op.parameters[0] = j;
                co_await wait(secondsForOperation);
            }
        }
    }
    if (reverse) {
        // Steps of (1, 0) twice and then (0, 1) once are played back as (0, -1) once and then (-1,
        // 0) twice.
        std::reverse(ops.begin(), ops.end());
        for (const ClawOperation& op : ops) {
            const IVec2 w = way(op.name);
            if (w == IVec2(0)) continue;
            for (int j = 0; j < op.parameters[0]; ++j) {
                Move(-w.x, -w.y);
                co_await wait(secondsForOperation);
            }
        }
        Release();
    }
    co_await PlayAndWait(ac_ClawMotorEnd);
    done = true;
    if (source_) source_->Stop();
    if (closeDoor) {
        // Drops the cells UnlockDoor added, so the next run has to unlock again to reach them.
        field = fieldWithoutUnlockedPoints;
        SetDoors(false);
    }
}

void Algorithm::UnlockDoor() {
    // Starting from the base list keeps a second unlock from adding the same points twice.
    field = fieldWithoutUnlockedPoints;
    for (const Ref<GameObject>& p : unlockPointsWithDoor)
        if (p) field.push_back(Vec2(p->transform.localPosition));
    SetDoors(true);
}

void Algorithm::SetDoors(bool open) {
    for (const char* name : {"door2", "mainDoor"})
        if (GameObject* g = GameObject::Find(name))
            if (auto* door = g->GetComponent<Door>()) open ? door->Open() : door->Close();
}

// The character goes back under whatever held it before the claw did.
void Algorithm::Release() {
    SetPlayerFreeze(false);
    if (player_) player_->transform.SetParent(playerParent_.get());
    ShowClaw(0);
}

// Holding turns off control, animation and physics movement together, since any of them could work
// against the claw that carries the player. Clearing restores the constraints and gravity read in
// Start, not at the moment of the freeze, so freezing twice in a row does not lose them.
void Algorithm::SetPlayerFreeze(bool set) {
    if (!player_) return;
    if (auto* pc = player_->GetComponent<PlayerController>()) pc->freeze = set;
    if (auto* pa = player_->GetComponent<PlayerAnimator>()) pa->setEnabled(!set);
    auto* anim = player_->GetComponent<Animator>();
    if (anim) anim->setEnabled(!set);
    auto* rb = player_->GetComponent<Rigidbody2D>();
    if (rb) rb->setConstraints(set ? RigidbodyConstraints2D::FreezeAll : startFreezes);
    if (!set) {
        if (rb) rb->setGravityScale(playerGravScale);
        return;
    }
    if (anim) {
        anim->SetBool("Ground", true);
        anim->SetFloat("Speed", 0);
    }
    if (rb) rb->setGravityScale(0);
}

void Algorithm::ShowClaw(int sprite) {
    // An index past clawSprites leaves the sprite as it was; so does a negative one, which the
    // cast turns into a huge number.
    if (!claw || (size_t)sprite >= clawSprites.size()) return;
    if (auto* r = claw->GetComponent<SpriteRenderer>()) r->sprite = clawSprites[(size_t)sprite];
}

VX_COMPONENT(Algorithm)

}  // namespace vx
