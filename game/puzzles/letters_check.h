#pragma once
// A row of letter slots compared with a word. The word is the designer's, or comes
// from a lock that makes one up (a cipher, a mask).
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

class LettersCheck : public Component {
public:
    std::string correct;
    std::vector<Ref<Text>> texts;
    std::string current;
    UEvent<> onSolved;  // after the door opens (a level that changed something outside puts it back)

    void Start() override;
    void Check();

    template <class V> void fields(V& v) {
        v("Randomize", Randomize);
        v("words", words);
        v("correct", correct);
        v("texts", texts);
        v("onSolved", onSolved);
        v.method("Check", &LettersCheck::Check);
    }

protected:
    bool Randomize = false;
    std::vector<std::string> words;
    Ref<Door> door;
};

}  // namespace vx
