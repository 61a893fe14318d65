#pragma once
// Where a song is, as the listener hears it, in its own samples: the audio clock
// the dance is timed by, never frame time. It does not run backwards: when the song
// has played out it stays at the song's end.
#include <algorithm>

#include "engine/audio/audio_source.h"

namespace vx {

class SongClock {
public:
    long sample(const AudioSource& song) {
        if (song.isPlaying()) {
            started_ = true;
            latest_ = std::max(latest_, (long)song.heardTimeSamples());
        } else if (started_ && song.timeSamples() == 0 && song.clip) {
            latest_ = std::max(latest_, (long)song.clip->samples());  // played out: the voice went back to 0
        }
        return latest_;
    }
    bool started() const { return started_; }

private:
    long latest_ = 0;
    bool started_ = false;
};

}  // namespace vx
