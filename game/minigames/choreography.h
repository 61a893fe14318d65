#pragma once
// A song's dance steps: named tracks of events, each at a sample of the song.
//
// The file sits beside the song ("Music/dance" and "Music/dance.choreo") and is
// written with it by tools/gen_audio, so the steps fall on the beats by
// construction. It is plain text, one statement a line, '#' to the end of a line
// is a comment:
//   rate 22050                 samples per second of the song
//   track Arrows 0 5088 10176  a track: its name, then its events' start samples
// Samples are whole numbers, not below 0 and in order within a track.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Choreography {
public:
    int sampleRate = 0;
    std::map<std::string, std::vector<long>> tracks;

    // The events of `name` in time order; none for a track the song does not have.
    const std::vector<long>& track(const std::string& name) const;
    bool empty() const { return tracks.empty(); }

    // `text` read as a choreography; an empty one, with one log line naming `name`
    // and the line at fault, when it is not one.
    static std::shared_ptr<Choreography> parse(const std::string& text, const std::string& name);
    // The choreography file of the song at `songPath` (".choreo" beside it). Never
    // null: a missing or unreadable file gives an empty choreography and one log line.
    static std::shared_ptr<Choreography> Load(const std::string& songPath);
    static constexpr const char* kExtension = ".choreo";
};

}  // namespace vx
