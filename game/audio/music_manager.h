#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/core/singleton.h"

namespace vx {

class MusicPlaylist;

// What happens after the last track. `Track` ends the music like `None`.
enum class RepeatMode { Playlist = 0, Track = 1, None = 2 };
inline std::vector<const char*> enumNames(RepeatMode) { return {"Playlist", "Track", "None"}; }

// The one music player: lives on the object "MusicManager" from the start-up scene on,
// plays the current playlist with a fade at each end of every track, and undoes the
// pitch, mute and spatial blend that levels put on its source after every scene load.
//
// The music is heard at `volume` × the saved "volume", so the settings slider reaches
// it and no fade undoes the player's choice.
class MusicManager : public Singleton<MusicManager> {
public:
    Ref<MusicPlaylist> Playlist;
    RepeatMode Repeat = RepeatMode::Playlist;
    float FadeDuration = 0;  // seconds; 0 or less: no fades
    bool PlayOnAwake = false;

    template <class V> void fields(V& v) {
        v("volume", volume);
        v("Playlist", Playlist);
        v("Repeat", Repeat);
        v("FadeDuration", FadeDuration);
        v("PlayOnAwake", PlayOnAwake);
        v.method("Play", &MusicManager::Play);
        v.method("Stop", &MusicManager::Stop);
        v.method("Next", &MusicManager::Next);
    }

    // Starts the playlist beside whatever already runs.
    void Play();
    // Ends every running sequence, then stops the music, fading it out when `fade`.
    void Stop(bool fade);
    // The running playlist sees the track end and moves on.
    void Next();
    // From the first track of `list`, after fading out whatever plays.
    void ChangePlaylist(MusicPlaylist* list);
    void PlaySong(Asset<AudioClip> song);

    // The music's own volume, before the saved "volume": writing sets it (the source
    // then plays at it × the saved volume); reading gives where the source is now in
    // the same unit (during a fade, the faded level), so outside fades it reads back
    // exactly what was written.
    float Volume() const;
    void Volume(float v);
    // The saved "volume" has just changed (the settings slider): heard at once, not
    // only from the next track's fade on.
    void followSavedVolume();

    void Awake() override;
    void OnDestroy() override;

private:
    float volume = 0;
    Ref<AudioSource> source;
    int _counter = 0;
    int sceneHook_ = 0;

    float fullVolume() const;
    void resetAfterLoad();
    Seq playlistSequence();
    Seq trackSequence(Asset<AudioClip> clip);
    Seq fadeInSequence();
    Seq fadeOutSequence();
    Seq stopWithFadeSequence();
    Seq changeSequence();
};

}  // namespace vx
