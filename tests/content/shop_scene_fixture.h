#pragma once
// The game's scenes over the embedded back end with a player signed up and at home, for the
// shop, the roulette and the mailbox: balances granted through the game, read back from the back end.
#include "data/ContentEnums.h"
#include "content/MissionRewardUI.h"
#include "equipment/ItemSlot.h"
#include "data/RuneInventory.h"
#include "engine/ui/Selectable.h"

#include "content_fixture.h"

class ShopScene : public ContentScene {
protected:
    void SetUp() override {
        ContentScene::SetUp();
        hub->nTutorialTalkIndex = 22;
        // Today's reset has run: the saves and the shop's reset check change no daily state and
        // open no attendance board under the test.
        hub->timeGameDate = engine::DateTime::FromUnixMilliseconds(clock->NowMs());
    }
    void Grant(CurrencyType t, int n) {
        std::optional<bool> ok;
        hub->AddCurrency(t, n, [&](bool r) { ok = r; });
        ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
    }
    int Mission(MissionType t) const { return hub->nCurMissionCount[static_cast<size_t>(t)]; }
    bool Interactable(const std::string& name) const {
        engine::GameObject* g = Find(name);
        auto* s = g ? g->GetComponent<engine::Selectable>() : nullptr;
        return s && s->IsInteractable();
    }
    // The counts on the reward pop-up's shown cards, or nothing while it is closed.
    std::vector<int> RewardCounts() const {
        std::vector<int> out;
        if (!hub->missionRewardUI->bIsActive) return out;
        for (ItemSlot* s : hub->missionRewardUI->itemSlots)
            if (s->gameObject()->activeInHierarchy()) out.push_back(std::atoi(s->textItemCount->text().c_str()));
        return out;
    }
    // Answers the open yes/no pop-up.
    void Answer(bool yes) {
        ASSERT_TRUE(RunUntil([&] { return Shown("buttonYes"); }, 5)) << "no question was asked";
        Tap(yes ? "buttonYes" : "buttonNo");
    }
};
