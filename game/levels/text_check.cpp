/*
 * Compares the object's own Text with Message on each physics step and loads lvlname at the first
 * exact match.
 */
#include "game/levels/text_check.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"

namespace vx {

void TextCheck::FixedUpdate() {
    auto* t = GetComponent<Text>();
    if (asked_ || !t || t->text != Message) return;
    asked_ = true;
    SceneManager::LoadScene(lvlname);
}

VX_COMPONENT(TextCheck)

}  // namespace vx
