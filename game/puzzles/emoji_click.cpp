#include "game/puzzles/emoji_click.h"

#include "engine/core/register.h"

namespace vx {

void EmojiClick::Start() { show(); }

void EmojiClick::show() {
    if (emojis.empty()) return;
    if (auto* image = GetComponent<Image>()) image->sprite = emojis[(size_t)key];
}

void EmojiClick::Click() {
    if (emojis.empty()) return;
    key = (key + 1) % (int)emojis.size();
    show();
}

void EmojiClick::RigthClick() {
    if (input().GetMouseButtonDown(1)) Back();
}

void EmojiClick::Back() {
    if (emojis.empty()) return;
    key = key == 0 ? (int)emojis.size() - 1 : key - 1;
    show();
}

VX_COMPONENT(EmojiClick)

}  // namespace vx
