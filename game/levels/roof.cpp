/*
 * Settles the piece when it hits "barrier", or "celling" while below y = -3: it loses its tag and
 * its HitSound, and this component switches off.
 */
#include "game/levels/roof.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/audio/hit_sound.h"

namespace vx {

void Roof::OnCollisionEnter2D(const Collision2D& c) {
    const std::string& other = c.gameObject->name;
    if (other != "barrier" && !(other == "celling" && transform().position().y < -3)) return;
    gameObject->tag = "Untagged";
    if (auto* h = GetComponent<HitSound>()) Destroy(h);
    setEnabled(false);
}

VX_COMPONENT(Roof)

}  // namespace vx
