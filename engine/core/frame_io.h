#pragma once
// Where a frame's events come from and where the drawn frame goes: the window and
// the operating system. The platform (engine/platform) implements it and hands it
// to the frame loop, so the loop needs to know no platform. Without one, a frame
// reads no events and shows nothing, as a headless run does.
namespace vx {

class Engine;

class FrameIo {
public:
    virtual ~FrameIo() = default;
    // Turns pending window, keyboard, mouse and touch events into this frame's input.
    virtual void pollEvents(Engine& engine) = 0;
    // Shows the frame just rendered.
    virtual void present() {}
};

// The one the frame loop uses; null for none. The caller keeps it alive.
FrameIo* frameIo();
void setFrameIo(FrameIo* io);

}  // namespace vx
