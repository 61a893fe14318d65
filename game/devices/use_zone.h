#pragma once
// What terminals and levers share: a trigger area the player walks into, a prompt
// that says whether E works from here, and the E test (the key or the touch E).
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/text_mesh.h"

namespace vx {

class UseZone : public Component {
public:
    Ref<TextMesh> txt;               // the prompt
    std::vector<std::string> words;  // [0] while away, [1] while in range
    bool InZone = false;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // E went down this frame, on the keyboard or on the phone's E button.
    static bool ePressed();

protected:
    template <class V> void zoneFields(V& v) {
        v("txt", txt);
        v("words", words);
    }
    // Shows the localized words[i]; nothing when the designer gave fewer words.
    void showWord(size_t i);
};

}  // namespace vx
