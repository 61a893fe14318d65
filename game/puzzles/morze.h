#pragma once
// Three letters shown as their signs from a table the level displays; the player
// spells the letters into an entry that starts as "000".
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

class Morze : public Component {
public:
    static constexpr int kLetters = 3;
    std::string _word, current = "000";

    void Start() override;
    // `f`: the slot that changed, counted from 0.
    void Check(int f);

    template <class V> void fields(V& v) {
        v("_letters", _letters);
        v("_values", _values);
        v("_text", _text);
        v("buttons", buttons);
        v.method("Check", &Morze::Check);
    }

protected:
    std::vector<std::string> _letters, _values;  // a letter and its signs, side by side
    Ref<Text> _text;
    std::vector<Ref<GameObject>> buttons;  // each slot shows its letter in a child text
    Ref<Door> door;
};

}  // namespace vx
