#include "game/touch/touch_button.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/register.h"

namespace vx {

namespace {
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}
}  // namespace

bool TouchButton::isWebAddress(const std::string& link) {
    const size_t rest = startsWithNoCase(link, "https://") ? 8 : startsWithNoCase(link, "http://") ? 7 : 0;
    if (rest == 0 || rest == link.size()) return false;
    return std::none_of(link.begin(), link.end(), [](char c) { return (unsigned char)c <= ' ' || c == 0x7f; });
}

void TouchButton::OpenLink() const {
    if (!isWebAddress(url)) {
        Log::warning("Not a web address, left unopened: " + url);
        return;
    }
    Log::info("Opening: " + url);
    if (openInBrowser) openInBrowser(url);
    else Log::info("No browser on this platform to open " + url);
}

void TouchButton::Awake() {
    button = GetComponent<Button>();
    if (!button || url.empty()) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OpenLink(); });
}

void TouchButton::OnPointerDown(PointerEventData&) {
    if (image && pressedImage) image->sprite = pressedImage;
}

void TouchButton::OnPointerUp(PointerEventData&) {
    if (image && normalImage) image->sprite = normalImage;
}

VX_COMPONENT(TouchButton)

}  // namespace vx
