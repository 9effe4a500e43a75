#pragma once
#include <array>
#include <string>

#include "engine/assets/Resources.h"
#include "data/RuneEnums.h"

// A rune: its id (rating * 10000 + kind) fixes everything about it. Runes with the same id are
// identical; holders keep the id or a ShallowCopy of the table row.
class Rune {
public:
    // Rating-name keys, Normal..Epic (index rating - 1).
    static const std::array<std::string, 5> strRuneRatingKr;

    engine::SpriteRef spriteRuneIcon;
    RuneType eRuneType = RuneType::RuneTypeCount;
    RuneRating eRuneRating = RuneRating::RuneRatingCount;
    int nRuneId = 0;
    float fRuneEffect = 0.0f;

    explicit Rune(int nRuneId);

    // Rating and kind from the id's decimal digits, effect = rating * the kind's factor.
    void SetRuneEffect();

    int GetRuneID() const { return nRuneId; }
    RuneRating GetRuneRating() const { return eRuneRating; }
    RuneType GetRuneType() const { return eRuneType; }
    float GetRuneEffect() const { return fRuneEffect; }
    // Sell price in gold.
    int GetRunePrice() const;
    // The effect line in the selected locale, e.g. "펫 STR + 2.0%"; empty for an unknown kind.
    std::string GetRuneEffectString() const;
    // The localised rating name in its colour tag; empty for a rating without a name.
    std::string DisplayRuneRating() const;
    Rune ShallowCopy() const { return *this; }

    // The kind's effect per rating step; 0 for an unknown kind.
    static float GetRuneFactor(RuneType eType);
    // "<color=lime>" ... "<color=orange>" for Normal..Epic; empty otherwise.
    static std::string GetRatingColorTag(RuneRating eRating);
};
