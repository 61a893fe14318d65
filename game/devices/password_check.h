#pragma once
// The code entry of the password computer's level: the line typed into it is
// compared, exactly, with the "Password" preference; the right one opens the door.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

class PasswordCheck : public Component {
public:
    Ref<Door> door;
    Ref<Text> answer;                  // tells the player how it went
    std::string right, wrong;          // localization keys of the two answers

    template <class V> void fields(V& v) {
        v("door", door);
        v("answer", answer);
        v("right", right);
        v("wrong", wrong);
        v.method("Check", &PasswordCheck::Check);
    }

    // An empty stored password opens nothing.
    void Check(std::string typed);
};

}  // namespace vx
