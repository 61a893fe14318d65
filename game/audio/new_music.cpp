#include "game/audio/new_music.h"

#include "engine/audio/audio_source.h"
#include "engine/io/register.h"
#include "game/audio/music_manager.h"
#include "game/audio/music_playlist.h"

namespace vx {

namespace {
// The copy of `g` that an earlier visit kept across loads, if any.
GameObject* keptEarlier(const GameObject& g) {
    for (auto* o : Engine::current().allObjects())
        if (o != &g && o->persistent() && !o->destroyPending() && !o->transform.parent() && o->name == g.name)
            return o;
    return nullptr;
}
}  // namespace

void NewMusic::Start() {
    if (GameObject* mine = normal.get()) {
        // One kept copy for the whole run, however often the level is visited.
        if (GameObject* kept = keptEarlier(*mine)) {
            Object::Destroy(mine);
            normal = kept;
        } else {
            Object::DontDestroyOnLoad(mine);
        }
    }
    manager = GameObject::Find("MusicManager");
    playlist = GameObject::Find("MusicPlaylist");
    auto* source = manager ? manager->GetComponent<AudioSource>() : nullptr;
    auto* list = playlist ? playlist->GetComponent<MusicPlaylist>() : nullptr;
    if (!source || !list) {
        if (normal) normal->SetActive(true);
        return;
    }
    if (list->MusicList.empty()) list->MusicList.push_back(track);
    else list->MusicList[0] = track;
    // A clip swapped under the playing source would only stop it, and the playlist
    // would move on to its second track: the list starts over from the level's own.
    if (auto* player = manager->GetComponent<MusicManager>()) {
        player->ChangePlaylist(list);
    } else {
        source->clip = track;
        source->Play();
    }
}

VX_COMPONENT(NewMusic)

}  // namespace vx
