/*
 * On start, puts a thank-you with the desktop's user name into the Text beside it, if any.
 */
#include "game/levels/username.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/levels/outside.h"

namespace vx {

void Username::Start() {
    if (auto* t = GetComponent<Text>()) t->text = "Thanks for playing," + outside::desktop().userName() + "!";
}

VX_COMPONENT(Username)

}  // namespace vx
