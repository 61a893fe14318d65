#pragma once
// A simple particle system: particles leave the object's origin within a cone
// around its up direction, fall with gravity and vanish at the end of their life.
// It runs in scaled time, in world space (particles stay where they were emitted).
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace vx {

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    template <class V> void fields(V& v) {
        v("time", time);
        v("count", count);
    }
};

enum class ParticleStopAction { None, Disable, Destroy };
inline std::vector<const char*> enumNames(ParticleStopAction) { return {"None", "Disable", "Destroy"}; }

class ParticleSystem : public Renderer {
public:
    bool playOnAwake = true;  // plays whenever the component is enabled
    bool loop = true;
    float duration = 5.f;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::white();
    float gravityModifier = 0.f;  // times 9.81 units/s² downwards
    float rateOverTime = 10.f;    // particles a second while playing
    float shapeAngle = 25.f;      // half-angle of the emission cone, degrees
    int maxParticles = 1000;
    std::vector<ParticleBurst> bursts;
    std::shared_ptr<Sprite> sprite;  // null: a soft round dot
    ParticleStopAction stopAction = ParticleStopAction::None;

    template <class V> void fields(V& v) {
        v("playOnAwake", playOnAwake);
        v("loop", loop);
        v("duration", duration);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("gravityModifier", gravityModifier);
        v("rateOverTime", rateOverTime);
        v("shapeAngle", shapeAngle);
        v("maxParticles", maxParticles);
        v("bursts", bursts);
        v("sprite", sprite);
        v("stopAction", stopAction);
        rendererFields(v);
        v.method("Play", &ParticleSystem::Play);
        v.method("Stop", &ParticleSystem::Stop);
        v.method("Clear", &ParticleSystem::Clear);
        v.method("Emit", &ParticleSystem::Emit);
    }

    void Play();
    void Stop();   // ends emission; living particles finish
    void Clear();  // removes living particles
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return (int)particles_.size(); }
    float time() const { return time_; }
    // Advances the simulation; Update calls it with the frame's scaled time.
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    Bounds bounds() const override;

private:
    struct Particle {
        Vec3 pos, vel;
        uint32_t color;  // packed once, at emission
        float size, age, life;
    };
    inline void grow(const Particle& p);
    void draw(QuadList& out) const override;
    const Texture2D* sortTexture() const override;

    std::vector<Particle> particles_;
    bool playing_ = false, played_ = false;
    float time_ = 0, emitDebt_ = 0;
    Vec3 lo_{INFINITY}, hi_{-INFINITY};  // the living particles' box, kept as they move
};

}  // namespace vx
