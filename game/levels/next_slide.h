#pragma once
// Debug slide viewer: steps through its words on a text.
#include "engine/core/engine.h"

namespace vx {

class AudioSource;
class Text;

class NextSlide : public Component {
public:
    std::vector<std::string> words;
    int current = -1;
    Ref<Text> txt;
    Ref<AudioSource> source;

    template <class V> void fields(V& v) {
        v("words", words);
        v("current", current);
        v("txt", txt);
        v("source", source);
        v.method("Next", &NextSlide::Next);
        v.method("Prev", &NextSlide::Prev);
    }

    void Start() override;
    void Next();
    void Prev();

private:
    void showCurrent();
};

}  // namespace vx
