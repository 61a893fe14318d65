// libFuzzer target: any text typed on the claw's terminal is a program or one of
// the eight errors; a program holds only the six keywords with their counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/devices/claw_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vx::ClawProgram p = vx::ClawProgram::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (p.error < -1 || p.error > 7) std::abort();
    if (p.error == -1)
        for (const vx::ClawOperation& op : p.operations) {
            int k = 0;
            while (k < 6 && op.name != vx::ClawProgram::kKeywords[k]) ++k;
            if (k == 6 || (int)op.parameters.size() != vx::ClawProgram::kParameterCounts[k]) std::abort();
        }
    (void)p.message({"0", "1", "2", "3", "4", "5", "6", "7"}).size();
    return 0;
}
