#include "game/levels/levels.h"

#include "engine/io/register.h"

namespace vx {

// A page number past the list (the designer's limit or a missing page) turns nothing.
void Levels::turn(int by) {
    const int to = Page + by;
    if (Page < 0 || to < 0 || (size_t)Page >= Pages.size() || (size_t)to >= Pages.size()) return;
    if (Pages[(size_t)Page]) Pages[(size_t)Page]->SetActive(false);
    Page = to;
    if (Pages[(size_t)Page]) Pages[(size_t)Page]->SetActive(true);
}

void Levels::Next() {
    if (Page != PageLimit) turn(1);
}

void Levels::Prev() {
    if (Page != 0) turn(-1);
}

VX_COMPONENT(Levels)

}  // namespace vx
