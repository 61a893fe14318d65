#pragma once
// A button that is there only while the computer is offline, and then gives a code.
#include <future>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class ShowCodeButton : public Component {
public:
    Ref<Text> text;
    std::string key, code;

    // Asks the network. The answer is read by this object's own frames, so an
    // inactive button refuses to ask (with a log line) rather than never hearing back.
    void Check();
    void Click();
    void Update() override;

    template <class V> void fields(V& v) {
        v("text", text);
        v("key", key);
        v("code", code);
        v.method("Check", &ShowCodeButton::Check);
        v.method("Click", &ShowCodeButton::Click);
    }

private:
    std::future<bool> answer_;
};

}  // namespace vx
