// Cost of the battle's simulation, headless.
//
// HeaviestStep: stage 80's boss wave at its monster count with its boss (kept alive), the hero
// holding all ten skills at level 99, a full summon deck (five species, of different passives
// where the table has them, each button pressed four times: 20 pets) beside both support pets,
// every pet casting its active skill whenever it can and firing its passive again every second.
// One measured step is one frame of 0.02 s: one physics step plus one frame of logic, timed on
// this thread's processor clock (the machine may be shared).
//   load:0: every in-stage option at its cap (Bullet explosions, the Lightning's magnetic field,
//     the longest Laser and EnergyBall, every extra shot and volley), every skill at the
//     cool-down its options give, all cast together first. The heaviest field a stage can hold;
//     its casting steps show in the p99 and the maximum.
//   load:1: the earlier measure's flood, for comparison: Arrow, Bullet, Sword, Lightning,
//     Earthquake and DarkBurnFlame without options, recast every 0.1 s, Arrow, Bullet and Sword
//     in volleys of 7; the four long-lived skills as in load:0; every pet's skill cool-down
//     cleared each step.
// Reported: mean, p99 and maximum in milliseconds and as a share of the 16.7 ms frame, the
// objects alive (hero skill objects with their sub-effects, pet skill objects).
//
// WholeStage: stage 1 and stage 80 fought to their end by a hero with a level-99 Arrow (he wins
// stage 1 and loses stage 80 after about 70 s); with full:1 the hero holds all ten skills at
// their caps and presses every summon button whenever it is ready. Reported as the game time
// played per processor second of this thread (the multiple of real time).
#include <benchmark/benchmark.h>
#include <time.h>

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
#include "data/StageDatabase.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/text/Random.h"
#include "data/Inventory.h"
#include "data/PetDatabase.h"
#include "data/PetStat.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kTopSkillLevel = 99;

// Processor seconds of this thread: the cost of the simulation whatever else the machine runs.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Picks the first card of every level-up window, so that a stage plays on to its end.
struct CardPicker : engine::Component {
    Player* player = nullptr;
    void Update() override {
        if (player && player->optionSelectUI && player->optionSelectUI->IsShown()) player->optionSelectUI->SelectOption(0);
    }
};

// Presses every summon button whenever its cool-down and the meat allow.
struct SummonPresser : engine::Component {
    Player* player = nullptr;
    void Update() override {
        if (!player || !GameManager::instance || !GameManager::instance->bIsStageStart) return;
        for (int b = 0; b < Player::kSummonButtonCount; ++b)
            if (player->fSummonCooldown[static_cast<size_t>(b)] <= 0) player->PushSummonButton(b);
    }
};

struct Scene {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    GameManager* hub = nullptr;
    Player* player = nullptr;
    SummonPresser* presser = nullptr;

    Scene() {
        engine::Random::InitState(1);
        engine::GameObject* h = engine::GameObject::Create("GameManager", nullptr, false);
        h->AddComponent<Inventory>();
        hub = h->AddComponent<GameManager>();
        hub->stageDatabase = &StageDatabase::Get();
        player = battlefield::Build(*hub).player;
        h->AddComponent<CardPicker>()->player = player;
        presser = h->AddComponent<SummonPresser>();
        h->SetActive(true);
        engine->AdvanceFrames(1);
        hub->nTutorialTalkIndex = 22;
    }
};

// Five species for the summon buttons, each of another passive (those that put objects on the
// field first) and, where the table allows, of another active skill; the best rated row of each.
std::vector<int> FullDeck() {
    const auto& rows = PetDatabase::Get().petList;
    const PassiveSkillType order[] = {PassiveSkillType::RushAttack, PassiveSkillType::BulletFire,
                                      PassiveSkillType::DoubleAttack, PassiveSkillType::Berserker,
                                      PassiveSkillType::SpeedUp, PassiveSkillType::Shield};
    std::vector<int> deck;
    std::vector<SkillType> skills;
    for (PassiveSkillType passive : order) {
        if (deck.size() == Player::kSummonButtonCount) break;
        int pick = -1;
        for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
            const PetStat& r = rows[static_cast<size_t>(i)];
            if (!r.petPassiveSkillData || r.petPassiveSkillData->eSkillType != passive || !r.petSkillData) continue;
            const bool newSkill = std::find(skills.begin(), skills.end(), r.petSkillData->eSkillType) == skills.end();
            if (pick < 0 || newSkill) pick = i;
            if (newSkill) break;
        }
        if (pick < 0) continue;
        deck.push_back(pick);
        skills.push_back(rows[static_cast<size_t>(pick)].petSkillData->eSkillType);
    }
    // A passive the table lacks leaves its button to the best rated row of another active skill.
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0 && deck.size() < Player::kSummonButtonCount; --i) {
        const PetStat& r = rows[static_cast<size_t>(i)];
        if (!r.petSkillData || std::find(deck.begin(), deck.end(), i) != deck.end() ||
            std::find(skills.begin(), skills.end(), r.petSkillData->eSkillType) != skills.end())
            continue;
        deck.push_back(i);
        skills.push_back(r.petSkillData->eSkillType);
    }
    return deck;
}

// All ten hero skills, level 99, every option picked up to its cap.
void HoldEverySkill(GameManager& hub, Player& player) {
    for (int& level : hub.nPlayerSkillLevel) level = kTopSkillLevel;
    for (int t = 0; t < static_cast<int>(PlayerSkillType::Count); ++t) {
        const auto type = static_cast<PlayerSkillType>(t);
        bool held = false;
        for (const auto& skill : player.listPlayerSkill) held = held || skill->ePlayerSkillType == type;
        if (!held) player.AddNewSkill(type);
    }
    for (auto& skill : player.listPlayerSkill) {
        skill->SetSkillData(kTopSkillLevel);
        for (int o = 0; o < skill->nOptionCount; ++o)
            while (skill->nOptionCurLevel[o] < skill->nOptionMaxLevel[o]) skill->UpgradeOption(o);
        skill->fCurSkillCoolDown = 0;
    }
}

// The skills whose objects stay for seconds; recast every 0.1 s they would pile up by the hundred.
bool LongLived(PlayerSkillType t) {
    return t == PlayerSkillType::Boomerang || t == PlayerSkillType::ChainGlacier || t == PlayerSkillType::Laser ||
           t == PlayerSkillType::EnergyBall;
}

// Objects of the hero's skills (with their sub-effects) and of the pets' skills now on the field.
int SkillObjectsAlive(const PoolManager& pool) {
    int alive = 0;
    for (const auto* pools : {&pool.listPlayerBulletPools, &pool.listPlayerBulletSubEffectPools, &pool.listSkillPools,
                              &pool.listAllSkillPools})
        for (const auto& list : *pools)
            for (engine::GameObject* g : list) alive += g->activeInHierarchy() ? 1 : 0;
    return alive;
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, k > 0 ? k - 1 : 0)];
}

void HeaviestStep(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const bool stress = state.range(0) != 0;
    Scene s;
    s.presser->player = nullptr;  // the pets are placed below
    GameManager& hub = *s.hub;
    hub.nCurSelectStage = StageDatabase::kNormalStageCount - 1;
    const std::vector<int> deck = FullDeck();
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
    HoldEverySkill(hub, *s.player);
    if (stress)
        for (auto& skill : s.player->listPlayerSkill) {
            if (LongLived(skill->ePlayerSkillType)) continue;
            skill->SetSkillData(kTopSkillLevel);  // no options: one shot a cast
            skill->fSkillCoolDown = 0.1f;
            if (skill->ePlayerSkillType <= PlayerSkillType::Sword) skill->nSeriesCount = 7;
        }
    // Every summon button pressed four times; the pets stay for the whole measurement.
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < Player::kSummonButtonCount; ++b) {
            s.player->nCurMeat = 1000;
            s.player->fSummonCooldown[static_cast<size_t>(b)] = 0;
            s.player->PushSummonButton(b);
        }
    std::vector<Pet*> pets;
    for (const auto& list : hub.poolManager->listPetPools)
        for (engine::GameObject* g : list)
            if (auto* pet = g->GetComponent<Pet>(); pet && pet->petStat && g->activeInHierarchy()) {
                pet->petStat->nHp = pet->petStat->nCurHp = 1 << 30;
                pets.push_back(pet);
            }
    for (Pet* pet : s.player->petSuport)
        if (pet && pet->petStat && pet->gameObject()->activeInHierarchy()) pet->petStat->nHp = pet->petStat->nCurHp = 1 << 30;
    // Between measured steps: every summoned pet fires its passive again each second, as a new
    // summon would, each in a step of its own (one summon a step at most, as a player taps) and,
    // under stress, may cast its skill at once.
    long step = 0;
    auto between = [&] {
        ++step;
        for (size_t i = 0; i < pets.size(); ++i) {
            Pet* pet = pets[i];
            if (!pet->gameObject()->activeInHierarchy()) continue;
            if ((step + static_cast<long>(2 * i)) % 50 == 0) pet->UsePassiveSkill();
            if (stress) pet->fCurSkillCoolDown = 0;
        }
    };
    for (int i = 0; i < 100; ++i) {  // two seconds: the field fills with shots
        between();
        s.engine->Frame(0.02);
    }

    std::vector<double> ms, wallMs;
    double mostAlive = 0, aliveSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        between();
        state.ResumeTiming();
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = ThreadSeconds();
        s.engine->Frame(0.02);
        const double cpu = ThreadSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.SetIterationTime(cpu);
        ms.push_back(cpu * 1000.0);
        wallMs.push_back(wall * 1000.0);
        state.PauseTiming();
        const double alive = SkillObjectsAlive(*hub.poolManager);
        mostAlive = std::max(mostAlive, alive);
        aliveSum += alive;
        state.ResumeTiming();
    }
    int petsAlive = 0;
    for (Pet* pet : pets) petsAlive += pet->gameObject()->activeInHierarchy() ? 1 : 0;
    for (Pet* pet : s.player->petSuport) petsAlive += pet && pet->gameObject()->activeInHierarchy() ? 1 : 0;
    double mean = 0, wallMean = 0;
    for (double v : ms) mean += v;
    for (double v : wallMs) wallMean += v;
    mean /= static_cast<double>(ms.size());
    wallMean /= static_cast<double>(wallMs.size());
    const double p99 = Percentile(ms, 0.99);
    state.counters["monsters"] = monsters;
    state.counters["pets"] = petsAlive;
    state.counters["skills"] = static_cast<double>(s.player->listPlayerSkill.size());
    state.counters["objects_mean"] = aliveSum / static_cast<double>(ms.size());
    state.counters["objects_max"] = mostAlive;
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["wall_mean_ms"] = wallMean;
    state.counters["p99_of_frame"] = p99 / kFrameMs;
    engine::Log::SetStderr(true);
}

void WholeStage(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const int stage = static_cast<int>(state.range(0));
    const bool full = state.range(1) != 0;
    double gameSeconds = 0, cpuSeconds = 0;
    int wins = 0;
    for (auto _ : state) {
        Scene s;
        GameManager& hub = *s.hub;
        hub.nPlayerSkillLevel[0] = kTopSkillLevel;
        hub.nCurSelectStage = stage;
        if (full) {
            const std::vector<int> deck = FullDeck();
            for (int d : deck) hub.petDataInfoList[static_cast<size_t>(d)].bIsOpenPet = true;
            hub.petDataInfoList[1].bIsOpenPet = hub.petDataInfoList[2].bIsOpenPet = true;
            hub.nSelectSummonPetListIndex = deck;
            s.player->nSuportPetIndex = {1, 2};
        } else {
            s.presser->player = nullptr;
        }
        const double start = ThreadSeconds();
        const double t0 = s.engine->gameTime();
        hub.PushStartStage();
        bool armed = !full;
        for (int frame = 0; frame < 60 * 3600 && !hub.bIsStageEnded; ++frame) {
            s.engine->Frame(1.0 / 60.0);
            if (!armed && hub.bIsStageStart) {
                HoldEverySkill(hub, *s.player);
                armed = true;
            }
        }
        const double seconds = ThreadSeconds() - start;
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

BENCHMARK(HeaviestStep)->ArgName("load")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WholeStage)
    ->ArgNames({"stage", "full"})
    ->Args({0, 0})
    ->Args({79, 0})
    ->Args({0, 1})
    ->Args({79, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
