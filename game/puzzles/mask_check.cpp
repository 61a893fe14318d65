/*
 * Makes up a word of six random capitals and hands it to the scene's LettersCheck, which does the
 * comparing. Letter k and hole k go to the same grid point, so hole order is spelling order.
 * Everything happens in Start, after which the component disables itself.
 */
#include "game/puzzles/mask_check.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/letters_check.h"

namespace vx {
namespace {
// An interface element moves by its anchored position; anything else moves in local space and
// keeps its z.
void place(const Ref<GameObject>& g, Vec2 at) {
    if (!g) return;
    if (auto* rect = g->GetComponent<RectTransform>()) rect->setAnchoredPosition(at);
    else g->transform.localPosition = Vec3(at, g->transform.localPosition.z);
}
}  // namespace

void MaskCheck::Start() {
    correct.clear();
    for (int k = 0; k < kLetters; ++k) correct += (char)('A' + lock::draw(0, 25));
    Main = FindObjectOfType<LettersCheck>();
    if (Main) Main->correct = correct;
    positions.clear();
    while (positions.size() < (size_t)kLetters) {
        // Draws of 3 and 5 give (90, -150); both axes start one pitch away from the origin.
        r = {kPitch * (float)lock::draw(1, kGrid), -kPitch * (float)lock::draw(1, kGrid)};
        // A point already taken is drawn again, so the six positions are distinct; the grid's 64
        // points leave ample room.
        if (std::find(positions.begin(), positions.end(), r) == positions.end()) positions.push_back(r);
    }
    if (objs.size() < (size_t)kLetters || objsint.size() < (size_t)kLetters)
        Log::warning(gameObject->name + ": MaskCheck needs six letters and six holes");
    for (size_t k = 0; k < (size_t)kLetters; ++k) {
        // Each list is checked by itself, so a short one still gets its existing entries placed.
        if (k < objs.size()) {
            place(objs[k], positions[k]);
            if (objs[k])
                if (auto* t = objs[k]->GetComponentInChildren<Text>(true)) t->text = std::string(1, correct[k]);
        }
        if (k < objsint.size()) place(objsint[k], positions[k]);
    }
    for (size_t k = 0; k < 2 && k < Kids.size(); ++k)
        if (Kids[k]) Kids[k]->SetActive(false);
    setEnabled(false);
}

VX_COMPONENT(MaskCheck)

}  // namespace vx
