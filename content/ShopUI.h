#pragma once
#include <memory>
#include <vector>

#include "data/ContentEnums.h"
#include "core/UIWindow.h"
#include "engine/core/Routine.h"
#include "engine/core/Math.h"
#include "data/CoreEnums.h"
#include "data/RuneEnums.h"
#include "data/PetEnums.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class GameManager;
class PetDrawResult;
class RuneDrawResultListUI;
class ShopUI;

// One goods button of the shop: names the good it sells and starts the buying routine on its
// own object, so a routine whose button goes away while it asks for confirmation just ends.
class ShopButton : public engine::Component {
public:
    ShopButton() = default;
    ShopButton(const ShopButton&) = default;

    ShopItemType eType = ShopItemType::Gold_300;
    ShopUI* shopUI = nullptr;  // the window that sells it

    void Awake() override;
    void PushButton();
    ShopItemType GetShopItemType() const { return eType; }
};

// The shop: gold packs and rune draws for points, currency bundles and an Epic pet for mileage,
// and once a day 500 gold and a rune for free. A purchase is: confirmation (priced goods), the
// device check, the charge, and only when the back end took the price, the grant, the result
// window and the save. The free goods are marked used before their grant is asked for, so a
// second press cannot claim them twice; a grant the back end refuses gives the claim back.
class ShopUI : public UIWindow {
public:
    enum class ShopType { Product = 0, Mileage = 1 };

    ShopUI() = default;
    ShopUI(const ShopUI&) = delete;
    ~ShopUI() override;

    engine::GameObject* objectProductPanel = nullptr;
    engine::GameObject* objectMileagePanel = nullptr;
    engine::GameObject* obectCurMileage = nullptr;
    engine::Text* textCurMileage = nullptr;
    engine::GameObject* objectNextOpen_FreeRune = nullptr;
    engine::GameObject* objectNextOpen_FreeGold = nullptr;
    engine::GameObject* objectFocus = nullptr;
    engine::Transform* transformTabContents = nullptr;
    std::vector<engine::Button*> buttonTab;  // found under transformTabContents
    PetDrawResult* petDrawResult = nullptr;  // the pet screens' result window
    RuneDrawResultListUI* runeDrawResultListUI = nullptr;
    engine::Transform* transformShopItemContents = nullptr;
    std::vector<engine::Button*> buttonShopItem;  // every goods button, found under transformShopItemContents
    engine::Button* buttonDrawProbability = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::Button* buttonBack = nullptr;
    engine::Color colorGold{1, 0.7f, 0, 1};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Show() override;
    // Refused while a result window opened from here is showing.
    void Hide() override;
    void PushTab(int nIndex);
    void PushNotice();
    void UpdateMileageText();
    engine::Routine BuyShopItem(ShopItemType eType);
    // One rune id with the normal or advanced odds (grants nothing).
    static int GetRandomRune(bool bIsAdvanced);
    // One random Epic species (grants nothing).
    static PetType GetRandomEpicPet();

    // The rating a roll r in 0..99999 gives with the normal or advanced odds.
    static RuneRating RuneRatingForRoll(int r, bool bIsAdvanced);
    // What a currency good grants: its currency's item id and amount; false for other kinds.
    static bool CurrencyGood(ShopItemType eType, CurrencyType& currency, int& nItemId, int& nAmount);

private:
    void AfterDeviceCheck(ShopItemType eType);
    void ClaimFreeGold();
    void ClaimFreeRune();
    void BuyCurrency(ShopItemType eType, CurrencyType price);
    void BuyRunes(ShopItemType eType);
    void BuyEpicPet();
    void ShowReward(int nItemId, int nAmount);
    void ShowRunes(const std::vector<int>& runes);
    void ShowPets(const std::vector<PetType>& pets);
    bool ResultShowing() const;
    static void RaiseMission(MissionType eType, int nAmount);

    int nShownMileage_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The shop under the canvas, closed. The result windows are the scene's (a null one is logged and
// its result not shown).
ShopUI* BuildShopUI(engine::Transform* canvas, RuneDrawResultListUI* runeDrawResultListUI, PetDrawResult* petDrawResult);
