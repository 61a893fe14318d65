/*
 * Declares a lock whose clue and code both come from letter and number pairs set in the level.
 */
#pragma once
// Three shapes named by letters; the code is their numbers of corners.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

// `letter` goes to the clue and `number` to the code, so draws of 3, 4 and 6 make "346".
struct VertexEntry {
    std::string letter;
    int number = 0;
    template <class V> void fields(V& v) {
        v("letter", letter);
        v("number", number);
    }
};

class Vertexes : public Component {
public:
    static constexpr int kPicks = 3;
    std::string code, current;

    void Start() override;
    void Check();

    template <class V> void fields(V& v) {
        v("List", List);
        v("text", text);
        v("texts", texts);
        v.method("Check", &Vertexes::Check);
    }

protected:
    std::vector<VertexEntry> List;
    // The clue; letters are added after whatever it already says.
    Ref<Text> text;
    // The player's slots, in the order of the code's digits.
    std::vector<Ref<Text>> texts;
    Ref<Door> door;
};

}  // namespace vx
