/*
 * Tints the optional fade image once, at start, with the saved second theme colour.
 */
#include "game/settings/intro_set.h"

#include "engine/io/register.h"
#include "engine/ui/image.h"
#include "game/settings/theme_colors.h"

namespace vx {

void IntroSet::Start() {
    if (fade) fade->color = Theme::saved("Col2");
}

VX_COMPONENT(IntroSet)

}  // namespace vx
