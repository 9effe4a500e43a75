// The upgrade screen's purchases: one, five or ten levels of the selected slot or of the shield,
// and one level at a time over all slots. Each is a chain of back-end answers; the screen stays
// busy from the press to the chain's last answer.
#include <algorithm>
#include <climits>
#include <string>

#include "backend/PlayfabManager.h"
#include "battle/Player.h"
#include "core/GameManager.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "equipment/UpgradeCharge.h"
#include "equipment/UpgradeEquipButton.h"
#include "data/UpgradePrices.h"
#include "equipment/UpgradeUI.h"

namespace {

// One value for the four purchase presses, each of which hands it to AcceptTouch and gives up when
// that declines.
constexpr float kPurchaseCoolDown = 0.5f;

GameManager* Hub() { return GameManager::instance; }
// The callbacks below call these helpers again instead of capturing the pointers, because the
// answer comes later and the game objects may have changed by then.
Player* Hero() { return GameManager::instance ? GameManager::instance->player : nullptr; }

// A price the balances can pay fits an int; a larger one is never charged.
int AsAmount(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX)); }

// Compares against the full long long price, not the clamped amount. A price of 3000000000 would
// be cut to INT_MAX by AsAmount and could then look payable; here it is refused for any int
// balance.
bool Covers(int balance, long long price) { return static_cast<long long>(balance) >= price; }

}  // namespace

// The returned function holds only a weak reference to alive_. Once the screen is destroyed the
// lock fails and the answer is dropped, so a captured this is not touched.
std::function<void(bool)> UpgradeUI::WhileAlive(std::function<void(bool)> then) {
    std::weak_ptr<int> alive = alive_;
    return [alive, then = std::move(then)](bool ok) {
        if (alive.lock()) then(ok);
    };
}

// With no back end, done runs before this method returns. Callers therefore raise the busy flag
// before calling, so that the Release inside done has the last word.
void UpgradeUI::ReadBalances(std::function<void(bool)> done) {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        engine::Log::Error("UpgradeUI: no back end to read the balances from");
        done(false);
        return;
    }
    pm->GetCurrency(WhileAlive(std::move(done)));
}

// Buys one level of the selected slot: fix the price, raise the busy flag, read the balances,
// check them, pay, and only then raise the level. Each way out after the flag goes up calls
// Release; a missed one would leave the screen locked.
void UpgradeUI::PushUpgrade() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    Player* hero = Hero();
    // AcceptTouch is asked last, so a press already ruled out by the busy flag does not reach the
    // cool-down.
    if (!hub || !hero || bIsAllUpgrading_ || !AcceptTouch(kPurchaseCoolDown)) return;
    // SelectedSlotLevel answers 0 for a bad index, which would price a slot that does not exist,
    // so the range is tested here first.
    if (nCurSelectIndex < 0 || nCurSelectIndex >= static_cast<int>(hero->nPlayerEquipUpgradeValue.size())) return;
    const int slot = nCurSelectIndex;
    const upgradeprices::Cost price = upgradeprices::EquipLevel(SelectedSlotLevel());
    bIsAllUpgrading_ = true;
    nUpgradeNeedGold = AsAmount(price.nGold);
    nUpgradeNeedUpgradeStone = AsAmount(price.nStone);
    engine::Log::Info("강화석 소모량 : " + std::to_string(nUpgradeNeedUpgradeStone));
    const upgradecharge::Charge charge{nUpgradeNeedGold, nUpgradeNeedUpgradeStone, CurrencyType::UpgradeStone, true};
    // Both forms of the price travel along: the exact one for the check after the read, the
    // clamped one in charge for the payment.
    ReadBalances([this, slot, price, charge](bool read) {
        GameManager* hub = Hub();
        if (!read || !hub) {
            Release();
            return;
        }
        if (!Covers(hub->nCurGold, price.nGold) || !Covers(hub->nCurUpgradeStone, price.nStone)) {
            Release();
            Refuse("재료가 부족합니다.");
            return;
        }
        upgradecharge::Pay(charge, alive_, "UpgradeUI", [this, slot](bool bought) {
            // Comes first because SelectUpgradeEquip returns at once while the flag is up, which
            // would leave the old level and price on the screen.
            Release();
            Player* hero = Hero();
            if (!bought || !hero) return;
            PlayUpgradeEffects();
            ++hero->nPlayerEquipUpgradeValue[static_cast<size_t>(slot)];
            if (UpgradeEquipButton* b = upgradeEquipButtons[static_cast<size_t>(slot)]) b->ShowParticle();
            Save();
            // Selection is blocked during a purchase, so this is still the slot that was paid for.
            // A slot raised from 4 to 5 now shows the price for leaving level 5.
            SelectUpgradeEquip(nCurSelectIndex);
            CheckMultiUpgrade();
            SetButtons();
        });
    });
}

void UpgradeUI::PushShieldUpgrade() {
    GameManager* hub = Hub();
    if (!hub || !Hero() || bIsAllUpgrading_ || !AcceptTouch(kPurchaseCoolDown)) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    const int level = ShieldLevel();
    // The cap is tested before the busy flag goes up, so this refusal has nothing to release.
    if (level >= hub->nMaxShieldLevel) {
        Refuse("이미 최대 강화치 입니다.");
        return;
    }
    bIsAllUpgrading_ = true;
    const upgradeprices::Cost price = upgradeprices::ShieldLevel(level);
    nUpgradeNeedGold = AsAmount(price.nGold);
    nUpgradeNeedUpgradeStone = AsAmount(price.nStone);
    const upgradecharge::Charge charge{nUpgradeNeedGold, nUpgradeNeedUpgradeStone, CurrencyType::ShieldUpgradeStone, false};
    ReadBalances([this, price, charge](bool read) {
        GameManager* hub = Hub();
        if (!read || !hub) {
            Release();
            return;
        }
        if (!Covers(hub->nCurGold, price.nGold) || !Covers(hub->nCurShieldUpgradeStone, price.nStone)) {
            Release();
            Refuse("재료가 부족합니다.");
            return;
        }
        // The level rises only on a confirmed payment and is saved before the repaint.
        // SetShieldUpgrade also checks the busy flag, hence the Release at the top.
        upgradecharge::Pay(charge, alive_, "UpgradeUI", [this](bool bought) {
            Release();
            Player* hero = Hero();
            if (!bought || !hero) return;
            ++hero->nPlayerShieldLevel;
            Save();
            SetShieldUpgrade();
            CheckMultiUpgrade();
            PlayUpgradeEffects();
        });
    });
}

// Buys several levels as one payment, for the slot or the shield according to the open tab. There
// is no partial result: the full count is added or nothing is.
void UpgradeUI::MultiUpgrade(int nUpgradeCount) {
    GameManager* hub = Hub();
    if (!hub || !Hero() || bIsAllUpgrading_ || !AcceptTouch(kPurchaseCoolDown)) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (nUpgradeCount <= 0) return;
    const bool shield = nCurTab == static_cast<int>(UpgradeType::Shield);
    if (!shield && nCurTab != static_cast<int>(UpgradeType::Equipment)) return;
    const int level = shield ? ShieldLevel() : SelectedSlotLevel();
    const upgradeprices::Cost total = shield ? upgradeprices::ShieldLevels(level, nUpgradeCount)
                                             : upgradeprices::EquipLevels(level, nUpgradeCount);
    // A run that would pass the cap is refused whole, not shortened: with a cap of 12, five levels
    // from level 8 would reach 13.
    if (shield && level + nUpgradeCount > hub->nMaxShieldLevel) {
        Refuse("이미 최대 강화치 입니다.");
        return;
    }
    const CurrencyType stoneType = shield ? CurrencyType::ShieldUpgradeStone : CurrencyType::UpgradeStone;
    // An early look at the cached balances that ends quietly and spares a back-end read. The check
    // after the read is the one that decides.
    if (!Covers(hub->nCurGold, total.nGold) || !Covers(*hub->CachedBalance(stoneType), total.nStone)) return;
    bIsAllUpgrading_ = true;
    const int slot = nCurSelectIndex;
    const upgradecharge::Charge charge{AsAmount(total.nGold), AsAmount(total.nStone), stoneType, false};
    // The tab and the slot are captured at the press, so the levels go to what was priced then.
    ReadBalances([this, shield, slot, nUpgradeCount, total, charge](bool read) {
        GameManager* hub = Hub();
        if (!read || !hub) {
            Release();
            return;
        }
        if (!Covers(hub->nCurGold, total.nGold) || !Covers(*hub->CachedBalance(charge.eStone), total.nStone)) {
            Release();
            Refuse("재료가 부족합니다.");
            return;
        }
        upgradecharge::Pay(charge, alive_, "UpgradeUI", [this, shield, slot, nUpgradeCount](bool bought) {
            Release();
            Player* hero = Hero();
            if (!bought || !hero) return;
            if (shield) {
                hero->nPlayerShieldLevel += nUpgradeCount;
                SetShieldUpgrade();
            } else {
                hero->nPlayerEquipUpgradeValue[static_cast<size_t>(slot)] += nUpgradeCount;
                if (UpgradeEquipButton* b = upgradeEquipButtons[static_cast<size_t>(slot)]) b->ShowParticle();
                SetButtons();
                SelectUpgradeEquip(nCurSelectIndex);
            }
            CheckMultiUpgrade();
            PlayUpgradeEffects();
            Save();
        });
    });
}

// Plans from balances read after the press, so unlike the other purchases it has no price to show
// or check beforehand.
void UpgradeUI::PushAllUpgrade() {
    GameManager* hub = Hub();
    if (!hub || !Hero() || !AcceptTouch(kPurchaseCoolDown) || bIsAllUpgrading_) return;
    bIsAllUpgrading_ = true;
    ReadBalances([this](bool read) {
        GameManager* hub = Hub();
        Player* hero = Hero();
        if (!read || !hub || !hero) {
            Release();
            return;
        }
        upgradeprices::AllSlotsPlan plan =
            upgradeprices::PlanAllSlots(hero->nPlayerEquipUpgradeValue, hub->nCurGold, hub->nCurUpgradeStone);
        // A plan with no gold or no stones to pay is dropped without a message or a payment.
        if (plan.total.nGold == 0 || plan.total.nStone == 0) {
            Release();
            return;
        }
        const upgradecharge::Charge charge{AsAmount(plan.total.nGold), AsAmount(plan.total.nStone), CurrencyType::UpgradeStone, false};
        // The planned levels move into the callback and replace the hero's whole list there. That
        // relies on the busy flag, since a slot raised in the meantime would be overwritten.
        upgradecharge::Pay(charge, alive_, "UpgradeUI", [this, levels = std::move(plan.nLevels)](bool bought) {
            Player* hero = Hero();
            if (!bought || !hero) {
                Release();
                return;
            }
            hero->nPlayerEquipUpgradeValue = levels;
            // Saved at once: the levels are paid for, whatever the next read answers.
            Save();
            // The screen stays busy through this second read so that the offers are judged on the
            // balances after payment. Its result is ignored: the levels are already bought, and a
            // failed read must still release the screen.
            ReadBalances([this](bool) {
                Release();
                SetButtons();
                SelectUpgradeEquip(nCurSelectIndex);
                PlayUpgradeEffects();
                CheckMultiUpgrade();
            });
        });
    });
}
