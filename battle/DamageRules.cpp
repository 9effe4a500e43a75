/*
 * Holds the arithmetic of a hit as functions without state, so the caller supplies the roll and
 * chains the steps. Monster::Hit runs them in the order critical, element factor, defence, hit
 * points.
 */
#include "data/DamageRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace battle {

namespace {
// Who each ring element beats.
PropertyType Beats(PropertyType e) {
    switch (e) {
        case PropertyType::Water: return PropertyType::Fire;
        case PropertyType::Lightning: return PropertyType::Water;
        case PropertyType::Land: return PropertyType::Lightning;
        case PropertyType::Natural: return PropertyType::Land;
        case PropertyType::Fire: return PropertyType::Natural;
        case PropertyType::Light: return PropertyType::Darkness;
        case PropertyType::Darkness: return PropertyType::Light;
        // None stands for "beats nothing"; PropertyFactor deals with None on either side before it
        // compares, so this value cannot match by accident.
        default: return PropertyType::None;
    }
}
bool IsRing(PropertyType e) {
    return e == PropertyType::Fire || e == PropertyType::Water || e == PropertyType::Lightning ||
           e == PropertyType::Natural || e == PropertyType::Land;
}
}  // namespace

float PropertyFactor(PropertyType eAttack, PropertyType eTarget) {
    if (eAttack == PropertyType::None) return eTarget == PropertyType::None ? 1.0f : 0.95f;
    if (eTarget == PropertyType::None) return 1.0f;
    if (Beats(eAttack) == eTarget) return 1.15f;
    // Fire on Water: Fire beats Natural, so the line above fails, but Water beats Fire, which
    // gives 0.9. Light and Darkness beat each other and have already returned 1.15.
    if (IsRing(eAttack) && Beats(eTarget) == eAttack) return 0.9f;
    return 1.0f;
}

bool IsCritical(float fCriPer, float fRoll) { return fRoll <= fCriPer; }

float AfterDefence(float fDamage, float fDef) {
    float d = fDamage - fDef;
    // 10 damage against 12 defence gives -2 and so 1. NaN fails the comparison and is passed on to
    // HpAfterHit, which ignores it.
    return d < 1.0f ? 1.0f : d;
}

int HpAfterHit(int nHp, float fDamage) {
    if (std::isnan(fDamage)) return nHp;
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    // Done in double because a float cannot hold the largest int exactly. 10 hit points less 3.9
    // damage leave 7; a damage of -3.9 adds 3.
    const double damage = std::trunc(std::clamp(static_cast<double>(fDamage), -kMax, kMax));
    const double left = static_cast<double>(nHp) - damage;
    return static_cast<int>(std::clamp(left, static_cast<double>(std::numeric_limits<int>::min()), kMax));
}

}  // namespace battle
