#pragma once
// A headless battle scene for the tests: the hub with an inventory, the battlefield and the
// stage windows, built as the game builds them, on a manual clock.
#include <gtest/gtest.h>

#include <memory>

#include "battle/Battlefield.h"
#include "card_picker.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "data/StageDatabase.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/text/Random.h"
#include "engine/ui/Selectable.h"
#include "data/Inventory.h"
#include "pets/PetTamingUI.h"

struct BattleScene {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    GameManager* hub = nullptr;
    Player* player = nullptr;
    CardPicker* cardPicker = nullptr;

    explicit BattleScene(uint64_t seed = 1, bool withWindows = true) {
        engine::GameObject* h = engine::GameObject::Create("GameManager", nullptr, false);
        h->AddComponent<Inventory>();
        hub = h->AddComponent<GameManager>();
        hub->stageDatabase = &StageDatabase::Get();
        battlefield::Parts parts = battlefield::Build(*hub);
        player = parts.player;
        if (withWindows) battlefield::BuildWindows(*hub);
        cardPicker = h->AddComponent<CardPicker>();
        cardPicker->player = player;
        h->SetActive(true);
        engine->AdvanceFrames(1);  // starts: the hub sizes its arrays
        // Seeded once the scene stands: the tables, made at first use, draw numbers too.
        engine::Random::InitState(seed);
    }

    // Plays the selected normal stage from the start routine, as the start button does after
    // the energy is paid.
    void StartStage(int stage) {
        hub->nCurSelectStage = stage;
        hub->PushStartStage();
    }

    // A running fight without the wave loop, so that the test places the monsters: stage 1
    // started past the first-stage talk, its loop stopped, a kill quota no test reaches.
    void StartFightWithoutWaves() {
        hub->nTutorialTalkIndex = 22;
        StartStage(0);
        engine->Advance(1.1);
        hub->StopCoroutine(hub->coStageCoroutine);
        hub->nRequiredHuntMonsterCount = 1000;
    }

    // A won stage offers its boss for taming before the results: the player takes the free
    // normal taming and the window closes itself 7 s later, whatever the roll.
    void PassTaming() {
        PetTamingUI* taming = hub->petTamingUI;
        ASSERT_NE(taming, nullptr);
        ASSERT_TRUE(taming->gameObject()->activeSelf()) << "no taming was offered";
        engine->Advance(0.5);  // the touch guard
        taming->buttonNormalTaming->onClick.Invoke();
        ASSERT_TRUE(taming->bIsTaming);
        engine->Advance(7.05);
        ASSERT_FALSE(taming->gameObject()->activeSelf());
    }

    // A monster from the pool at `at` (world units) that neither walks nor dies.
    Monster* StandingMonster(engine::Vector2 at) {
        auto* m = hub->poolManager->GetMonster()->GetComponent<Monster>();
        m->SetData(PetType::BrownBear, 1, 1, false);
        m->transform()->SetPosition({at.x, at.y, 0});
        m->nCurHp = m->nHealth = 1 << 30;
        m->fMoveSpd = 0;
        return m;
    }
};
