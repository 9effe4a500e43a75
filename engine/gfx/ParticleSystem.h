#pragma once
#include <cstdint>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/WorldDrawable.h"

namespace engine {

// A short burst of coloured dots that fly out from the object, slow down and fade. The same
// settings give the same burst every time (its own random stream, seeded by `seed`).
// Runs on game time (it stops while the time scale is 0).
class ParticleSystem : public WorldDrawable {
public:
    Color startColor{1.0f, 0.85f, 0.35f, 1.0f};
    int burstCount = 24;
    float startLifetime = 0.8f;  // seconds
    float startSpeed = 2.5f;     // world units per second
    float startSize = 0.12f;     // world units
    float gravity = 0;           // world units per second², downwards
    bool loop = false;           // a new burst whenever the last one has faded
    bool playOnAwake = false;   // plays whenever its object is switched on
    bool deactivateWhenDone = false;  // switches its object off when the last dot has faded
    uint32_t seed = 1;

    void Play();
    // Stops emitting; the dots in flight fade out as usual.
    void Stop();
    // Removes every dot at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Advances by dt seconds (Update calls this with the frame's game delta).
    void Simulate(float dt);

    // Draws the dots around a point given in target pixels (UI use), at that many pixels per unit.
    void DrawAt(Renderer& renderer, Vector2 originPixel, float pixelsPerUnit) const;
    void DrawWorld(Renderer& renderer, const CameraView& view) override;

    void OnEnable() override;
    void Update() override;

    struct Particle {
        Vector2 offset, velocity;  // world units, relative to the object
        float age = 0, lifetime = 1, size = 0.1f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void Emit();
    float NextUnit();  // 0..1
    std::vector<Particle> particles_;
    bool playing_ = false;
    uint32_t state_ = 1;
    uint32_t bursts_ = 0;
};

}  // namespace engine
