// The in-stage options of a held hero skill: what each pick does and what its card says.
#include <string>
#include <vector>

#include "data/PlayerSkillData.h"
#include "engine/base/Log.h"
#include "engine/text/Random.h"

namespace {

using T = PlayerSkillType;

// Indexed by the number of PlayerSkillType, so the order has to follow the enum.
const std::array<std::string, 10> kDescription = {
    "화살을 발사해 적에게 피해를 입힌다.",
    "총알을 발사해 적에게 피해를 입힌다.",
    "검의 에너지를 발사해 적에게 피해를 입힌다.",
    "낙뢰로 적에게 피해를 입힌다. 적의 움직임을 멈출 수 있다.",
    "대지의 힘으로 적을 공격한다. 적을 넉백한다.",
    "부메랑을 던져 적을 공격한다. 다시 되돌아온다.",
    "얼음을 소환해 적을 공격한다. 적을 빙결시킨다.",
    "레이저를 발사해 지속 대미지를 준다.",
    "에너지 구체가 튕기며 대미지를 준다.",
    "지면을 불태워 지속 대미지를 준다. 화상을 입힌다.",
};

// These shared texts quote the amounts used in UpgradeOption, so a change to a factor there needs
// the matching change here.
const char* const kDamageUp = "대미지 30% 증가";
const char* const kPierce = "관통 횟수 1 상승";
const char* const kSeries = "발사 개체 1 증가, 대미지 20% 감소";
const char* const kShots = "연사 횟수 1 증가, 대미지 20% 감소";
const char* const kCoolDown = "쿨타임 20% 감소";

// Lists the options that can still be raised. The last two of a skill are locked by level: with
// five options, a skill below level 10 has the first three, from level 10 the first four, and from
// level 30 all five. Within those, an option at its maximum drops out.
std::vector<int> Candidates(const PlayerSkillData& d) {
    const int opened = d.nOptionCount - (d.nSkillLevel < 10 ? 1 : 0) - (d.nSkillLevel < 30 ? 1 : 0);
    std::vector<int> candidates;
    // The extra size checks keep the loop inside both level lists even if they are shorter than
    // nOptionCount.
    for (int i = 0; i < opened && i < d.nOptionCurLevel.size() && i < d.nOptionMaxLevel.size(); ++i)
        if (d.nOptionCurLevel[i] < d.nOptionMaxLevel[i]) candidates.push_back(i);
    return candidates;
}

}  // namespace

bool PlayerSkillData::HasPossibleOption() const { return !Candidates(*this).empty(); }

// Draws evenly among the open options below their maximum. An empty result means nothing is left
// to raise, the same condition HasPossibleOption reports as false.
std::optional<int> PlayerSkillData::GetSkillPossibleOption() const {
    const std::vector<int> candidates = Candidates(*this);
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Applies one step of an option to this record and then counts it. An index out of range is logged
// and changes nothing. The maximum level is enforced in Candidates, not here, so the index should
// come from GetSkillPossibleOption.
void PlayerSkillData::UpgradeOption(int nOption) {
    if (nOption < 0 || nOption >= nOptionCount || nOption >= nOptionCurLevel.size()) {
        engine::Log::Error("UpgradeOption: skill " + strPlayerSkillNameEng[static_cast<size_t>(ePlayerSkillType)] +
                           " has no option " + std::to_string(nOption));
        return;
    }
    // Damage steps are shares of fSkillDamage, which stays unchanged here, so they add up instead
    // of compounding: with a base of 100, two picks of option 0 bring +30 each, 60 in all and not
    // 69.
    const float D = fSkillDamage;
    // The level before this pick; 0 marks the first pick, which for some options switches an
    // effect on instead of strengthening it.
    const int level = nOptionCurLevel[nOption];
    // An extra shot is paid for with a fifth of the base damage per hit: at base 100, one pick
    // turns a current damage of 100 into 80 for each shot.
    auto moreShots = [&] {
        nShotCount += 1;
        fCurSkillDamage -= 0.2f * D;
    };
    auto moreSeries = [&] {
        nSeriesCount += 1;
        fCurSkillDamage -= 0.2f * D;
    };
    // Option 0 means more damage for every skill, so it is handled before the switch by type.
    if (nOption == 0) {
        fCurSkillDamage += 0.3f * D;
    } else {
        switch (ePlayerSkillType) {
            // Arrow and Bullet share options 1 to 3; the last two branches serve the explosion of
            // Bullet alone.
            case T::Arrow:
            case T::Bullet:
                if (nOption == 1) nSkillThroughCount += 1;
                else if (nOption == 2) moreSeries();
                else if (nOption == 3) moreShots();
                else if (level == 0) {  // Bullet option 4
                    bIsBoom = true;
                    // With a base of 60 the first pick adds 10 explosion damage and each later one
                    // adds 5, along with a wider blast.
                    fBoomDamage += (D / 3.0f) * 0.5f;
                } else {
                    fBoomScale += 0.25f;
                    fBoomDamage += (D / 3.0f) * 0.25f;
                }
                break;
            case T::Sword:
                if (nOption == 1) fSkillScale += 0.2f;
                else if (nOption == 2) moreShots();
                else fSkillCoolDown *= 0.8f;
                break;
            case T::Lightning:
                if (nOption == 1) moreShots();
                else if (nOption == 2) {
                    fCurSkillDamage += 0.15f * D;
                    fLightningStunTime += 0.5f;
                } else if (level == 0) {
                    // The first pick only turns the field on, with the damage and hold time the
                    // record already has; later picks raise those two.
                    bIsMagneticField = true;
                } else {
                    fMagneticDamage += 0.1f * D;
                    fHoldTime += 0.5f;
                }
                break;
            case T::Earthquake:
                if (nOption == 1) moreShots();
                else if (nOption == 2) fSkillScale += 0.3f;
                else if (nOption == 3) {
                    fKnockBackPower += 1.0f;
                    fCurSkillDamage += 0.15f * D;
                } else fSkillCoolDown *= 0.8f;
                break;
            case T::Boomerang:
                if (nOption == 1) moreShots();
                else if (nOption == 2) fSkillScale += 0.3f;
                else fSkillCoolDown *= 0.8f;
                break;
            case T::ChainGlacier:
                // A shorter interval is the gain here, so this step subtracts.
                if (nOption == 1) fChainInterval -= 0.2f;
                else if (nOption == 2) fSkillScale += 0.2f;
                else if (nOption == 3) fSkillCoolDown *= 0.8f;
                else fHoldTime += 3.0f;
                break;
            // Laser and EnergyBall have the same option layout; only the card text of option 4
            // tells them apart.
            case T::Laser:
            case T::EnergyBall:
                if (nOption == 1) fHoldTime += 3.0f;
                else if (nOption == 2) fSkillCoolDown *= 0.8f;
                else if (nOption == 3) fSkillScale += 0.2f;
                else nShotCount += 1;
                break;
            case T::DarkBurnFlame:
                if (nOption == 1) nShotCount += 1;
                else if (nOption == 2) fFlameDotDamage *= 1.5f;
                else if (nOption == 3) fSkillCoolDown *= 0.8f;
                else fSkillScale += 0.25f;
                break;
            default: break;
        }
    }
    // Raised last, because the branches above need the level from before the pick.
    nOptionCurLevel[nOption] += 1;
}

// Gives the card text for the next pick of an option, or for -1 the description of the skill
// itself. Its branches mirror those of UpgradeOption by type and index, so an option moved or
// added there has to be moved or added here as well. An unknown option gives an empty text.
std::string PlayerSkillData::UpgradeOptionInfo(int nOption) const {
    const auto type = static_cast<size_t>(ePlayerSkillType);
    if (nOption == -1) return type < kDescription.size() ? kDescription[type] : "";
    if (nOption < 0 || nOption >= nOptionCount) return "";
    if (nOption == 0) return kDamageUp;
    // The level before the pick decides between the text that announces a new effect and the one
    // that strengthens it.
    const int level = nOption < nOptionCurLevel.size() ? nOptionCurLevel[nOption] : 0;
    switch (ePlayerSkillType) {
        case T::Arrow:
            return nOption == 1 ? kPierce : nOption == 2 ? kSeries : kShots;
        case T::Bullet:
            // The explosion has texts for its first two picks; from level 2 on the result is
            // empty.
            if (nOption == 4) return level == 0 ? "적 피격 시 폭발" : level == 1 ? "폭발 범위 50% 증가, 대미지 50% 증가" : "";
            return nOption == 1 ? kPierce : nOption == 2 ? kSeries : kShots;
        case T::Sword:
            return nOption == 1 ? "공격 범위 20% 증가" : nOption == 2 ? kShots : kCoolDown;
        case T::Lightning:
            if (nOption == 3)
                return level == 0 ? "타격 지점에 자기장 생성" : level == 1 ? "자기장 대미지 50% 증가, 지속 시간 증가" : "";
            return nOption == 1 ? kShots : "스턴 시간 증가, 대미지 15% 증가";
        case T::Earthquake:
            return nOption == 1 ? kShots : nOption == 2 ? "공격 범위 30% 증가" : nOption == 3 ? "넉백 거리 증가, 대미지 15% 증가" : kCoolDown;
        case T::Boomerang:
            return nOption == 1 ? kShots : nOption == 2 ? "공격 범위 30% 증가" : kCoolDown;
        case T::ChainGlacier:
            return nOption == 1 ? "얼음 생성 간격 감소" : nOption == 2 ? "공격 범위 20% 증가" : nOption == 3 ? kCoolDown : "유지 시간 30% 증가";
        case T::Laser:
        case T::EnergyBall:
            if (nOption == 4) return ePlayerSkillType == T::Laser ? "레이저 개수 증가" : "에너지 볼 개수 증가";
            return nOption == 1 ? "지속 시간 증가" : nOption == 2 ? kCoolDown : "공격 범위 20% 증가";
        case T::DarkBurnFlame:
            return nOption == 1 ? "시전 횟수 증가" : nOption == 2 ? "화상 대미지 50% 증가" : nOption == 3 ? kCoolDown : "공격 범위 25% 증가";
        default: return "";
    }
}
