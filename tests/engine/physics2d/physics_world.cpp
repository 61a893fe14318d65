/*
 * Holds the one callback log the tests share and registers ContactLog.
 */
#include "physics_world.h"

#include "engine/io/register.h"

namespace vx::test {

std::vector<std::string>& callbackLog() {
    static std::vector<std::string> log;
    return log;
}

VX_COMPONENT(ContactLog)

}  // namespace vx::test
