#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/register.h"

namespace vx {

VX_COMPONENT(ParticleSystem)

namespace {
const std::shared_ptr<Sprite>& dot() {
    static const std::shared_ptr<Sprite> s = [] {
        constexpr int n = 16;
        auto t = std::make_shared<Texture2D>(n, n);
        t->name = "particle";
        t->filterMode = FilterMode::Bilinear;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float d = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f) / (n / 2.f);
                t->SetPixel(x, y, {1, 1, 1, clamp01((1 - d) * 2)});
            }
        return Sprite::Create(t, {0, 0, n, n}, {0.5f, 0.5f}, n);
    }();
    return s;
}
}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = played_ = true;
    time_ = 0;
    emitDebt_ = 0;
    for (const ParticleBurst& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    auto& rnd = Engine::current().looksRandom;
    const Mat4 m = transform().localToWorld();
    const Vec3 origin(m[3]);
    for (int i = 0; i < count && (int)particles_.size() < maxParticles; ++i) {
        const float a = glm::radians(rnd.range(-shapeAngle, shapeAngle));
        const Vec3 local(-std::sin(a), std::cos(a), 0);
        const Vec3 d(m * Vec4(local, 0));
        const float len = glm::length(d);
        const Vec3 dir = len > 1e-6f ? d / len : local;
        particles_.push_back({origin, dir * startSpeed, startColor, startSize, 0, std::max(startLifetime, 1e-3f)});
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vec3 g(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.vel += g * dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (playing_) {
        const float before = time_;
        time_ += dt;
        emitDebt_ += rateOverTime * dt;
        const int n = (int)emitDebt_;
        emitDebt_ -= (float)n;
        Emit(n);
        for (const ParticleBurst& b : bursts)
            if (b.time > before && b.time <= time_) Emit(b.count);
        if (time_ >= duration) {
            if (loop && duration > 0) {
                time_ = std::fmod(time_, duration);
                for (const ParticleBurst& b : bursts)
                    if (b.time <= time_) Emit(b.count);
            } else {
                playing_ = false;
            }
        }
    }
    if (played_ && !isAlive()) {
        played_ = false;
        if (stopAction == ParticleStopAction::Disable) gameObject->SetActive(false);
        else if (stopAction == ParticleStopAction::Destroy) Object::Destroy(gameObject);
    }
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) {
        const Vec3 o(transform().localToWorld()[3]);
        return {o, o};
    }
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.pos - Vec3(p.size * 0.5f));
        hi = glm::max(hi, p.pos + Vec3(p.size * 0.5f));
    }
    return {lo, hi};
}

const Texture2D* ParticleSystem::sortTexture() const { return (sprite ? sprite : dot())->texture.get(); }

void ParticleSystem::draw(QuadList& out) const {
    const Sprite& s = *(sprite ? sprite : dot());
    out.setState(&drawMaterial(), s.texture.get());
    const Rect uv = s.uv();
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        out.rect(Mat4(1), {p.pos.x - h, p.pos.y - h, p.size, p.size}, uv, packColor(p.color), p.pos.z);
    }
}

}  // namespace vx
