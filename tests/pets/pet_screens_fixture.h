#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/hub_fixture.h"
#include "core/PopUpUI.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/assets/LocaleTable.h"
#include "pets/PetDatabase.h"
#include "pets/PetDrawResult.h"
#include "pets/PetDrawUI.h"
#include "pets/PetInformationUI.h"
#include "pets/PetListUI.h"
#include "pets/PetSkillButton.h"
#include "pets/PetSlot.h"

// The main scene with its pet windows; pets are given and windows opened by pressing the home
// screen's buttons, as a player would.
class PetScreens : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        Cool();  // the touch guard the hub starts with
    }

    // Owns the pet of table row `index` with the given progress (growth rates as rolled).
    PetDataInfo& Own(int index, int level = 1, int awake = 0, int duplicates = 0) {
        PetDataInfo& r = hub->petDataInfoList.at(static_cast<size_t>(index));
        if (!r.bIsOpenPet) {
            r.bIsOpenPet = true;
            r.SetGrowthRate();
        }
        r.nLevel = level;
        r.nAwakeCount = awake;
        r.nDuplicateCount = duplicates;
        return r;
    }
    // The player's balance of a currency. Spending reads the hub's balances, which stand for the
    // back end's until it is part of the game: this is the one place that sets them.
    void SetBalance(CurrencyType type, int amount) {
        switch (type) {
            case CurrencyType::PetExp: hub->nCurPetExp = amount; break;
            case CurrencyType::Point: hub->nCurPoint = amount; break;
            case CurrencyType::Mileage: hub->nCurMileage = amount; break;
            default: FAIL() << "no balance of currency " << static_cast<int>(type) << " in these tests";
        }
    }
    void OwnNothing() {
        for (PetDataInfo& r : hub->petDataInfoList) r.bIsOpenPet = false;
    }

    // Presses a button and lets the touch guard run out again.
    void Press(const std::string& name) {
        Tap(name);
        Cool();
    }
    void OpenList() { Press("buttonPetList"); }
    // Opens the information window from the list on the pet of row `index`.
    void OpenInfo(int index) {
        OpenList();
        Press("petSlot_" + std::to_string(index));
    }

    // Table rows of the slots in the list's screen order.
    std::vector<int> ListOrder() const {
        std::vector<int> rows;
        for (engine::Transform* t : hub->petListUI->transformPetListContents->children())
            rows.push_back(std::stoi(t->gameObject()->name.substr(std::string("petSlot_").size())));
        return rows;
    }

    // The open pop-up, or null.
    PopUpUI* OpenPopUp() const {
        PopUpUI* found = nullptr;
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            if (found) return;
            if (auto* p = t->gameObject()->GetComponent<PopUpUI>())
                if (t->gameObject()->activeInHierarchy() && p->bIsActivated) found = p;
            for (engine::Transform* c : t->children()) walk(c);
        };
        for (engine::GameObject* root : eng->world().Roots()) walk(root->transform());
        return found;
    }
    std::string PopUpSentence() const {
        PopUpUI* p = OpenPopUp();
        return p && p->textSentence ? p->textSentence->text() : "<no pop-up>";
    }
    // Presses a button of the open pop-up: "objectYesOrNoButton/buttonYes", ".../buttonNo" or
    // "objectOkButton/buttonOk".
    void Answer(const std::string& button) {
        PopUpUI* p = OpenPopUp();
        ASSERT_NE(p, nullptr) << "no pop-up to answer";
        TapIn(p->gameObject(), button);
        Cool();
    }
    void Yes() { Answer("objectYesOrNoButton/buttonYes"); }
    void No() { Answer("objectYesOrNoButton/buttonNo"); }
    void Ok() { Answer("objectOkButton/buttonOk"); }

    static std::string L(const char* key) { return engine::L(key); }
    bool Active(engine::GameObject* g) const { return g && g->activeSelf(); }
};
