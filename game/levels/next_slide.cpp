/*
 * Steps an index through words and shows the entry it lands on; -1 means no slide yet.
 */
#include "game/levels/next_slide.h"

#include "engine/audio/audio_source.h"
#include "engine/io/register.h"
#include "engine/ui/text.h"

namespace vx {

void NextSlide::Start() {
    current = -1;
    if (!txt) txt = GetComponent<Text>();
    if (!source) source = GetComponent<AudioSource>();
}

void NextSlide::showCurrent() {
    if (txt) txt->text = words[(size_t)current];
}

void NextSlide::Next() {
    // An empty list stops here too, as 0 >= 0, before showCurrent indexes it.
    if (current + 1 >= (int)words.size()) return;
    ++current;
    showCurrent();
}

void NextSlide::Prev() {
    if (current <= 0) return;
    --current;
    showCurrent();
}

VX_COMPONENT(NextSlide)

}  // namespace vx
