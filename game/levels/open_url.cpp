/*
 * Hands the link's name to outside::openLink, which finds the address.
 */
#include "game/levels/open_url.h"

#include "engine/io/register.h"
#include "game/levels/outside.h"

namespace vx {

void OpenURL::Load() { outside::openLink(link); }

VX_COMPONENT(OpenURL)

}  // namespace vx
