#include "game/levels/jump_on_num.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void JumpOnNum::OnCollisionEnter2D(const Collision2D& c) {
    if (Used || !c.gameObject->CompareTag("Player")) return;
    // The dial digit is reached by name: it belongs to the dial locks.
    Component* digit = gameObject->GetComponent("ClickComb");
    if (!digit || !digit->type()->call(digit, "Inc", {})) Log::warning("JumpOnNum: no ClickComb digit on " + name());
    Used = true;
    Invoke([this] { Used = false; }, 0.1f);
}

VX_COMPONENT(JumpOnNum)

}  // namespace vx
