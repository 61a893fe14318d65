/*
 * Turns a song's step file into named lists of sample positions. Load reads the text and hands it
 * to parse, which takes it line by line and gives up at the first fault. Callers get an object in
 * either case, so a song without usable steps simply has no tracks.
 */
#include "game/minigames/choreography.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace vx {

const std::vector<long>& Choreography::track(const std::string& name) const {
    // Static, so the reference returned for an unknown track stays valid after the call.
    static const std::vector<long> none;
    auto it = tracks.find(name);
    return it == tracks.end() ? none : it->second;
}

std::shared_ptr<Choreography> Choreography::parse(const std::string& text, const std::string& name) {
    auto c = std::make_shared<Choreography>();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Returns a fresh object, so tracks read before the fault are dropped with the half-filled
    // one.
    auto refuse = [&](const std::string& why) {
        Log::warning("choreography " + name + ", line " + std::to_string(number) + ": " + why + "; the song has no steps");
        return std::make_shared<Choreography>();
    };
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "rate") {
            long rate = 0;
            // The last test looks for a leftover word: "rate 22050 48000" is refused.
            if (!(words >> rate) || rate <= 0 || rate > 384000 || (words >> word)) return refuse("\"rate\" takes one positive whole number");
            c->sampleRate = (int)rate;
        } else if (word == "track") {
            std::string track;
            if (!(words >> track)) return refuse("a track needs a name");
            // Must come before the lookup below, which creates the track. A track without events
            // is accepted and stays empty.
            if (c->tracks.count(track)) return refuse("the track \"" + track + "\" is given twice");
            auto& events = c->tracks[track];
            while (words >> word) {
                // Digits only: no sign, no fraction, no exponent, and nothing past a long.
                if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 15)
                    return refuse("\"" + word + "\" is not a sample position");
                const long at = std::stol(word);
                // Equal neighbours pass: "0 5088 5088" is accepted, "0 5088 100" is not.
                if (!events.empty() && at < events.back()) return refuse("the events of \"" + track + "\" are out of order");
                events.push_back(at);
            }
        } else {
            return refuse("unknown statement \"" + word + "\"");
        }
    }
    // Checked only at the end, since the rate may follow the tracks. A file with neither is valid
    // and empty.
    if (c->sampleRate == 0 && !c->tracks.empty()) {
        number = 0;
        return refuse("no \"rate\" line");
    }
    return c;
}

std::shared_ptr<Choreography> Choreography::Load(const std::string& songPath) {
    const std::string path = songPath + kExtension;
    if (auto text = Resources::readText(path)) return parse(*text, path);
    Log::warning("no choreography " + path + "; the song has no steps");
    return std::make_shared<Choreography>();
}

}  // namespace vx
