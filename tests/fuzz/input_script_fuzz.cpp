// libFuzzer target: any bytes given to the scripted-input reader give a script or
// one error line, and a script plays on an input state without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = vx::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) return error.find('\n') == std::string::npos ? 0 : (__builtin_trap(), 0);
    vx::Input in;
    long last = script->lastFrame() < 2000 ? script->lastFrame() : 2000;
    for (long f = 1; f <= last; ++f) {
        in.beginFrame(1.f / 60);
        script->apply(f, in);
    }
    return 0;
}
