#include "engine/platform/platform.h"

namespace vx {
namespace {
std::unique_ptr<Platform>& current() {
    static std::unique_ptr<Platform> p = std::make_unique<HeadlessPlatform>();
    return p;
}
}  // namespace

Platform& platform() { return *current(); }
void setPlatform(std::unique_ptr<Platform> p) { current() = p ? std::move(p) : std::make_unique<HeadlessPlatform>(); }

}  // namespace vx
