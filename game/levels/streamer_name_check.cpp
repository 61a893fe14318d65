/*
 * Compares the login name with the list once, at Start, and plays the greeting on a match.
 */
#include "game/levels/streamer_name_check.h"

#include <algorithm>

#include "engine/core/names.h"
#include "engine/io/register.h"
#include "game/levels/outside.h"

namespace vx {

void StreamerNameCheck::Start() {
    const std::string user = asciiLower(outside::desktop().userName());
    // An empty login name never matches, even if the list holds an empty entry.
    const bool listed = !user.empty() && std::any_of(names.begin(), names.end(),
                                                     [&](const std::string& n) { return asciiLower(n) == user; });
    if (listed && Source && greeting) Source->PlayOneShot(greeting);
}

VX_COMPONENT(StreamerNameCheck)

}  // namespace vx
