#include "game/audio/music_playlist.h"

#include "engine/io/register.h"
#include "game/audio/music_manager.h"

namespace vx {

void MusicPlaylist::Awake() {
    // Without this, every reload of a level would keep one more copy of its playlist
    // and start its music over from the first track.
    for (auto* other : FindObjectsOfType<MusicPlaylist>())
        if (other != this && other->name() == name()) {
            Object::Destroy(gameObject);
            return;
        }
    MusicManager* player = MusicManager::current();
    if (ActivateOnAwake && player && !player->destroyPending()) player->ChangePlaylist(this);
}

void MusicPlaylist::Start() {
    Object::DontDestroyOnLoad(gameObject);
    for (auto* other : FindObjectsOfType<MusicPlaylist>())
        if (other != this && other->name() != name()) Object::Destroy(other->gameObject);
}

VX_COMPONENT(MusicPlaylist)

}  // namespace vx
