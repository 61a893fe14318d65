/*
 * Runs one command per enabling: the caller sets Command and Force, enables the component and
 * waits until it disables itself. A jump ends inside OnEnable, a wait ends in its coroutine, and a
 * walk ends in Update through finish.
 */
#include "game/devices/executor.h"

#include "engine/audio/audio_source.h"
#include "engine/io/register.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/devices/command_line.h"
#include "game/player/legacy_character_2d.h"

namespace vx {

void Executor::OnEnable() {
    Used = false;
    Pos = Player ? Player->transform.position().x : 0;
    farthest_ = 0;
    stalled_ = 0;
    if (Command == CommandLine::Jump) {
        Jump();
        setEnabled(false);
    } else if (Command == CommandLine::Wait) {
        StartCoroutine(Wait());
    }
}

Seq Executor::Wait() {
    co_await wait(Force);
    setEnabled(false);
}

void Executor::Jump() {
    auto* character = Player ? Player->GetComponent<LegacyCharacter2D>() : nullptr;
    if (!character || !character->grounded()) return;
    if (auto* rb = character->body()) rb->AddForce({0, 650});
    if (auto* source = Player->GetComponent<AudioSource>())
        if (character->Jump) source->PlayOneShot(character->Jump, 1);
}

void Executor::Stop() {
    // A wait left running would later disable the component in the middle of the next command.
    StopAllCoroutines();
    setEnabled(false);
}

void Executor::finish() {
    if (Used) return;
    setEnabled(false);
    Used = true;
}

void Executor::Update() {
    if (!Player || (Command != CommandLine::Right && Command != CommandLine::Left)) return;
    const float dir = Command == CommandLine::Right ? 1.f : -1.f;
    Transform& t = Player->transform;
    // Distance in the walk's own direction: going left from x = 2 to x = -1 gives (-1 - 2) * -1 =
    // 3, which completes a Force of 3.
    const float made = (t.position().x - Pos) * dir;
    if (made >= (float)Force) return finish();
    // Ends rather than hangs the run when something stops the character.
    if (made > farthest_ + 0.001f) {
        // Only ground beyond the farthest point restarts the stall clock; regaining ground lost to
        // a push does not.
        farthest_ = made;
        stalled_ = 0;
    } else if ((stalled_ += Time::deltaTime()) >= kStallSeconds) {
        return finish();
    }
    t.setPosition(t.position() + Vec3(dir * kWalkSpeed * Time::deltaTime(), 0, 0));
}

VX_COMPONENT(Executor)

}  // namespace vx
