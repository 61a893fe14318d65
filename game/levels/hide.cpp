#include "game/levels/hide.h"

#include "engine/io/register.h"

namespace vx {

// Going to the background and coming back both count: the trick works once.
void Hide::OnApplicationPause(bool) {
    if (door) door->Open();
    for (auto& g : pl)
        if (g) g->SetActive(false);
    if (Text) Object::Destroy(Text.get());
    setEnabled(false);
}

VX_COMPONENT(Hide)

}  // namespace vx
