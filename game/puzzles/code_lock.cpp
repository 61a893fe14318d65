/*
 * Helpers that find and open a door, read and write slots, and draw numbers for the puzzle locks.
 * Absent objects are skipped or read as empty text, and the random draws go through the engine's
 * generator.
 */
#include "game/puzzles/code_lock.h"

#include "engine/physics2d/rigidbody2d.h"
#include "game/puzzles/door.h"

namespace vx::lock {

Door* doorByName() {
    GameObject* g = GameObject::Find("door");
    return g ? g->GetComponent<Door>() : nullptr;
}

Door* sceneDoor() {
    // With no door or several, the choice falls back to the object's name.
    auto all = FindObjectsOfType<Door>();
    return all.size() == 1 ? all[0] : doorByName();
}

void open(Door* door, bool sound) {
    if (!door) return;
    if (sound) door->SFX = true;
    door->Open();
}

std::string joined(const std::vector<Ref<Text>>& slots, const std::string& between) {
    std::string out;
    // Cleared once a slot is written, so a missing slot adds no separator: "1", missing, "3"
    // joined with " " gives "1 3".
    bool first = true;
    for (auto& s : slots) {
        if (!s) continue;
        if (!first) out += between;
        out += s->text;
        first = false;
    }
    return out;
}

std::string textOf(const GameObject* g) {
    if (!g) return "";
    auto* t = g->GetComponentInChildren<Text>(true);
    return t ? t->text : "";
}

bool writeAt(std::string& entry, int index, const std::string& symbol) {
    if (index < 0 || (size_t)index >= entry.size() || symbol.size() != 1) return false;
    entry[(size_t)index] = symbol[0];
    return true;
}

int draw(int lo, int hi) { return Engine::current().random.rangeInclusive(lo, hi); }

int drawUnlike(int lo, int hi, int previous) {
    // Starting at the excluded value forces at least one draw.
    int d = previous;
    while (d == previous) d = draw(lo, hi);
    return d;
}

// In C++ % keeps the dividend's sign, hence the added n: i 0, by -1, n 26 gives -1, then 25.
int step(int i, int by, int n) { return n <= 0 ? 0 : ((i + by) % n + n) % n; }

void dropSlots(const std::vector<Ref<Text>>& slots) {
    for (auto& s : slots) {
        if (!s) continue;
        if (auto* body = s->gameObject->GetComponentInParent<Rigidbody2D>()) {
            body->setBodyType(RigidbodyType2D::Dynamic);
            body->setMass(15);
        }
    }
}

}  // namespace vx::lock
