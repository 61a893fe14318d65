// libFuzzer target: any text typed as a command list gives lines without line
// breaks, each one of the four commands or an error to show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/devices/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const std::string& line : vx::CommandLine::split(std::string(reinterpret_cast<const char*>(data), size))) {
        if (line.empty() || line.find_first_of("\r\n") != std::string::npos) std::abort();
        const vx::CommandLine c = vx::CommandLine::read(line);
        if (c.command < vx::CommandLine::None || c.command > vx::CommandLine::Jump) std::abort();
        if (c.force != vx::CommandLine::GetForce(line)) std::abort();
        if (c.command == vx::CommandLine::None && c.error.empty()) std::abort();
    }
    return 0;
}
