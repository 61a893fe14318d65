/*
 * Answers named axes and buttons from the real Input or from values set through this class, chosen
 * by the mode at each call. Presses and releases are kept as frame numbers and compared with a
 * frame counter held by reference, so an edge ends by itself when the counter moves on.
 */
#include "engine/input/virtual_input.h"

namespace vx {

bool VirtualInput::SetAxis(const std::string& name, float value) {
    if (mode_ == Mode::Hardware) return false;
    axes_[name] = value;
    return true;
}

void VirtualInput::SetButtonDown(const std::string& name) {
    // Adds the button if it was never registered.
    auto& b = buttons_[name];
    if (b.held) return;
    b.held = true;
    b.downFrame = frame_;
}

void VirtualInput::SetButtonUp(const std::string& name) {
    auto& b = buttons_[name];
    if (!b.held) return;
    b.held = false;
    b.upFrame = frame_;
}

float VirtualInput::GetAxis(const std::string& name, bool raw) const {
    if (mode_ == Mode::Hardware) return raw ? hw_.GetAxisRaw(name) : hw_.GetAxis(name);
    auto it = axes_.find(name);
    // An axis never set reads 0, and raw changes nothing here.
    return it == axes_.end() ? 0.f : it->second;
}

bool VirtualInput::GetButton(const std::string& name) const {
    if (mode_ == Mode::Hardware) return hw_.GetButton(name);
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool VirtualInput::GetButtonDown(const std::string& name) const {
    if (mode_ == Mode::Hardware) return hw_.GetButtonDown(name);
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.downFrame == frame_;
}

bool VirtualInput::GetButtonUp(const std::string& name) const {
    if (mode_ == Mode::Hardware) return hw_.GetButtonUp(name);
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.upFrame == frame_;
}

}  // namespace vx
