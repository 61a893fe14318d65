#include "game/levels/buffer_check.h"

#include "engine/core/names.h"
#include "engine/io/register.h"
#include "game/levels/outside.h"
#include "game/puzzles/code_lock.h"

namespace vx {
namespace {
// Reading the clipboard can stall a frame on some desktops: a few reads a second do.
constexpr double kReadEvery = 0.25;
}  // namespace

void BufferCheck::Awake() {
    _door = lock::sceneDoor();
    if (_door) _door->Close();
}

void BufferCheck::Update() {
    if (platform().mobile) {
        if (!cameBack_) return;
        cameBack_ = false;
    } else {
        const double now = Engine::current().time.unscaledTime;
        if (now < nextRead_) return;
        nextRead_ = now + kReadEvery;
    }
    std::string text = asciiLower(outside::desktop().clipboardText());
    std::erase(text, ' ');
    if (text != asciiLower(outside::kTitle)) return;
    lock::open(_door.get(), false);
    setEnabled(false);
}

void BufferCheck::OnApplicationPause(bool paused) {
    if (!paused) cameBack_ = true;
}

VX_COMPONENT(BufferCheck)

}  // namespace vx
