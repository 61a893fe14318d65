/*
 * Runs a keyboard dance from the release of E on the mat to a verdict. Start silences the
 * "MusicManager" source; startDancing then locks the player and starts the timer, while Update
 * launches one arrow flow after another. Hits are scored in OnTriggerStay2D and stray presses in
 * Update, with InCol keeping the two apart: it is set while an arrow stands in the zone. Both the
 * timer and a score that falls too low lead to stop, which frees the player and removes the
 * component.
 */
#include "game/minigames/dance.h"

#include "engine/io/register.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "game/localization/language_font.h"
#include "game/localization/localization_manager.h"
#include "game/minigames/dance_arrow.h"
#include "game/player/legacy_character_2d.h"
#include "game/player/legacy_user_control_2d.h"
#include "game/puzzles/door.h"
#include "game/settings/prefs_x.h"

namespace vx {

namespace {
const char* kArrowName = "DanceArrow(Clone)";
const char* kUsedName = "UsedArrow";
// Both ends count: randomLine(4, 8) gives one of lvl_dance4 to lvl_dance8.
std::string randomLine(int from, int to) {
    return localized("lvl_dance" + std::to_string(Engine::current().random.rangeInclusive(from, to)));
}
void showChild(const GameObject& g, const char* name, bool on) {
    if (Transform* t = g.transform.Find(name)) t->gameObject->SetActive(on);
}
}  // namespace

void Dance::Start() {
    if (auto font = LanguageFont::standard())
        for (auto* t : {txt.get(), ScoreTxt.get()})
            if (t) t->font = font;
    if (GameObject* m = GameObject::Find("MusicManager")) music2_ = m->GetComponent<AudioSource>();
    if (AudioSource* m = music2_.get()) {
        m->Pause();
        m->mute = true;
    }
    if (music) music->setEnabled(false);
    say("lvl_dance1");
}

void Dance::say(const std::string& key) {
    if (txt) txt->text = localized(key);
}

void Dance::showScore() {
    if (ScoreTxt) ScoreTxt->text = localized("score_text") + std::to_string(Score);
}

void Dance::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject->CompareTag("Player")) return;
    InZone = true;
    say("lvl_dance3");
}

void Dance::OnCollisionExit2D(const Collision2D& c) {
    if (!c.gameObject->CompareTag("Player")) return;
    InZone = false;
    say("lvl_dance1");
}

void Dance::Update() {
    const auto& in = input();
    // Nothing here clears Used, so one component gives one dance.
    if (InZone && !Used && in.GetKeyUp(Key::E)) startDancing();
    // Arrows come only once the dance has begun, one flow at a time.
    if (Used && flowing_ && !Flow) StartCoroutine(flowSequence());
    // While an arrow is in the zone its trigger handler judges the keys, so a press then costs
    // nothing.
    if (!Used || InCol) return;
    for (Key k : Keys)
        if (in.GetKeyDown(k)) {
            miss();
            // Several keys pressed in one frame cost one point, not one each.
            break;
        }
}

// Ten misses without a hit take the score from 0 to -10 and end the dance at once; after three
// hits it takes thirteen.
void Dance::miss() {
    if (txt) txt->text = randomLine(9, 13);
    --Score;
    showScore();
    if (Score <= kStopScore) stop();
}

Seq Dance::flowSequence() {
    // Raised before the wait, or Update would start another flow on the next frame.
    Flow = true;
    if (arrow)
        if (GameObject* g = Engine::current().instantiate(*arrow))
            if (auto* a = g->GetComponent<DanceArrow>()) a->origin = transform().position();
    static constexpr double beats[] = {4 * kBeat, 2 * kBeat, kBeat};
    // The index is 0, 1 or 2, so the next arrow may follow after about 1.85, 0.92 or 0.46 seconds.
    co_await wait(beats[Engine::current().random.rangeExclusive(0, 3)]);
    Flow = false;
}

Seq Dance::timerSequence() {
    co_await wait(kDanceSeconds);
    flowing_ = false;
    // Arrows already under way can still score, so the verdict waits until the last object tagged
    // "Stuff" is gone.
    co_await waitUntil([] { return GameObject::FindGameObjectsWithTag("Stuff").empty(); });
    co_await wait(kOutroSeconds);
    stop();
}

void Dance::OnTriggerStay2D(Collider2D& other) {
    GameObject& g = *other.gameObject;
    if (g.name != kArrowName) return;
    InCol = true;
    auto* a = g.GetComponent<DanceArrow>();
    if (!Used || !a) return;
    const auto& in = input();
    // An arrow of kind 2 accepts Keys[2] or Keys[6]; a key list too short for one of them just
    // drops that choice.
    const size_t main = (size_t)a->Num, alternative = main + 4;
    const bool held = (main < Keys.size() && in.GetKey(Keys[main])) || (alternative < Keys.size() && in.GetKey(Keys[alternative]));
    if (!held) return;
    if (txt) txt->text = randomLine(4, 8);
    ++Score;
    showScore();
    if (auto* r = g.GetComponent<SpriteRenderer>(); r && main < ArrowsGood.size()) r->sprite = ArrowsGood[main];
    // The new name makes the next stay call return early, so an arrow scores once, and tells the
    // exit handler it was hit.
    g.name = kUsedName;
}

void Dance::OnTriggerExit2D(Collider2D& other) {
    GameObject& g = *other.gameObject;
    if (g.name == kUsedName) {
        InCol = false;
    } else if (g.name == kArrowName) {
        // An arrow that leaves unhit changes the text and its own look, but not the score.
        if (txt) txt->text = randomLine(9, 13);
        if (auto* r = g.GetComponent<SpriteRenderer>(); r && ArrowBad) r->sprite = ArrowBad;
        InCol = false;
    }
}

void Dance::startDancing() {
    Used = true;
    flowing_ = true;
    StartCoroutine(timerSequence());
    if (music) music->setEnabled(true);
    showChild(*gameObject, "Grid", true);
    setPlayerDancing(true);
}

void Dance::setPlayerDancing(bool on) {
    if (GameObject* p = player.get()) {
        if (auto* c = p->GetComponent<LegacyUserControl2D>()) c->setEnabled(!on);
        if (auto* c = p->GetComponent<LegacyCharacter2D>()) c->setEnabled(!on);
        // Ending the dance restores FreezeRotation alone, so the body can move again but not tip
        // over.
        if (auto* body = p->GetComponent<Rigidbody2D>())
            body->setConstraints(on ? RigidbodyConstraints2D::FreezeAll : RigidbodyConstraints2D::FreezeRotation);
        if (auto* box = p->GetComponent<BoxCollider2D>()) box->setEnabled(!on);
        if (auto* circle = p->GetComponent<CircleCollider2D>()) circle->setEnabled(!on);
        if (auto* anim = p->GetComponent<Animator>()) anim->SetBool("Dance", on);
    }
    if (Camera* cam = Camera::main()) {
        if (auto* anim = cam->GetComponent<Animator>()) anim->setEnabled(on);
        // The effect also depends on the ImgFx setting; ending the dance turns it off either way.
        if (auto* fx = cam->GetComponent<FisheyeEffect>()) fx->setEnabled(on && PlayerPrefsX::GetBool("ImgFx"));
    }
    if (auto* anim = GetComponent<Animator>()) anim->setEnabled(on);
}

// The dance's end: its verdict, and the player free again.
void Dance::stop() {
    // The timer and a miss can both lead here; a second call must not give another verdict.
    if (destroyPending()) return;
    if (Score >= kDoorScore) {
        if (door) door->Open();
        say("lvl_dance14");
        // The DANCE_MASTER report (Score >= kMasterScore) lands with the achievements.
    } else {
        say("lvl_dance15");
    }
    // Comes after the branch above so that its line replaces lvl_dance15 when the score has hit
    // the floor.
    if (Score <= kStopScore) say("lvl_dance16");
    if (music) music->setEnabled(false);
    setPlayerDancing(false);
    showChild(*gameObject, "Grid", false);
    if (AudioSource* m = music2_.get()) m->mute = false;  // still paused
    Object::Destroy(this);
}

VX_COMPONENT(Dance)

}  // namespace vx
