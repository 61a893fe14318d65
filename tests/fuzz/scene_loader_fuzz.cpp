// libFuzzer target: any bytes given to the scene loader give a scene or one error line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (vx::Log::setQuiet(true), true);
    (void)quiet;
    vx::Engine e;
    e.loadSceneFromText(std::string(reinterpret_cast<const char*>(data), size));
    e.runFrames(2);
    return 0;
}
