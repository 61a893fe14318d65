/*
 * Reads the saved colour once, at start, and does nothing if no field is assigned.
 */
#include "game/settings/field_color.h"

#include "engine/io/register.h"
#include "engine/ui/input_field.h"
#include "game/settings/theme_colors.h"

namespace vx {

void FieldColor::Start() {
    if (!Field) return;
    Field->caretColor = Field->selectionColor = Theme::saved("Col1");
}

VX_COMPONENT(FieldColor)

}  // namespace vx
