// The hero's stats, stage set-up and automatic fight.
#include <cmath>
#include <string>

#include "battle/Boomerang.h"
#include "battle/ChainGlacierPatrol.h"
#include "battle/EnergyBall.h"
#include "battle/PlayerLaserSkill.h"
#include "battle/Pet.h"
#include "battle/Player.h"
#include "battle/PlayerScanner.h"
#include "battle/PlayerShield.h"
#include "battle/PlayerSkill.h"
#include "data/PlayerSkillDatabase.h"
#include "battle/PlayerSummonButton.h"
#include "battle/SkillButton.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/UISound.h"
#include "core/effects/ShakeEffect.h"
#include "engine/gfx/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "data/Item.h"
#include "data/ItemDatabase.h"
#include "data/PetDataInfo.h"
#include "data/PetDatabase.h"
#include "data/PetStat.h"

namespace {

GameManager* Hub() { return GameManager::instance; }

// A null slider is skipped, so callers can pass optional UI parts unchecked. Both limits go in
// before the value, which therefore lands on a slider that already has its new range.
void SetSlider(engine::Slider* s, float min, float max, float value) {
    if (!s) return;
    s->SetMinValue(min);
    s->SetMaxValue(max);
    s->SetValue(value);
}

// Walks the tree depth first and puts the root at index 0, each parent ahead of its children.
// CoAttack counts on that order when it skips the first entry. A null root gives an empty list.
std::vector<engine::Transform*> SelfAndBelow(engine::Transform* root) {
    std::vector<engine::Transform*> out;
    if (!root) return out;
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        out.push_back(t);
        for (engine::Transform* c : t->children()) walk(c);
    };
    walk(root);
    return out;
}

// The vertical part comes first, as in atan2: (1, 0) gives 90 degrees and (0, 1) gives 0. A zero
// vector gives 0 as well.
float DegreesOf(float y, float x) { return std::atan2(y, x) * engine::kRad2Deg; }

// Whether a hero skill aims each shot at a monster; the others fire from the muzzle.
bool AimsAtMonster(PlayerSkillType type) {
    switch (type) {
        case PlayerSkillType::Lightning:
        case PlayerSkillType::DarkBurnFlame:
        case PlayerSkillType::Earthquake:
        case PlayerSkillType::Boomerang:
        case PlayerSkillType::ChainGlacier:
        case PlayerSkillType::EnergyBall: return true;
        default: return false;
    }
}

// The monster one shot aims at: one in the skill's range, else one anywhere on the field. The
// earthquake looks in its band, the glacier chain anywhere at once.
engine::GameObject* ShotTarget(PlayerScanner& scanner, PlayerSkillType type, float fRange) {
    constexpr float kAnywhere = 100;
    if (type == PlayerSkillType::ChainGlacier) return scanner.GetRandomEnemyCircle(kAnywhere);
    if (type == PlayerSkillType::Earthquake) {
        engine::GameObject* monster = scanner.GetRandomEnemyBox(fRange);
        return monster ? monster : scanner.GetRandomEnemyBox(kAnywhere);
    }
    engine::GameObject* monster = scanner.GetRandomEnemyCircle(fRange);
    return monster ? monster : scanner.GetRandomEnemyCircle(kAnywhere);
}

}  // namespace

// Start and FightSetting both call this, and whichever comes first does the work. The flag also
// keeps the click listeners single: a second pass would add another one to each summon button, and
// one click would then push it twice.
void Player::CollectSceneParts() {
    if (bPartsCollected_) return;
    bPartsCollected_ = true;
    if (!anim) anim = gameObject()->GetComponent<engine::Animator>();
    if (!playerScanner) playerScanner = gameObject()->GetComponent<PlayerScanner>();
    // Collected once, so a point added under the muzzle later is not seen. Entry 0 is the muzzle
    // itself and the firing points follow it.
    transformBulletStartPoints = SelfAndBelow(transformBulletStartPos);
    transformPetEntryPositionList = SelfAndBelow(transformPetEntryPos);
    if (transformSkillButtons && skillButtons.empty())
        skillButtons = transformSkillButtons->gameObject()->GetComponentsInChildren<SkillButton>(true);
    // Buttons start hidden; AddNewSkill shows them one at a time as skills fill the list.
    for (SkillButton* b : skillButtons) b->gameObject()->SetActive(false);
    if (transformSummonList && buttonsSummonList.empty())
        buttonsSummonList = transformSummonList->gameObject()->GetComponentsInChildren<PlayerSummonButton>(true);
    // The index is captured by value, so each button reports its own position in the list and not
    // the loop's final count.
    for (size_t k = 0; k < buttonsSummonList.size(); ++k)
        if (auto* button = buttonsSummonList[k]->gameObject()->GetComponent<engine::Button>())
            button->onClick.AddListener([this, k] { PushSummonButton(static_cast<int>(k)); });
    if (!shakeEffectShieldHpSlider && sliderShieldHp)
        shakeEffectShieldHpSlider = sliderShieldHp->gameObject()->GetComponent<ShakeEffect>();
    if (!shakeEffectShieldObject && objectShield) shakeEffectShieldObject = objectShield->GetComponent<ShakeEffect>();
    for (Pet* pet : petSuport)
        if (pet) pet->gameObject()->SetActive(false);
}

void Player::Start() {
    CollectSceneParts();
    Init();
}

// Plain starting values that hold until FightSetting runs UpdatePlayerStat, which works out
// attack, shield, crit and meat limits again from the equipment. The skill list is left empty
// here; the first skill is added in FightSetting.
void Player::Init() {
    fAtk = 5;
    nShieldHp = 100;
    fCriPer = 5;
    fEnhanceDamagePer = 0;
    fMeatCreateSpeed = 0;
    fMeatCreateEffectPercent = 0;
    nCurShieldHp = nShieldHp;
    nMaximumMeatAmount = 200;
    nCurMeat = 0;
    fCurExp = 0;
    SetSlider(sliderMeat, 0, static_cast<float>(nMaximumMeatAmount), static_cast<float>(nCurMeat));
    listPlayerSkill.clear();
    ePlayerState = PlayerState::Idel;
}

// Adds up base values, items and slot upgrades first, then the flat rating bonuses, and applies
// the percentages last. With base attack 5, an item's 10, an upgrade's 5, a flat rating of 4 and a
// 50 percent rating, fAtk is (20 + 4) * 1.5 = 36. Crit and enhance damage percentages are simply
// added, not multiplied.
void Player::UpdatePlayerStat() {
    float A = 5, C = 3, M = 0, E = 0;
    int X = 200, S = 100, T = 0;
    float RA = 0, PA = 0, PC = 0, RM = 0, PM = 0, PE = 0, PS = 0, PX = 0;
    int RS = 0, RX = 0;
    // Ids and ratings are parallel lists, so only slots present in both are read.
    const int slots = static_cast<int>(std::min(nEquipItemId.size(), eEquipItemRating.size()));
    for (int i = 0; i < slots; ++i) {
        if (nEquipItemId[static_cast<size_t>(i)] == -1) continue;
        const Item* row = ItemDatabase::Get().GetItemInfo(nEquipItemId[static_cast<size_t>(i)],
                                                           eEquipItemRating[static_cast<size_t>(i)]);
        if (!row) {
            // Only a damaged record can name an item the table lacks: it adds nothing.
            engine::Log::Warning("Player.UpdatePlayerStat: no item " + std::to_string(nEquipItemId[static_cast<size_t>(i)]) +
                                 " in slot " + std::to_string(i));
            continue;
        }
        A += row->fAtk;
        C += row->fCriPer;
        M += row->fMeatCreateSpeed;
        E += row->fEnhanceDamagePer;
        X += row->nMaximumMeatAmount;
        S += row->nHp;
        RA += row->fRatingAtkEffectCount;
        PA += row->fRatingAtkEffectPercent;
        PC += row->fRatingCriEffectPercent;
        RM += row->fRatingMeatCreateEffectCount;
        PM += row->fRatingMeatCreateEffectPercent;
        PE += row->fRatingEnhanceDamageEffectPercent;
        RS += row->nRatingShieldHpEffectCount;
        PS += row->fRatingShieldHpEffectPercent;
        RX += row->nRatingMaximumMeatEffectCount;
        PX += row->fRatingMaximumMeatEffectPercent;
    }
    std::array<PlayerEquipUpgradeEffect, 6> slotEffects{};
    PlayerShieldUpgradeEffect shield{};
    // Without a game manager the upgrade effects stay at their default values and the stats come
    // from base values and items alone.
    if (Hub()) {
        slotEffects = Hub()->CalculationForUpgradeValue(false);
        shield = Hub()->CalculationForShieldUpgradeValue(false);
    }
    playerShieldUpgradeEffect = shield;
    // There are six upgrade entries, one for each of the first six slots; the second test keeps
    // the loop inside a shorter equipment list.
    for (int j = 0; j < 6 && j < slots; ++j) {
        if (nEquipItemId[static_cast<size_t>(j)] == -1) continue;  // an empty slot's level adds nothing
        const PlayerEquipUpgradeEffect& U = slotEffects[static_cast<size_t>(j)];
        A += U.fAddedAtk;
        C += U.fAddedCriPer;
        M += U.fAddedMeatCreateSpeed;
        E += U.fAddedEnhanceDamagePer;
        S += U.nAddedHp;
        X += U.nAddedMaximumMeatAmount;
        T += U.nStartMeatAmount;
    }
    fAtk = (A + RA) * (PA / 100.0f + 1.0f);
    // The shield's own hit points are added after the percentage and are not scaled by it. The
    // cast drops the fraction: 105 points with 10 percent make 115.5, cut to 115, and a shield
    // bonus of 20 then gives 135.
    nShieldHp = shield.nAddedHp + static_cast<int>((PS / 100.0f + 1.0f) * static_cast<float>(S + RS));
    fCriPer = C + PC;
    fEnhanceDamagePer = E + PE;
    nMaximumMeatAmount = static_cast<int>((PX / 100.0f + 1.0f) * static_cast<float>(X + RX));
    fMeatCreateSpeed = M + RM;
    fMeatCreateEffectPercent = PM;
    fReflexDamage = shield.fReflexDamage;
    fDef = shield.fDef;
    // Current meat and shield points restart here, so calling this in the middle of a fight
    // refills the shield and throws away the collected meat.
    nCurMeat = T;
    nCurShieldHp = nShieldHp;
}

void Player::UpdateWaveProgressSlider(int nWaveMax, int nCurWave) {
    SetSlider(sliderWaveProgress, 0, static_cast<float>(nWaveMax), static_cast<float>(nCurWave));
}

// Prepares the hero for a stage, and can run again for the next one. Everything is hidden or reset
// first, then the stats are computed, and only then are the skills, sliders and cooldowns filled
// from them.
void Player::FightSetting() {
    CollectSceneParts();
    if (anim) {
        anim->SetBool("Idle", true);
        anim->SetBool("Action", false);
    }
    SetSlider(sliderExp, 0, 100, 0);
    fMeatCreateSpeed = 0;
    fMeatCreateEffectPercent = 0;
    nCurMeat = 0;
    fCurExp = 0;
    // Shows 0 of 10 until UpdateWaveProgressSlider is called with other numbers.
    UpdateWaveProgressSlider(10, 0);

    // Support pets.
    for (size_t j = 0; j < petSuport.size(); ++j) {
        Pet* body = petSuport[j];
        // A support place with no entry in nSuportPetIndex gets -1, which fails the ownership test
        // below and leaves its pet hidden.
        const int index = j < nSuportPetIndex.size() ? nSuportPetIndex[j] : -1;
        const bool owned = Hub() && index >= 0 && index < static_cast<int>(Hub()->petDataInfoList.size()) &&
                           Hub()->petDataInfoList[static_cast<size_t>(index)].bIsOpenPet;
        if (!body) continue;
        body->gameObject()->SetActive(owned);
        if (owned) body->SetPet(index, true);
    }

    for (SkillButton* b : skillButtons) b->gameObject()->SetActive(false);
    for (PlayerSummonButton* b : buttonsSummonList) b->gameObject()->SetActive(false);

    // Summon buttons of the deck.
    for (size_t j = 0; j < buttonsSummonList.size(); ++j) {
        // Button j belongs to deck entry j. Running out of deck entries ends the loop, while a bad
        // pet index skips just that button, so the later ones keep their positions.
        if (!Hub() || j >= Hub()->nSelectSummonPetListIndex.size()) break;
        const int d = Hub()->nSelectSummonPetListIndex[j];
        const auto& pets = PetDatabase::Get().petList;
        // The index must fit both lists: the database supplies pictures and summon cost, the game
        // manager's list the level.
        if (d < 0 || d >= static_cast<int>(pets.size()) || d >= static_cast<int>(Hub()->petDataInfoList.size())) continue;
        buttonsSummonList[j]->gameObject()->SetActive(true);
        const PetStat& row = pets[static_cast<size_t>(d)];
        buttonsSummonList[j]->SetData(row.spritePet, row.spritePetProperty,
                                      Hub()->petDataInfoList[static_cast<size_t>(d)].nLevel, row.nSummonCost);
    }

    ePlayerState = PlayerState::Idel;
    // Has to come before the sliders below, which take their upper limits from nMaximumMeatAmount
    // and nShieldHp, and before the shield is given its data.
    UpdatePlayerStat();

    if (playerShield) playerShield->SetShieldData();
    // Icon names count from 1 while the level counts from 0, so level 0 loads ShieldIcon/1.
    if (imageShieldHpIcon)
        imageShieldHpIcon->sprite = engine::Resources::LoadSprite("ShieldIcon/" + std::to_string(nPlayerShieldLevel + 1));

    listPlayerSkill.clear();
    // Added right after the list is emptied, so the arrow always takes index 0 and with it the
    // first skill button.
    AddNewSkill(PlayerSkillType::Arrow);

    // Changes only the range: the slider's own value is put back, and showing the meat is left to
    // UpdateMeatSlider.
    SetSlider(sliderMeat, 0, static_cast<float>(nMaximumMeatAmount), sliderMeat ? sliderMeat->value() : 0);
    UpdateMeatSlider();
    if (gameObject()->activeInHierarchy()) StartCoroutine(CoCreateMeat());

    for (size_t k = 0; k < buttonsSummonList.size(); ++k) {
        // Buttons still hidden at this point got no pet from the deck and need no cooldown reset.
        if (!buttonsSummonList[k]->gameObject()->activeSelf()) continue;
        buttonsSummonList[k]->SetCoolDown(0);
        if (k < fSummonCooldown.size()) fSummonCooldown[k] = 0;
    }
    UpdateSkillLevel();
    SetSlider(sliderShieldHp, 0, static_cast<float>(nShieldHp), static_cast<float>(nCurShieldHp));
}

// Cooldowns run down by the physics step, and only while the stage is running. Skill cooldowns go
// on below zero, since AutoHunt takes a negative value as ready; summon cooldowns stop at the
// first value that is not above zero.
void Player::FixedUpdate() {
    if (!Hub() || !Hub()->bIsStageStart) return;
    const float dt = engine::Time::FixedDeltaTime();
    for (auto& skill : listPlayerSkill) skill->fCurSkillCoolDown -= dt;
    for (float& c : fSummonCooldown)
        if (c > 0) c -= dt;
    AutoHunt();
}

// Starts a cast for each skill whose cooldown has run out and which finds a monster in range. A
// skill without a target keeps its negative cooldown and so tries again on the next physics step.
void Player::AutoHunt() {
    if (ePlayerState == PlayerState::Dead || !playerScanner) return;
    for (size_t i = 0; i < listPlayerSkill.size(); ++i) {
        // Holding the shared pointer keeps the record alive for the whole cast, even if
        // listPlayerSkill is cleared meanwhile.
        std::shared_ptr<PlayerSkillData> skill = listPlayerSkill[i];
        // Exactly 0 does not count as ready. A cooldown reset to 0 fires one step later, once
        // FixedUpdate has taken the step's time off it.
        if (!(skill->fCurSkillCoolDown < 0)) continue;
        // This target shows that the cast is worthwhile and sets the direction of arrows, bullets
        // and swords. Skills that aim at a monster choose again for every shot through ShotTarget.
        objectTarget = skill->ePlayerSkillType == PlayerSkillType::Earthquake
                           ? playerScanner->GetRandomEnemyBox(skill->fSkillRange)
                           : playerScanner->GetNearestCircle(skill->fSkillRange);
        if (!objectTarget) continue;
        // The cooldown must be set before the cast starts: CoAttack may put it back to 0 when it
        // finds no monster, and setting it afterwards would overwrite that.
        SetSkillCoolDown(static_cast<int>(i), skill->fSkillCoolDown);
        // The target is handed over in the member objectTarget, so the coroutine has to read it
        // before the next skill in this loop replaces it.
        StartCoroutine(CoAttack(skill));
    }
}

// Skills and buttons share one index. A skill beyond the last button still gets its cooldown, it
// just has nothing to show it on.
void Player::SetSkillCoolDown(int nIndex, float CoolDown) {
    if (nIndex < 0 || nIndex >= static_cast<int>(listPlayerSkill.size())) return;
    listPlayerSkill[static_cast<size_t>(nIndex)]->fCurSkillCoolDown = CoolDown;
    if (nIndex < static_cast<int>(skillButtons.size())) skillButtons[static_cast<size_t>(nIndex)]->SetCoolDown(CoolDown);
}

// Searches by type because a running cast knows its type but not its place in the list. Each
// record of that type is reset.
void Player::SetSkillCoolDownZero(PlayerSkillType eSkillType) {
    for (size_t i = 0; i < listPlayerSkill.size(); ++i) {
        if (listPlayerSkill[i]->ePlayerSkillType != eSkillType) continue;
        listPlayerSkill[i]->fCurSkillCoolDown = 0;
        if (i < skillButtons.size()) skillButtons[i]->SetCoolDown(0);
    }
}

// Fires nShotCount shots with a pause after each, the pause depending on the skill type. Arrow,
// Bullet and Sword send a volley of nSeriesCount projectiles per shot; the other types place one
// object per shot.
engine::Routine Player::CoAttack(std::shared_ptr<PlayerSkillData> skill) {
    if (!objectTarget) co_return;
    // The position is copied and the pointer dropped, because the monster may be gone after a
    // wait. All volleys of the cast therefore fly toward the spot where it stood at the start.
    const engine::Vector3 vecPos = objectTarget->transform()->position();
    objectTarget = nullptr;
    const PlayerSkillType type = skill->ePlayerSkillType;
    PoolManager* pool = Hub() ? Hub()->poolManager : nullptr;

    // The arrow alone plays the hero's shot animation, and its first volley waits 0.2 seconds for
    // it. With three shots the volleys leave at 0.2, 0.4 and 0.6 seconds, and the hero returns to
    // idle at 0.8.
    if (type == PlayerSkillType::Arrow) {
        if (anim) {
            anim->SetBool("Idle", false);
            anim->SetBool("Action", true);
            anim->SetTrigger("Shot");
        }
        PlayUISound(AudioManager::Sfx::ArrowShot);
        co_await engine::WaitForSeconds(0.2f);
    }

    // These helpers capture by reference and still work after a wait, because the locals live in
    // the coroutine's frame. With no pool, take returns null; the shot then puts nothing on the
    // field but keeps its pause.
    auto take = [&]() -> engine::GameObject* { return pool ? pool->GetPlayerSkill(static_cast<int>(type)) : nullptr; };
    auto arm = [&](engine::GameObject* obj, std::shared_ptr<PlayerSkillData> record) {
        if (auto* ps = obj->GetComponent<PlayerSkill>()) ps->SetData(std::move(record));
    };
    // Gives each projectile a record of its own, so a plain field changed on one shot does not
    // reach the held skill or the other shots.
    auto copy = [&] { return std::make_shared<PlayerSkillData>(skill->ShallowCopy()); };

    // The count is read from the held record on every round, so a change to it during the cast
    // lengthens or shortens that cast.
    for (int nShotCount = 0; nShotCount < skill->nShotCount; ++nShotCount) {
        float pause = 1.0f;
        engine::GameObject* monster = nullptr;
        if (AimsAtMonster(type)) {
            // Relies on AutoHunt having turned away a null playerScanner. Picking the monster anew
            // after each pause means the pointer is used in the same step in which it was found.
            monster = ShotTarget(*playerScanner, type, skill->fSkillRange);
            // No monster left ends the cast; a cast that never fired gives its cooldown back.
            if (!monster) {
                if (nShotCount == 0) SetSkillCoolDownZero(type);
                co_return;
            }
        }
        switch (type) {
            case PlayerSkillType::Arrow:
            case PlayerSkillType::Bullet:
            case PlayerSkillType::Sword: {
                engine::Vector3 hero = transform()->position();
                // Turning the muzzle turns the firing points below it, so the whole fan faces the
                // target before their positions are read. A target 3 right of and 3 above the hero
                // gives 45 degrees.
                if (transformBulletStartPos)
                    transformBulletStartPos->SetRotation(DegreesOf(vecPos.y - hero.y, vecPos.x - hero.x));
                const engine::Vector3 muzzle = transformBulletStartPos ? transformBulletStartPos->position() : hero;
                for (int b = 0; b < skill->nSeriesCount; ++b) {
                    engine::GameObject* obj = take();
                    if (!obj) break;
                    obj->transform()->SetPosition(muzzle);
                    arm(obj, copy());
                    engine::Vector2 d{};
                    // Entry 0 is the muzzle, so projectile b flies toward entry b + 1. The muzzle
                    // needs at least nSeriesCount points below it, as a projectile without one has
                    // no direction.
                    if (b + 1 < static_cast<int>(transformBulletStartPoints.size())) {
                        engine::Vector3 p = transformBulletStartPoints[static_cast<size_t>(b + 1)]->position();
                        d = {p.x - muzzle.x, p.y - muzzle.y};
                    }
                    obj->transform()->SetRotation(DegreesOf(d.y, d.x));
                    // Takes the length out, so the impulse depends on fSkillSpeed alone: a firing
                    // point 2 units from the muzzle shoots no faster than one at 0.5.
                    d = d.Normalized();
                    if (auto* rb = obj->GetComponent<engine::Rigidbody2D>())
                        rb->AddForce(d * skill->fSkillSpeed, engine::ForceMode2D::Impulse);
                }
                if (type == PlayerSkillType::Sword) PlayUISound(AudioManager::Sfx::EnergySword);
                else if (type == PlayerSkillType::Bullet) PlayUISound(AudioManager::Sfx::BulletShot);
                pause = 0.2f;
                break;
            }
            case PlayerSkillType::Lightning:
            case PlayerSkillType::DarkBurnFlame: {
                engine::GameObject* obj = take();
                if (obj) {
                    obj->transform()->SetPosition(monster->transform()->position());
                    // DarkBurnFlame keeps the held record: its pierce runs down across casts.
                    arm(obj, type == PlayerSkillType::DarkBurnFlame ? skill : copy());
                }
                PlayUISound(type == PlayerSkillType::Lightning ? AudioManager::Sfx::Lightning
                                                               : AudioManager::Sfx::EnergySword);
                pause = type == PlayerSkillType::Lightning ? 0.7f : 1.0f;
                break;
            }
            case PlayerSkillType::Earthquake: {
                if (engine::GameObject* obj = take()) {
                    // The quake takes its x from the shield, or from the hero if there is no
                    // shield, and only its height from the monster.
                    float x = objectShield ? objectShield->transform()->position().x : transform()->position().x;
                    obj->transform()->SetPosition({x, monster->transform()->position().y, 0});
                    arm(obj, copy());
                }
                PlayUISound(AudioManager::Sfx::TrollEarthQauke);
                pause = 1.0f;
                break;
            }
            case PlayerSkillType::Boomerang: {
                if (engine::GameObject* obj = take()) {
                    obj->transform()->SetPosition(transformBulletStartPos ? transformBulletStartPos->position()
                                                                          : transform()->position());
                    arm(obj, copy());
                    // The boomerang needs two calls: the skill record went to its PlayerSkill part
                    // above, and this one passes the monster to fly at.
                    if (auto* boomerang = obj->GetComponent<Boomerang>()) boomerang->SetData(monster->transform());
                }
                PlayUISound(AudioManager::Sfx::Boomerang);
                pause = 1.0f;
                break;
            }
            case PlayerSkillType::ChainGlacier: {
                if (engine::GameObject* obj = take()) {
                    obj->transform()->SetPosition(monster->transform()->position());
                    // The record goes to the patrol component here and not through arm, unlike
                    // most other skills.
                    if (auto* patrol = obj->GetComponent<ChainGlacierPatrol>()) patrol->SetData(copy());
                }
                pause = 1.0f;
                break;
            }
            case PlayerSkillType::Laser: {
                if (engine::GameObject* obj = take()) {
                    obj->transform()->SetPosition(transformBulletStartPos ? transformBulletStartPos->position()
                                                                          : transform()->position());
                    // The beam receives plain values, so later changes to the skill or to the
                    // hero's crit do not reach it. The hero's attack is not passed; the beam reads
                    // it at each damage tick.
                    if (auto* beam = obj->GetComponent<PlayerLaserSkill>())
                        beam->SetData(skill->fCurSkillDamage, fCriPer, skill->fSkillScale, skill->eProperty,
                                      skill->fHoldTime);
                }
                PlayUISound(AudioManager::Sfx::Laser);
                pause = 0.0f;  // every beam of the cast starts in the same step
                break;
            }
            case PlayerSkillType::EnergyBall: {
                if (engine::GameObject* obj = take()) {
                    obj->transform()->SetPosition(monster->transform()->position());
                    // The held record itself: options picked during the flight apply at once.
                    if (auto* ball = obj->GetComponent<EnergyBall>()) ball->SetData(skill);
                }
                PlayUISound(AudioManager::Sfx::EnergyBall);
                pause = 1.0f;
                break;
            }
            default:
                // The cooldown set by AutoHunt stays spent, so an unknown type is logged once per
                // cooldown and not on every step.
                engine::Log::Error("Player.CoAttack: no hero skill of type " + std::to_string(static_cast<int>(type)));
                co_return;
        }
        if (pause <= 0) continue;
        co_await engine::WaitForSeconds(pause);
    }

    // Runs after the last shot's pause. The early exits above skip it without harm to the pose,
    // since an arrow cast never takes them once it has begun its animation.
    if (type == PlayerSkillType::Arrow && anim) {
        anim->SetBool("Idle", true);
        anim->SetBool("Action", false);
    }
}

// Appends a skill at the level the game manager holds for it, or at level 1 if it holds none. A
// type missing from the database adds nothing, and a type already in the list is added a second
// time.
void Player::AddNewSkill(PlayerSkillType eType) {
    const PlayerSkillData* row = PlayerSkillDatabase::Get().GetSkillData(eType);
    if (!row) return;
    // Works on a copy, because SetSkillData and later changes would otherwise write into the
    // shared database row.
    auto skill = std::make_shared<PlayerSkillData>(row->ShallowCopy());
    const int t = static_cast<int>(eType);
    const int level = Hub() && t < static_cast<int>(Hub()->nPlayerSkillLevel.size())
                          ? Hub()->nPlayerSkillLevel[static_cast<size_t>(t)]
                          : 1;
    skill->SetSkillData(level);
    listPlayerSkill.push_back(skill);
    const size_t n = listPlayerSkill.size();
    // The list is never empty after the push, so n - 1 cannot wrap around. The third skill, for
    // example, gets button 2; one past the last button still fights, only without a button.
    if (n - 1 < skillButtons.size()) {
        skillButtons[n - 1]->gameObject()->SetActive(true);
        skillButtons[n - 1]->SetIndex(static_cast<int>(n - 1));
    }
}

void Player::UpdateSkillLevel() {
    for (size_t i = 0; i < listPlayerSkill.size() && i < skillButtons.size(); ++i) skillButtons[i]->UpdateSkillLevelText();
}

// Scales the marker to twice the range because the range is a radius: a range of 3 gives the
// circle a scale of 6, which fits a picture 1 unit across. The marker is placed at the hero once
// and does not follow.
void Player::ShowSkillRange(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(listPlayerSkill.size())) return;
    const PlayerSkillData& d = *listPlayerSkill[static_cast<size_t>(nIndex)];
    const float r = d.fSkillRange;
    engine::GameObject* marker = nullptr;
    if (d.ePlayerSkillType == PlayerSkillType::Earthquake) {
        marker = objectSkillRangeBox;
        if (marker)
            marker->transform()->SetLocalScale({vecBoxRangeSize.x * r * 2, vecBoxRangeSize.y * r * 2, vecBoxRangeSize.z * r * 2});
    } else {
        marker = objectSkillRangeCircle;
        if (marker) marker->transform()->SetLocalScale({2 * r, 2 * r, 2 * r});
    }
    if (!marker) return;
    marker->SetActive(true);
    marker->transform()->SetPosition(transform()->position());
}

// Hides both markers, so the caller need not know which shape the skill used.
void Player::HideSkillRange() {
    if (objectSkillRangeCircle) objectSkillRangeCircle->SetActive(false);
    if (objectSkillRangeBox) objectSkillRangeBox->SetActive(false);
}
