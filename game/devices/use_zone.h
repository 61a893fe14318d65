#pragma once
// What terminals and levers share: a trigger area the player walks into, a prompt
// that says whether E works from here, and the E test (the key or the touch E).
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/text_mesh.h"
#include "game/touch/usable.h"

namespace vx {

class UseZone : public Component, public Usable {
public:
    Ref<TextMesh> txt;               // the prompt
    std::vector<std::string> words;  // [0] while away, [1] while in range
    bool InZone = false;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    bool InRange() const override { return InZone && enabled(); }

protected:
    template <class V> void zoneFields(V& v) {
        v("txt", txt);
        v("words", words);
    }
    // Shows the localized words[i]; nothing when the designer gave fewer words.
    void showWord(size_t i);
};

}  // namespace vx
