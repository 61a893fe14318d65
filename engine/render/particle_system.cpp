/*
 * Simulates particles in world space and writes the visible ones as quads facing along z. Play
 * starts a cycle, Update feeds frame time to Simulate, and Simulate ages, moves and compacts the
 * living particles before emitting new ones. Both steps widen the same box through grow, and
 * bounds hands that box to culling.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/io/register.h"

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
                // Distance from the centre, 1 at the rim: alpha is full up to half the radius, 0.5
                // at d = 0.75, and clamped to 0 in the corners.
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

// Does nothing while already playing. After Stop it restarts the cycle at 0 and keeps the living
// particles. Bursts at time 0 must fire here, because Simulate takes only those strictly later
// than the step's start.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = played_ = true;
    time_ = 0;
    emitDebt_ = 0;
    for (const ParticleBurst& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    particles_.clear();
    // An inside-out box, so the first particle passed to grow sets both ends.
    lo_ = Vec3(INFINITY);
    hi_ = Vec3(-INFINITY);
}

void ParticleSystem::grow(const Particle& p) {
    const float h = p.size * 0.5f;
    for (int i = 0; i < 3; ++i) {
        lo_[i] = std::min(lo_[i], p.pos[i] - h);
        hi_[i] = std::max(hi_[i], p.pos[i] + h);
    }
}

void ParticleSystem::Emit(int count) {
    auto& rnd = Engine::current().looksRandom;
    const Mat4 m = transform().localToWorld();
    const Vec3 origin(m[3]);
    const uint32_t color = packColor(startColor);
    // Particles beyond maxParticles are dropped, not owed to a later step.
    for (int i = 0; i < count && (int)particles_.size() < maxParticles; ++i) {
        const float a = glm::radians(rnd.range(-shapeAngle, shapeAngle));
        // An angle of 0 points along local +y and 90 degrees along -x, so the cone is a flat fan
        // in the object's xy plane.
        const Vec3 local(-std::sin(a), std::cos(a), 0);
        // With w = 0 the matrix turns the direction without moving it. Dividing by the length
        // keeps the object's scale out of the speed, and a scale near zero falls back to the local
        // direction.
        const Vec3 d(m * Vec4(local, 0));
        const float len = glm::length(d);
        const Vec3 dir = len > 1e-6f ? d / len : local;
        particles_.push_back({origin, dir * startSpeed, color, startSize, 0, std::max(startLifetime, 1e-3f)});
        grow(particles_.back());
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vec3 g(0, -9.81f * gravityModifier, 0);
    // One pass ages, moves, drops the dead and measures the box (cameras cull by it).
    lo_ = Vec3(INFINITY);
    hi_ = Vec3(-INFINITY);
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.life) continue;
        p.vel += g * dt;
        p.pos += p.vel * dt;
        grow(p);
        // Survivors slide down over the dead in place; kept never passes the particle being read,
        // so none is overwritten unread.
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    // Emission follows the ageing pass, so new particles start at age 0 and first move in the next
    // step.
    if (playing_) {
        const float before = time_;
        time_ += dt;
        emitDebt_ += rateOverTime * dt;
        // The fraction is carried over: at 10 a second and steps of 0.25 s, the debt of 2.5 emits
        // 2 and leaves 0.5, then 3.0 emits 3.
        const int n = (int)emitDebt_;
        emitDebt_ -= (float)n;
        Emit(n);
        for (const ParticleBurst& b : bursts)
            if (b.time > before && b.time <= time_) Emit(b.count);
        if (time_ >= duration) {
            if (loop && duration > 0) {
                // The overshoot carries into the next cycle, and bursts up to it fire now, since
                // the next step looks only after time_.
                time_ = std::fmod(time_, duration);
                for (const ParticleBurst& b : bursts)
                    if (b.time <= time_) Emit(b.count);
            } else {
                playing_ = false;
            }
        }
    }
    // Waits for the last particle to die, not just for emission to end; clearing played_ makes the
    // action run once per Play.
    if (played_ && !isAlive()) {
        played_ = false;
        if (stopAction == ParticleStopAction::Disable) gameObject->SetActive(false);
        else if (stopAction == ParticleStopAction::Destroy) Object::Destroy(gameObject);
    }
}

Bounds ParticleSystem::bounds() const {
    // An empty system still holds the infinite inside-out box, so a point at the object is
    // returned instead.
    if (particles_.empty()) {
        const Vec3 o(transform().localToWorld()[3]);
        return {o, o};
    }
    return {lo_, hi_};
}

const Texture2D* ParticleSystem::sortTexture() const { return (sprite ? sprite : dot())->texture.get(); }

void ParticleSystem::draw(QuadList& out) const {
    const Sprite& s = *(sprite ? sprite : dot());
    out.setState(&drawMaterial(), s.texture.get());
    const Rect uv = s.uv();
    const Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    // Snow drifts far beyond the view: only the particles the camera sees are written.
    Vertex* v = out.reserveQuads(particles_.size());
    // Visible particles are packed to the front of the reserved room. When the list only counts, v
    // is null and used still advances, so the totals match.
    size_t used = 0;
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        const float x0 = p.pos.x - h, y0 = p.pos.y - h, x1 = x0 + p.size, y1 = y0 + p.size;
        if (x1 < out.viewMin.x || x0 > out.viewMax.x || y1 < out.viewMin.y || y0 > out.viewMax.y ||
            p.pos.z < out.viewMin.z || p.pos.z > out.viewMax.z)
            continue;
        if (v) {
            Vertex* q = v + used * 4;
            q[0] = {{x0, y0, p.pos.z}, t[0], p.color};
            q[1] = {{x1, y0, p.pos.z}, t[1], p.color};
            q[2] = {{x1, y1, p.pos.z}, t[2], p.color};
            q[3] = {{x0, y1, p.pos.z}, t[3], p.color};
        }
        ++used;
    }
    out.commitQuads(used);
}

}  // namespace vx
