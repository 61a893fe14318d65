#pragma once
// Puts the rival game's file, "Joymoor.exe", in our data folder on the first visit
// ever, for the player to find and delete, and shows where it lies. It is a line of
// text, not a program; anything already of that name is left as it is, and once
// deleted it never comes back. Where the player cannot reach the folder (a phone)
// nothing is put anywhere.
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class RivalInstall : public Component {
public:
    Ref<Text> where;  // shows the file's full path while it is there

    void Start() override;

    template <class V> void fields(V& v) { v("where", where); }
};

}  // namespace vx
