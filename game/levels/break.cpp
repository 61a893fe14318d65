#include "game/levels/break.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"

namespace vx {

// At start, not creation: the door sets its own first state when it is created.
void Break::Start() {
    if (door) door->Open();
    if (_text) _text->text = "[(-_-)]Zzz";
}

VX_COMPONENT(Break)

}  // namespace vx
