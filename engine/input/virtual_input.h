#pragma once
// The virtual-axis layer: in hardware mode it answers from the keyboard axes; in
// touch mode on-screen controls register axes and buttons and set them.
#include <map>
#include <string>

#include "engine/input/input.h"

namespace vx {

class VirtualInput {
public:
    enum class Mode { Hardware, Touch };

    VirtualInput(const Input& hw, const long& frame) : hw_(hw), frame_(frame) {}

    void SwitchActiveInputMethod(Mode m) { mode_ = m; }
    Mode activeInputMethod() const { return mode_; }

    // Registering twice, or removing what is not there, is harmless.
    void RegisterVirtualAxis(const std::string& name) { axes_.try_emplace(name, 0.f); }
    void RegisterVirtualButton(const std::string& name) { buttons_.try_emplace(name); }
    void UnRegisterVirtualAxis(const std::string& name) { axes_.erase(name); }
    void UnRegisterVirtualButton(const std::string& name) { buttons_.erase(name); }
    bool AxisExists(const std::string& name) const { return axes_.count(name) > 0; }
    bool ButtonExists(const std::string& name) const { return buttons_.count(name) > 0; }

    // Refused (false) in hardware mode, where the keyboard owns the axes.
    bool SetAxis(const std::string& name, float value);
    void SetAxisZero(const std::string& name) { SetAxis(name, 0.f); }
    // Pressing a held button again changes nothing.
    void SetButtonDown(const std::string& name);
    void SetButtonUp(const std::string& name);

    float GetAxis(const std::string& name, bool raw = false) const;
    float GetAxisRaw(const std::string& name) const { return GetAxis(name, true); }
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

private:
    struct Button {
        bool held = false;
        long downFrame = -1, upFrame = -1;
    };
    const Input& hw_;
    const long& frame_;
    Mode mode_ = Mode::Hardware;
    std::map<std::string, float> axes_;
    std::map<std::string, Button> buttons_;
};

}  // namespace vx
