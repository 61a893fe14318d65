/*
 * Measures the music at intervals and applies the result every frame as the height of the sprite
 * and the collider, so between measurements the height holds still.
 */
#include "game/audio/loud_less.h"

#include <algorithm>
#include <cmath>

#include "engine/io/register.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

void LoudLess::Awake() {
    if (auto* music = GameObject::Find("MusicManager")) audioSource = music->GetComponent<AudioSource>();
    // A negative length gives an empty buffer, which measure() takes as silence.
    clipSampleData.assign((size_t)std::max(sampleDataLength, 0), 0.f);
}

void LoudLess::Update() {
    currentUpdateTime += Time::deltaTime();
    if (currentUpdateTime >= updateStep) {
        currentUpdateTime = 0;
        measure();
    }
    const Vec2 size{1, clipLoudness};
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->size = size;
    if (auto* box = GetComponent<BoxCollider2D>()) box->setSize(size);
}

// Without music (a level that removed it) the platform lies flat.
void LoudLess::measure() {
    AudioSource* music = audioSource.get();
    if (!music || !music->clip || clipSampleData.empty() ||
        !music->clip->GetData(clipSampleData, music->timeSamples())) {
        clipLoudness = 0;
        return;
    }
    float sum = 0;
    // The mean of the absolute samples, times 50 and the source's volume: samples averaging 0.1 at
    // volume 0.5 give a height of 2.5.
    for (float s : clipSampleData) sum += std::fabs(s) * 50 * music->volume;
    clipLoudness = sum / (float)clipSampleData.size();
}

VX_COMPONENT(LoudLess)

}  // namespace vx
