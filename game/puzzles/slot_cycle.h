#pragma once
// A slot's text stepping through a list of symbols, round at both ends. The list is
// the level's: digits by default, arrows, or a blank before 1..9 for a tens place.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class SlotCycle : public Component {
public:
    int index = 0;

    void Awake() override;
    void Next();
    void Prev();

    template <class V> void fields(V& v) {
        v("text", text);
        v("symbols", symbols);
        v.method("Next", &SlotCycle::Next);
        v.method("Prev", &SlotCycle::Prev);
    }

protected:
    Ref<Text> text;
    std::vector<std::string> symbols{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

private:
    void show();
};

}  // namespace vx
