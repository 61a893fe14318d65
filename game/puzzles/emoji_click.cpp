/*
 * Cycles a key through a list of sprites and redraws after each step.
 */
#include "game/puzzles/emoji_click.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"

namespace vx {

void EmojiClick::Start() { show(); }

void EmojiClick::show() {
    // For an empty list step returns 0, and this return keeps that 0 from being used as an index.
    if (emojis.empty()) return;
    if (auto* image = GetComponent<Image>()) image->sprite = emojis[(size_t)key];
}

void EmojiClick::Click() {
    key = lock::step(key, 1, (int)emojis.size());
    show();
}

void EmojiClick::RigthClick() {
    if (input().GetMouseButtonDown(1)) Back();
}

void EmojiClick::Back() {
    key = lock::step(key, -1, (int)emojis.size());
    show();
}

VX_COMPONENT(EmojiClick)

}  // namespace vx
