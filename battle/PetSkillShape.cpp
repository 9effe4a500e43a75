#include "battle/PetSkillShape.h"

#include <array>

#include "engine/gfx/AnimatorController.h"
#include "engine/physics/Collider2D.h"

namespace {

// "대상과 주변의 적들에게": the target and the monsters pressing round it.
constexpr engine::Vector2 kArea{3.0f, 3.0f};
// "넓은 범위의 적들에게": a wide stretch of the field.
constexpr engine::Vector2 kWide{6.0f, 6.0f};

// By SkillType; the hit counts are those the descriptions state.
const std::array<PetSkillShape, kSkillTypeCount> kShapes = {{
    {kArea, 4},  // 0 Slash
    {kArea, 2},  // 1 Electric
    {kArea, 1},  // 2 Sword
    {kArea, 2},  // 3 DarkLightning
    {kArea, 1},  // 4 ElectricSlash
    {kArea, 1},  // 5 LavaNeedle
    {kArea, 1},  // 6 Lightning
    {kArea, 1},  // 7 Needle
    {kArea, 1},  // 8 Scissors
    {kArea, 2},  // 9 Whip
    {kArea, 5},  // 10 Fog
    {kArea, 1},  // 11 IceCrystal
    {kArea, 2},  // 12 IceLion
    {kArea, 1},  // 13 IceNeedle
    {kArea, 4},  // 14 IcePrison
    {kArea, 1},  // 15 IceSword
    {kArea, 1},  // 16 FireBang
    {kArea, 1},  // 17 FireCrossBang
    {kArea, 2},  // 18 FireDoubleSmash
    {kArea, 1},  // 19 FireOrb
    {kArea, 1},  // 20 FireOrbBang
    {kArea, 1},  // 21 FireSlash
    {kArea, 1},  // 22 FireSpiral
    {kArea, 1},  // 23 LightBang
    {kArea, 1},  // 24 DashSand
    {kWide, 3},  // 25 ElectricBomber
    {kArea, 4},  // 26 ChargeLightning
    {kArea, 3},  // 27 FlameCircle
    {kArea, 2},  // 28 HelixStorm
    {kWide, 2},  // 29 SpillHail
    {kArea, 2},  // 30 SteamFlare
    {kArea, 7},  // 31 DarkWisp
    {kArea, 0},  // 32 Sunrise: heals only
    {kArea, 3},  // 33 FoxFire
    {kArea, 3},  // 34 HellFire
    {kWide, 3},  // 35 SplashWind
    {kWide, 3},  // 36 GravityZone
    {kArea, 1},  // 37 PoisonSpirit
    {kArea, 1},  // 38 RevengeNature
    {kArea, 1},  // 39 WaveSphere
    {kArea, 1},  // 40 MachSlash
    {kArea, 1},  // 41 Thunderbolt
    {kArea, 4},  // 42 RockBlast
    {kArea, 1},  // 43 HolyLight
    {kArea, 1},  // 44 FallingWater
    {kArea, 3},  // 45 Tornado
}};

const PetSkillShape kPlain{kArea, 1};

}  // namespace

const PetSkillShape& GetPetSkillShape(SkillType eType) {
    const int i = static_cast<int>(eType);
    return i >= 0 && i < kSkillTypeCount ? kShapes[static_cast<size_t>(i)] : kPlain;
}

float PetSkillClipLength(int nHitCount) {
    using namespace petskill;
    if (nHitCount <= 0) return kLeadIn + kTail;
    return kLeadIn + static_cast<float>(nHitCount - 1) * kHitEvery + kHitOn + kTail;
}

std::vector<petskill::HitSpan> PetSkillHitSpans(int nHitCount) {
    using namespace petskill;
    std::vector<HitSpan> spans;
    for (int k = 0; k < nHitCount; ++k) {
        const float start = kLeadIn + static_cast<float>(k) * kHitEvery;
        spans.push_back({start, start + kHitOn});
    }
    return spans;
}

std::shared_ptr<engine::AnimatorController> PetSkillController(SkillType eType) {
    const int hits = GetPetSkillShape(eType).nHitCount;
    const float length = PetSkillClipLength(hits);
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState({"Play", length, false, "", {}});
    c->SetDefaultState("Play");
    for (const petskill::HitSpan& s : PetSkillHitSpans(hits))
        c->AddSpan("Play", engine::AnimatorSpan::EnabledComponent<engine::BoxCollider2D>("", s.start / length, s.end / length));
    return c;
}
