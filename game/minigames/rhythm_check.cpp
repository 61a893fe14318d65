/*
 * Judges direction presses against the arrows now inside the zone. Entering arrows join the end of
 * _currentArrows, and an arrow is taken out when it is hit, marked wrong or leaves, so it gets one
 * verdict per pass. Update drops dead references and turns input into a call to CheckIfCorrect.
 */
#include "game/minigames/rhythm_check.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/minigames/rhythm_arrow.h"
#include "game/touch/interact_button.h"

namespace vx {

void RhythmCheck::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Stuff")) return;
    if (auto* a = other.gameObject->GetComponent<RhythmArrow>()) _currentArrows.push_back(a);
}

// An arrow that leaves unjudged is a miss.
void RhythmCheck::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Stuff")) return;
    auto* a = other.gameObject->GetComponent<RhythmArrow>();
    auto it = std::find(_currentArrows.begin(), _currentArrows.end(), a);
    // An arrow judged earlier is no longer in the list, so its exit is not counted as a miss.
    if (!a || it == _currentArrows.end()) return;
    _currentArrows.erase(it);
    a->Wrong();
}

void RhythmCheck::Update() {
    std::erase_if(_currentArrows, [](const Ref<RhythmArrow>& a) { return !a; });
    if (_currentArrows.empty()) return;
    const auto& in = input();
    // One direction is judged per frame; with several pressed together, up wins, then down, left
    // and right.
    if (in.GetKeyDown(Key::W) || in.GetKeyDown(Key::UpArrow) || InteractButton::SimulateUp()) CheckIfCorrect(Arrow::Up);
    else if (in.GetKeyDown(Key::S) || in.GetKeyDown(Key::DownArrow) || InteractButton::SimulateDown()) CheckIfCorrect(Arrow::Down);
    else if (in.GetKeyDown(Key::A) || in.GetKeyDown(Key::LeftArrow) || InteractButton::SimulateLeft()) CheckIfCorrect(Arrow::Left);
    else if (in.GetKeyDown(Key::D) || in.GetKeyDown(Key::RightArrow) || InteractButton::SimulateRight()) CheckIfCorrect(Arrow::Right);
}

void RhythmCheck::CheckIfCorrect(Arrow type) {
    std::erase_if(_currentArrows, [](const Ref<RhythmArrow>& a) { return !a; });
    if (_currentArrows.empty()) return;
    for (auto it = _currentArrows.rbegin(); it != _currentArrows.rend(); ++it)
        if ((*it)->type == type) {
            RhythmArrow* hit = it->get();
            // A reverse iterator's base lies one element further on. For a hit at index 1,
            // it.base() is index 2 and std::next(it).base() is index 1, the one to erase.
            _currentArrows.erase(std::next(it).base());
            hit->Correct();
            return;
        }
    RhythmArrow* newest = _currentArrows.back().get();
    _currentArrows.pop_back();
    newest->Wrong();
}

VX_COMPONENT(RhythmCheck)

}  // namespace vx
