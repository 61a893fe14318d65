/*
 * Looks up two objects by name as it wakes and hands both to Destroy.
 */
#include "game/audio/delete_music.h"

#include "engine/io/register.h"

namespace vx {

void DeleteMusic::Awake() {
    music = GameObject::Find("MusicManager");
    snow = GameObject::Find("Snowfall");
    Object::Destroy(music.get());
    Object::Destroy(snow.get());
}

VX_COMPONENT(DeleteMusic)

}  // namespace vx
