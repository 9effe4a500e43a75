#pragma once
#include "engine/core/Object.h"

class GameManager;
class Player;
class PoolManager;

// The battlefield, built in code: the camera, the spawn points, the shield, the hero with his
// muzzle and entry points, the walls, the pools' monster and hero-skill templates, the battle's
// screen (wave, shield, meat and experience bars, skill and summon buttons, speed and pause,
// banners, the stage name) and the world-aligned canvas of the floating numbers. It sets the
// hub's battle references (and the hero's), so that a stage can be played on it at once.
//
// World layout, in units (the camera shows 21.08 x 10 around the origin): the hero at x -8.5,
// the shield at x -7, the spawn points at x 9.5 from y -3 to 3 (their root above the field), walls
// just outside the view.
namespace battlefield {

inline constexpr int kLayerPlayer = 6;       // battle pets
inline constexpr int kLayerMonster = 7;      // monster bodies
inline constexpr int kLayerPlayerSkill = 8;  // hero skill objects
inline constexpr int kLayerWall = 9;
inline constexpr int kLayerEffect = 10;      // coins and other pieces that touch nothing
inline constexpr int kLayerHero = 11;        // the hero's body: only his skill objects touch it

inline constexpr float kHeroX = -8.5f;    // world units
inline constexpr float kShieldX = -7.0f;  // world units
inline constexpr float kSpawnX = 9.5f;    // world units: where the waves come in
inline constexpr float kFieldY = -0.5f;   // world units: the line the hero and the shield stand on

// Which layer pairs can touch; the rest never make a trigger pair.
void SetLayerCollisions();

struct Parts {
    Player* player = nullptr;
    PoolManager* poolManager = nullptr;
    engine::GameObject* hud = nullptr;  // the battle screen's canvas
};

// Builds it all under the current engine for the hub (its references are set here). Call it
// before the hub's object is switched on: the hub collects its spawn points and wires the pause
// and speed buttons when it wakes.
Parts Build(GameManager& hub);

// The stage windows (stage select, stage information, results, pause) on a canvas above the
// home screen, set into the hub.
void BuildWindows(GameManager& hub, int sortingOrder = 20);

}  // namespace battlefield
