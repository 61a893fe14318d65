/*
 * Loads a scene on trigger entry; the body's tag is checked too, so an untagged child collider of
 * a tagged object counts.
 */
#include "engine/physics2d/load_scene_on_trigger.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace vx {

void LoadSceneOnTrigger::OnTriggerEnter2D(Collider2D& other) {
    Rigidbody2D* rb = other.attachedRigidbody();
    if (tag.empty() || other.gameObject->CompareTag(tag) || (rb && rb->gameObject->CompareTag(tag)))
        SceneManager::LoadScene(scene);
}

VX_COMPONENT(LoadSceneOnTrigger)

}  // namespace vx
