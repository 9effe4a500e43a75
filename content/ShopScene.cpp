/*
 * Builds the three windows and stores each in the hub; a pet screen or home button the hub lacks
 * is passed on as null, so those hub fields must be set before this runs.
 */
#include "content/ShopScene.h"

#include "content/MailBoxUI.h"
#include "content/RouletteUI.h"
#include "content/ShopUI.h"
#include "core/GameManager.h"
#include "engine/ui/Selectable.h"
#include "pets/PetDrawUI.h"

void BuildShopWindows(GameManager* hub, engine::Transform* canvas, RuneDrawResultListUI* runeDrawResultListUI) {
    hub->shopUI = BuildShopUI(canvas, runeDrawResultListUI, hub->petDrawUI ? hub->petDrawUI->petDrawResult : nullptr);
    hub->rouletteUI = BuildRouletteUI(canvas, hub->buttonLuckyRoulette ? hub->buttonLuckyRoulette->transform() : nullptr);
    hub->mailBoxUI = BuildMailBoxUI(canvas, hub->buttonMailBox ? hub->buttonMailBox->transform() : nullptr);
}
