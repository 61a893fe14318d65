#pragma once
// The claw: the player types a program on the terminal and pulls the lever; the
// claw fetches the character, brings it home and carries it over the grid under
// "field" as the program says, and can unlock the doors and let go.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/devices/claw_program.h"

namespace vx {

class Algorithm : public Component {
public:
    bool closeDoor = false;  // each run takes back what "unlockdoor" did
    bool reverse = false;    // after the program, the moves again backwards
    float secondsForOperation = 1;
    float timeScaleToClaw = 2;  // units a second on the flights
    Asset<AudioClip> ac_ClawOpen, ac_ClawMotorStart, ac_ClawMotor, ac_ClawMotorEnd, ac_ClawClose;
    Ref<InputField> programText;
    Ref<Text> logText;  // its parent is the error panel
    Ref<GameObject> fake;  // where the character hangs while held
    Ref<GameObject> claw;
    std::vector<Ref<GameObject>> unlockPointsWithDoor;
    std::vector<Asset<Sprite>> clawSprites;  // [0] open, [1] closed
    Vec2 cellSize{1, 1};
    std::vector<std::string> logs;  // 0..6 come from the language table, 7 stays

    // The program typed before a reload; for as long as the game runs, never saved.
    static inline std::string savedCode;

    bool done = true;  // no run in progress
    Vec2 clawCurrentPos{0, 0};
    std::vector<Vec2> field, fieldWithoutUnlockedPoints;

    template <class V> void fields(V& v) {
        v("closeDoor", closeDoor);
        v("reverse", reverse);
        v("secondsForOperation", secondsForOperation);
        v("timeScaleToClaw", timeScaleToClaw);
        v("ac_ClawOpen", ac_ClawOpen);
        v("ac_ClawMotorStart", ac_ClawMotorStart);
        v("ac_ClawMotor", ac_ClawMotor);
        v("ac_ClawMotorEnd", ac_ClawMotorEnd);
        v("ac_ClawClose", ac_ClawClose);
        v("programText", programText);
        v("logText", logText);
        v("fake", fake);
        v("claw", claw);
        v("unlockPointsWithDoor", unlockPointsWithDoor);
        v("clawSprites", clawSprites);
        v("cellSize", cellSize);
        v("logs", logs);
        v.method("Lever", &Algorithm::Lever);
        v.method("TermUse", &Algorithm::TermUse);
        v.method("TermUnUse", &Algorithm::TermUnUse);
        v.method("SaveCode", &Algorithm::SaveCode);
        v.method("HideError", &Algorithm::HideError);
    }

    void Start() override;
    void OnDestroy() override;
    // Parses the program and runs it; an idle claw only.
    void Lever();
    void TermUse();
    void TermUnUse();
    void SaveCode();
    // The error panel's dismiss control.
    void HideError();
    // One cell by (dx, dy) when the grid has it, with the step shown over
    // `secondsForOperation`; false when the claw stays.
    bool Move(int dx, int dy);

private:
    Seq DoOperations(std::vector<ClawOperation> ops);
    Seq FlyTo(Vec3 target);
    Seq MoveAnim(Vec2 from, Vec2 to);
    Seq PlayAndWait(Asset<AudioClip> clip);
    void PlayLooped(const Asset<AudioClip>& clip);
    void UnlockDoor();
    void Release();
    void SetPlayerFreeze(bool set);
    void SetDoors(bool open);
    void ShowClaw(int sprite);
    void LogError(const std::string& message);
    Vec3 cellPosition(Vec2 cell) const;

    Ref<AudioSource> source_;
    Ref<GameObject> player_, playerParent_;
    Ref<GameObject> lever_, terminal_;
    int leverListener_ = -1, useListener_ = -1, unUseListener_ = -1;
    RigidbodyConstraints2D startFreezes = RigidbodyConstraints2D::FreezeRotation;
    float playerGravScale = 1;
    Vec3 clawStartTranslation{0, 8, 0};
    Vec3 clawStartPos{0}, distClawPlayer{0};
    SeqHandle step_;
};

}  // namespace vx
