#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/hub_fixture.h"
#include "core/PopUpUI.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/assets/LocaleTable.h"
#include "data/PetDatabase.h"
#include "pets/PetDrawResult.h"
#include "pets/PetDrawUI.h"
#include "pets/PetInformationUI.h"
#include "pets/PetListUI.h"
#include "pets/PetSkillButton.h"
#include "pets/PetSlot.h"

// What the pet window tests do on either scene (the hub alone, or the game over a back end):
// pets are given and windows opened by pressing the home screen's buttons, as a player would.
// Scene gives hub, eng, Frame, Tap, TapAt and Cool.
template <class Scene>
class PetWindowsOn : public Scene {
protected:
    // Owns the pet of table row `index` with the given progress (growth rates as rolled).
    PetDataInfo& Own(int index, int level = 1, int awake = 0, int duplicates = 0) {
        PetDataInfo& r = this->hub->petDataInfoList.at(static_cast<size_t>(index));
        if (!r.bIsOpenPet) {
            r.bIsOpenPet = true;
            r.SetGrowthRate();
        }
        r.nLevel = level;
        r.nAwakeCount = awake;
        r.nDuplicateCount = duplicates;
        return r;
    }
    void OwnNothing() {
        for (PetDataInfo& r : this->hub->petDataInfoList) r.bIsOpenPet = false;
    }

    // What must be over before the player's next press (nothing on the hub alone).
    virtual void WaitUntilQuiet() {}
    // Presses a button and lets the touch guard run out again.
    void Press(const std::string& name) {
        WaitUntilQuiet();
        this->Tap(name);
        this->Cool();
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
        for (engine::Transform* t : this->hub->petListUI->transformPetListContents->children())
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
        for (engine::GameObject* root : this->eng->world().Roots()) walk(root->transform());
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
        engine::Transform* t = p->transform()->Find(button);
        ASSERT_NE(t, nullptr) << button;
        this->TapAt(t->gameObject()->template GetComponent<engine::RectTransform>()->CanvasRect().Center());
        this->Cool();
    }
    void Yes() { Answer("objectYesOrNoButton/buttonYes"); }
    void No() { Answer("objectYesOrNoButton/buttonNo"); }
    void Ok() { Answer("objectOkButton/buttonOk"); }

    static std::string L(const char* key) { return engine::L(key); }
    static bool Active(engine::GameObject* g) { return g && g->activeSelf(); }
};

// The main scene alone with its pet windows: no back end, so nothing can be spent; the windows
// draw from the balances the hub holds.
class PetScreens : public PetWindowsOn<HubScene> {
protected:
    void SetUp() override {
        HubScene::SetUp();
        Cool();  // the touch guard the hub starts with
    }
    // The balance the hub holds, as the back end last told it.
    void SetCachedBalance(CurrencyType type, int amount) {
        *hub->CachedBalance(type) = amount;
        hub->UpdateCurrencyUI();
    }
};
