#pragma once
// The game's scenes over the embedded back end with a player signed up and at home, for the
// shop, the roulette and the mailbox: balances granted through the game, read back from the back end.
#include "../backend/account_fixture.h"

// Named again so that the build links what the shared fixture uses.
#include "apps/game/Scenes.h"
#include "server/Operator.h"

#include "content/ContentEnums.h"
#include "content/MissionRewardUI.h"
#include "equipment/ItemSlot.h"
#include "equipment/RuneInventory.h"
#include "engine/ui/Selectable.h"

class ShopScene : public AccountScene {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
        ASSERT_TRUE(SavesDone());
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
    // The balance the back end holds (the cached one is left as it was).
    int ServerBalance(CurrencyType t) {
        std::optional<bool> ok;
        const int before = *hub->CachedBalance(t);
        pm->GetCurrency([&](bool r) { ok = r; });
        EXPECT_TRUE(RunUntil([&] { return ok.has_value(); }));
        const int now = *hub->CachedBalance(t);
        *hub->CachedBalance(t) = before;
        return now;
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
    // The device back key.
    void Back() {
        engine::InputEvent e{};
        e.type = engine::InputEventType::KeyDown;
        e.key = engine::Key::Escape;
        engine::Input::Push(e);
        Frame();
    }
    // Answers the open yes/no pop-up.
    void Answer(bool yes) {
        ASSERT_TRUE(RunUntil([&] { return Shown("buttonYes"); }, 5)) << "no question was asked";
        Tap(yes ? "buttonYes" : "buttonNo");
    }
};
