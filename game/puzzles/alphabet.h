#pragma once
// Letter slots and a wall of words: entering a word of the wall knocks it down;
// only the answer opens the door.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

struct AlphabetWord {
    std::string word;
    Ref<GameObject> gameObject;
    template <class V> void fields(V& v) {
        v("word", word);
        v("gameObject", gameObject);
    }
};

class Alphabet : public Component {
public:
    std::string current;

    void Start() override;
    void Check();

    template <class V> void fields(V& v) {
        v("List", List);
        v("correct", correct);
        v("texts", texts);
        v.method("Check", &Alphabet::Check);
    }

protected:
    std::vector<AlphabetWord> List;
    std::string correct;
    std::vector<Ref<Text>> texts;
    Ref<Door> door;
};

}  // namespace vx
