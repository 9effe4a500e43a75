/*
 * Makes bursts of dots from a repeatable random stream, ages them and draws them as one shared
 * tinted sprite. Play seeds the stream and Emit turns it into particles; Simulate then moves them,
 * removes the expired ones and decides whether to loop, end or switch the object off. Offsets stay
 * relative to the object in world units with y up, and only drawing turns them into pixels.
 */
#include "engine/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/gfx/Renderer.h"

namespace engine {

namespace {
// A soft white dot, tinted per particle. Its id lies in the range kept for engine-made sprites.
const Sprite& Dot() {
    static const Sprite dot = [] {
        Sprite s;
        s.path = "engine/particle-dot";
        s.width = s.height = 32;
        s.pixels.resize(32 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opaque up to 3.2 pixels from the centre, then fading: 0.7 at distance 8, and 0
                // from 15.5 on.
                float a = std::clamp(15.5f - d, 0.0f, 1.0f) * std::clamp(1.2f - d / 16.0f, 0.0f, 1.0f);
                s.pixels[y * 32 + x] = 0xFFFFFF00u | static_cast<uint32_t>(std::lround(a * 255));
            }
        s.placeholder = false;
        s.id = Sprite::NewId();
        return s;
    }();
    return dot;
}
}  // namespace

float ParticleSystem::NextUnit() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnEnable() {
    // A burst that is shown again starts again, as an effect switched on by its owner.
    if (playOnAwake) {
        Clear();
        // Play resets the burst count only when not playing; without this the new burst would
        // start from another state.
        playing_ = false;
        Play();
    }
}

void ParticleSystem::Play() {
    if (!playing_) bursts_ = 0;
    playing_ = true;
    state_ = (seed ? seed : 1) * 2654435761u + bursts_ * 40503u + 1;
    // Xorshift never leaves zero: every later number would be 0.
    if (state_ == 0) state_ = 1;
    Emit();
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit() {
    ++bursts_;
    int n = std::max(0, burstCount);
    for (int i = 0; i < n; ++i) {
        Particle p;
        // Each dot gets its own slice of the circle and strays over its first 80%: with 24 dots,
        // dot 1 lies between 15 and 27 degrees.
        float angle = (static_cast<float>(i) + NextUnit() * 0.8f) / static_cast<float>(n) * 6.2831853f;
        float speed = startSpeed * (0.55f + 0.45f * NextUnit());
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = std::max(0.05f, startLifetime * (0.7f + 0.3f * NextUnit()));
        p.size = startSize * (0.7f + 0.6f * NextUnit());
        float shade = 0.8f + 0.35f * NextUnit();
        p.color = {std::min(1.0f, startColor.r * shade), std::min(1.0f, startColor.g * shade),
                   std::min(1.0f, startColor.b * shade), startColor.a};
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Drag: a step of 0.02 s keeps 95% of the speed, and steps of 0.4 s or more stop the dot,
        // before gravity is added, instead of reversing it.
        p.velocity = p.velocity * std::max(0.0f, 1.0f - 2.5f * dt);
        p.velocity.y -= gravity * dt;
        p.offset += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing_ && particles_.empty()) {
        if (loop) Emit();
        else playing_ = false;
    }
    // An effect is a burst that ends: its object goes off with it.
    if (deactivateWhenDone && !playing_ && particles_.empty() && gameObject()) gameObject()->SetActive(false);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::DrawAt(Renderer& r, Vector2 origin, float ppu) const {
    const Sprite& dot = Dot();
    for (auto& p : particles_) {
        float life = std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size * ppu * (0.5f + 0.5f * life);
        Vector2 at{origin.x + p.offset.x * ppu, origin.y - p.offset.y * ppu};
        Color c = p.color;
        c.a *= life;
        r.DrawSprite(dot, Rect{at.x - size / 2, at.y - size / 2, size, size}, c);
    }
}

void ParticleSystem::DrawWorld(Renderer& r, const CameraView& view) {
    Vector3 p = transform()->position();
    RenderView saved = r.View();
    // WorldToPixel already gives target pixels, so a view left set would map them twice.
    r.SetView({});
    DrawAt(r, view.WorldToPixel({p.x, p.y}), view.pixelsPerUnit);
    r.SetView(saved);
}

}  // namespace engine
