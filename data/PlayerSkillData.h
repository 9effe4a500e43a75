#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BattleEnums.h"
#include "engine/assets/Resources.h"
#include "data/PetEnums.h"

// An int array whose copies share one storage, like the option arrays of a skill record: copies
// made with ShallowCopy see the held record's in-stage upgrades until SetSkillData gives the
// copy arrays of its own.
class SharedIntArray {
public:
    SharedIntArray() = default;
    explicit SharedIntArray(int nLength)
        : data_(std::make_shared<std::vector<int>>(static_cast<size_t>(nLength > 0 ? nLength : 0), 0)) {}

    int size() const { return data_ ? static_cast<int>(data_->size()) : 0; }
    bool empty() const { return size() == 0; }
    // Bounds-checked; an index outside 0..size()-1 throws std::out_of_range.
    int& operator[](int i) { return Storage().at(static_cast<size_t>(i)); }
    int operator[](int i) const { return Storage().at(static_cast<size_t>(i)); }
    std::vector<int>::const_iterator begin() const { return Storage().begin(); }
    std::vector<int>::const_iterator end() const { return Storage().end(); }
    // Whether two arrays are the same storage (not merely equal values).
    bool SharesWith(const SharedIntArray& other) const { return data_ && data_ == other.data_; }

private:
    std::vector<int>& Storage() const {
        static std::vector<int> none;
        return data_ ? *data_ : none;
    }
    std::shared_ptr<std::vector<int>> data_;
};

// One of the hero's ten skills at a permanent level. Table rows describe level 1; everybody else
// copies a row (ShallowCopy) and sets the copy to a level (SetSkillData).
class PlayerSkillData {
public:
    static constexpr int kMilestoneCount = 4;  // at skill levels 10, 20, 30, 40

    // Korean names (string-table keys) and English names (icon resource names), by type.
    static const std::array<std::string, 10> strPlayerSkillNameKr;
    static const std::array<std::string, 10> strPlayerSkillNameEng;
    // Property names in PropertyType order; they name the property icons.
    static const std::array<std::string, 8> strProperty;
    // Milestone texts by type and milestone; string-table keys.
    static const std::array<std::array<std::string, kMilestoneCount>, 10> strSkillLevelEffectDesKr;

    int nSkillLevel = 1;
    PlayerSkillType ePlayerSkillType = PlayerSkillType::Arrow;
    int nOptionCount = 0;
    SharedIntArray nOptionCurLevel;
    SharedIntArray nOptionMaxLevel;
    engine::SpriteRef spriteOptionImage;  // as made at the last SetSkillData
    engine::SpriteRef spritePropertyImage;
    // The icon to show now: without art its badge names the skill in the current locale, which
    // may have changed since the table rows were made; unnamed where the name is written beside it.
    engine::SpriteRef OptionImage(bool named = true) const;
    float fSkillRange = 0.0f;          // world units: targeting radius (Earthquake: half-side of its square)
    float fSkillDamage = 0.0f;         // hit points, base damage at this permanent level
    float fCurSkillDamage = 0.0f;      // hit points, with the level bonus and the in-stage options
    float fSkillScale = 0.0f;          // factor on the skill object's size
    float fSkillCoolDown = 0.0f;       // seconds between casts
    float fCurSkillCoolDown = 0.0f;    // seconds left; cast once below 0
    bool bIsBoom = false;              // Bullet: explodes on a hit
    float fBoomScale = 0.0f;           // Bullet: explosion radius, world units
    float fBoomDamage = 0.0f;          // Bullet: hit points before the hero's share
    float fLightningStunTime = 0.0f;   // Lightning: seconds of stun
    bool bIsMagneticField = false;     // Lightning: leaves a magnetic field
    float fMagneticFieldScale = 0.0f;  // Lightning: factor on the field's size
    float fMagneticDamage = 0.0f;      // Lightning: hit points per entry into the field
    float fKnockBackPower = 0.0f;      // Earthquake: knock-back impulse
    float fChainInterval = 0.0f;       // ChainGlacier: seconds between two ice strikes
    float fFlameDotDamage = 0.0f;      // DarkBurnFlame: burn hit points before the hero's share
    float fHoldTime = 0.0f;            // seconds a lasting effect lives (field, glacier, laser, ball)
    int nSkillThroughCount = 0;        // hits left before the object vanishes; 99999 = unlimited
    int nSeriesCount = 0;              // projectiles per shot (Arrow, Bullet)
    int nShotCount = 0;                // shots per cast
    float fSkillSpeed = 0.0f;          // launch impulse of projectiles and the energy ball
    PropertyType eProperty = PropertyType::Fire;

    // A level-1 record of that skill.
    explicit PlayerSkillData(PlayerSkillType eSkillType);

    // Sets the record up for permanent level nLevel; every in-stage option level goes back to 0.
    void SetSkillData(int nLevel);

    // Member-wise copy; the option arrays and sprites stay shared with this record.
    PlayerSkillData ShallowCopy() const { return *this; }

    // Milestone nIndex (0..3) in the selected locale; empty (and logged) for another index.
    std::string GetSkillLevelEffectDescript(int nIndex) const;

    // In-stage level of a held skill: 1 plus the sum of its option levels.
    int GetSkillCurLevel() const;

    // In-stage options (one pick raises an option's level by 1, up to its cap). Options
    // nOptionCount-2 and nOptionCount-1 open at permanent levels 10 and 30.
    // One opened option below its cap, drawn uniformly; none when every opened one is capped.
    [[nodiscard]] std::optional<int> GetSkillPossibleOption() const;
    // Whether GetSkillPossibleOption has anything to offer (draws nothing).
    bool HasPossibleOption() const;
    // Applies one pick of option nOption to this record; an index outside the options is
    // logged and changes nothing.
    void UpgradeOption(int nOption);
    // The card text of option nOption (a string-table key, at the option's current level); -1
    // gives the skill's description, any other index the empty text.
    std::string UpgradeOptionInfo(int nOption) const;
};
