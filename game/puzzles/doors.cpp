/*
 * Deals shuffled digits and sprites to doors and tables, then builds and shows a random code. Each
 * entered door adds its digit through Add, which opens the exit door once the code has been typed.
 */
#include "game/puzzles/doors.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/puzzles/door.h"
#include "game/puzzles/doors_helper.h"

namespace vx {

void Doors::Start() {
    door = GameObject::Find("door");
    count = 0;
    if (sprites.size() != doors.size() || sprites.size() != tables.size())
        Log::warning(name() + ": Doors has " + std::to_string(sprites.size()) + " sprites for " +
                     std::to_string(doors.size()) + " doors and " + std::to_string(tables.size()) +
                     " tables; only as many as all three have are dealt");
    const size_t dealt = std::min({sprites.size(), doors.size(), tables.size()});
    auto& random = Engine::current().random;
    // Cards are taken from a copy, so the configured list stays whole and no entry is dealt twice.
    std::vector<DoorsSprite> deck = sprites;
    while (!deck.empty() && (size_t)count < dealt) {
        k = random.rangeExclusive(0, (int)deck.size());
        // An empty door or table still uses up its card, which keeps the two lists aligned.
        if (doors[count]) doors[count]->number = deck[k].number;
        if (tables[count]) tables[count]->sprite = deck[k].sprite;
        deck.erase(deck.begin() + k);
        ++count;
    }
    for (int i = 0; i < kCodeLength; ++i) code += std::to_string(random.rangeInclusive(0, 3));
    if (text) text->text = code;
}

void Doors::Add(std::string number) {
    decode += number;
    // The code may sit anywhere in the entry, so wrong digits need no reset: code 01230 is found
    // in 301230.
    if (decode.find(code) == std::string::npos || !door) return;
    if (auto* d = door->GetComponent<Door>()) {
        d->SFX = true;
        d->Open();
    }
}

void Doors::DisableTables() {
    for (auto& t : tables)
        if (t) t->gameObject->SetActive(false);
}

VX_COMPONENT(Doors)

}  // namespace vx
