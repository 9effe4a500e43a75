// Cost of the battle's simulation, headless.
//
// HeaviestStep: stage 80's boss wave at its monster count with its boss, the hero holding every
// skill whose objects fly in this build (Arrow, Bullet and Sword volleys of 7, Lightning,
// Earthquake, DarkBurnFlame) recast every 0.1 s, and a full summon deck pressed four times over
// beside both support pets, so that every projectile and area is alive at once. One measured step is one frame of 0.02 s: one physics step plus one frame of logic.
// Reported: mean and p99 in milliseconds and as a share of the 16.7 ms frame, and the objects
// alive.
//
// WholeStage: stage 1 and stage 80 fought to their end by a hero with a level-99 Arrow (he wins
// stage 1 and loses stage 80 after about 70 s), as fast as the processor allows; reported as the
// game time played per processor second (the multiple of real time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/Battlefield.h"
#include "battle/Monster.h"
#include "battle/OptionSelectUI.h"
#include "battle/Pet.h"
#include "battle/Player.h"
#include "battle/StageDatabase.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/text/Random.h"
#include "equipment/Inventory.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// Picks the first card of every level-up window, so that a stage plays on to its end.
struct CardPicker : engine::Component {
    Player* player = nullptr;
    void Update() override {
        if (player && player->optionSelectUI && player->optionSelectUI->IsShown()) player->optionSelectUI->SelectOption(0);
    }
};

struct Scene {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    GameManager* hub = nullptr;
    Player* player = nullptr;

    Scene() {
        engine::Random::InitState(1);
        engine::GameObject* h = engine::GameObject::Create("GameManager", nullptr, false);
        h->AddComponent<Inventory>();
        hub = h->AddComponent<GameManager>();
        hub->stageDatabase = &StageDatabase::Get();
        player = battlefield::Build(*hub).player;
        h->AddComponent<CardPicker>()->player = player;
        h->SetActive(true);
        engine->AdvanceFrames(1);
        hub->nTutorialTalkIndex = 22;
    }
};

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, k > 0 ? k - 1 : 0)];
}

void HeaviestStep(benchmark::State& state) {
    engine::Log::SetStderr(false);
    Scene s;
    GameManager& hub = *s.hub;
    hub.nCurSelectStage = StageDatabase::kNormalStageCount - 1;
    // A full summon deck (the passive species among it) and both support pets.
    const int lastRow = static_cast<int>(hub.petDataInfoList.size()) - 1;
    const std::vector<int> deck = {lastRow - 3, lastRow - 2, lastRow - 1, lastRow, 0};
    for (int d : deck) hub.petDataInfoList[static_cast<size_t>(d)].bIsOpenPet = true;
    hub.petDataInfoList[1].bIsOpenPet = hub.petDataInfoList[2].bIsOpenPet = true;
    hub.nSelectSummonPetListIndex = deck;
    s.player->nSuportPetIndex = {1, 2};
    hub.PushStartStage();
    s.engine->Advance(1.2);  // loading second: the stage and the hero are set up
    // Nothing spawns by itself: the boss wave is placed at once.
    hub.StopCoroutine(hub.coStageCoroutine);
    hub.bIsStageStart = true;
    s.player->nCurShieldHp = 1 << 30;
    const StageInfo& row = StageDatabase::Get().listStageInfo.back();
    const auto& wave = row.nMonsterSpawnCountList.back();
    int monsters = 0;
    auto place = [&](PetType type, int level, bool boss, int i) {
        engine::GameObject* g = hub.poolManager->GetMonster();
        auto* m = g->GetComponent<Monster>();
        m->SetData(type, level, 1, boss);
        m->nCurHp = m->nHealth = 1 << 30;  // they stay for the whole measurement
        g->transform()->SetPosition({-4.0f + 0.23f * static_cast<float>(i % 60), -3.0f + 0.6f * static_cast<float>(i % 11), 0});
        ++monsters;
    };
    int k = 0;
    for (size_t c = 0; c < wave.size(); ++c)
        for (int n = 0; n < wave[c]; ++n) place(row.listMonsterTypeList[c], row.nStageMonsterLevel + 3, false, k++);
    place(row.eBossMonsterType, row.nStageMonsterLevel + 2, true, k++);
    for (PlayerSkillType t : {PlayerSkillType::Bullet, PlayerSkillType::Sword, PlayerSkillType::Lightning,
                              PlayerSkillType::Earthquake, PlayerSkillType::DarkBurnFlame})
        s.player->AddNewSkill(t);
    for (auto& skill : s.player->listPlayerSkill) {
        skill->fSkillCoolDown = 0.1f;
        if (skill->ePlayerSkillType <= PlayerSkillType::Sword) skill->nSeriesCount = 7;
    }
    // Every summon button pressed four times; the pets stay for the whole measurement.
    int pets = 0;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < Player::kSummonButtonCount; ++b) {
            s.player->nCurMeat = 1000;
            s.player->fSummonCooldown[static_cast<size_t>(b)] = 0;
            s.player->PushSummonButton(b);
        }
    for (const auto& list : hub.poolManager->listPetPools)
        for (engine::GameObject* g : list)
            if (auto* pet = g->GetComponent<Pet>(); pet && pet->petStat) {
                pet->petStat->nHp = pet->petStat->nCurHp = 1 << 30;
                ++pets;
            }
    s.engine->Advance(2.0);  // the field fills with shots

    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        s.engine->Frame(0.02);
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    int alive = 0;
    for (const auto& list : hub.poolManager->listPlayerBulletPools)
        for (engine::GameObject* g : list) alive += g->activeSelf() ? 1 : 0;
    double mean = 0;
    for (double v : ms) mean += v;
    mean /= static_cast<double>(ms.size());
    const double p99 = Percentile(ms, 0.99);
    state.counters["monsters"] = monsters;
    state.counters["pets"] = pets;
    state.counters["skill_objects"] = alive;
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["mean_of_frame"] = mean / kFrameMs;
    state.counters["p99_of_frame"] = p99 / kFrameMs;
    engine::Log::SetStderr(true);
}

void WholeStage(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const int stage = static_cast<int>(state.range(0));
    double gameSeconds = 0, cpuSeconds = 0;
    int wins = 0;
    for (auto _ : state) {
        Scene s;
        GameManager& hub = *s.hub;
        hub.nPlayerSkillLevel[0] = 99;
        hub.nCurSelectStage = stage;
        auto start = std::chrono::steady_clock::now();
        const double t0 = s.engine->gameTime();
        hub.PushStartStage();
        for (int frame = 0; frame < 60 * 3600 && !hub.bIsStageEnded; ++frame) s.engine->Frame(1.0 / 60.0);
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        gameSeconds += s.engine->gameTime() - t0;
        cpuSeconds += seconds;
        wins += hub.bIsStageWon ? 1 : 0;
    }
    state.counters["game_s_per_run"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = gameSeconds / cpuSeconds;
    state.counters["won"] = wins == static_cast<int>(state.iterations()) ? 1 : 0;
    engine::Log::SetStderr(true);
}

BENCHMARK(HeaviestStep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WholeStage)->Arg(0)->Arg(79)->ArgName("stage")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
