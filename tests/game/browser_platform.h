#pragma once
// A desktop whose browser only remembers what it was given.
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace vx::test {

struct BrowserPlatform : HeadlessPlatform {
    std::vector<std::string>* opened;
    explicit BrowserPlatform(std::vector<std::string>* o) : opened(o) {}
    bool launchUrl(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
};

}  // namespace vx::test
