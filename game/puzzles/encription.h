#pragma once
// A word in a letter cipher keyed by a base word, laid out as a centred row of
// cells: each cell shows its cipher letter's number (A 1 ... Z 26) above a letter
// slot, and the row spells the plain word.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class LettersCheck;

class Encription : public Component {
public:
    std::vector<Ref<Text>> txts;  // the slots made, in order

    void Start() override;
    // Every letter one past a letter of the base word steps back; every other
    // letter steps forward (so Z becomes the character after it, numbered 27).
    std::string Encript(const std::string& word) const;
    // What a cell shows for a cipher character: its place after '@' (A is 1).
    static std::string number(char c) { return std::to_string((int)(unsigned char)c - 64); }

    template <class V> void fields(V& v) {
        v("baseWord", baseWord);
        v("words", words);
        v("lettersCheck", lettersCheck);
        v("comb", comb);
        v("distanceBetween", distanceBetween);
    }

protected:
    std::string baseWord = "VEXER";
    std::vector<std::string> words;
    Ref<LettersCheck> lettersCheck;
    Ref<GameObject> comb;  // one cell: its first text is the slot, its second the number
    float distanceBetween = 10;
};

}  // namespace vx
