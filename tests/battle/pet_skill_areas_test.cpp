// The hit areas of the battle pets' active skills: each area's box is on exactly over the spans
// of its clip, it strikes as often as its description promises, once per monster per switching-on,
// and reaches no further than its box.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "battle_scene_fixture.h"
#include "battle/Monster.h"
#include "battle/Pet.h"
#include "battle/PetSkillShape.h"
#include "battle/Skill.h"
#include "core/PoolManager.h"
#include "engine/assets/LocaleTable.h"
#include "engine/physics/Collider2D.h"
#include "data/PetDatabase.h"
#include "data/PetPassiveSkillData.h"
#include "data/PetSkillData.h"

namespace {

struct Field : BattleScene {
    Field() {
        StartFightWithoutWaves();
        player->listPlayerSkill.clear();  // only the pets' skills strike here
    }
    // A monster that neither walks nor dies, whose every hit of damage 1 takes exactly 1 HP.
    Monster* Dummy(engine::Vector2 at) {
        Monster* m = StandingMonster(at);
        m->fDef = 10;
        return m;
    }
    static int Hits(const Monster* m) { return m->nHealth - m->nCurHp; }
    // A pet-skill area of that kind armed at `at` as a cast arms it, with damage 1.
    engine::GameObject* Cast(SkillType t, engine::Vector2 at) {
        engine::GameObject* g = hub->poolManager->GetPetSkill(static_cast<int>(t));
        g->transform()->SetPosition({at.x, at.y, 0});
        g->GetComponent<Skill>()->SetData(1, 0, 0, PropertyType::None, "PetSkill");
        return g;
    }
};

// The number of hits a kind's Korean description promises ("... <color=cyan>3</color> 회"); a pure
// heal promises none.
int PromisedHits(const PetSkillData& skill) {
    static const std::regex count("<color=cyan>([0-9]+)</color> 회");
    std::smatch m;
    return std::regex_search(skill.strSkillDescription, m, count) ? std::stoi(m[1]) : 0;
}

// Every kind a species of the pet table casts, with its description's hit count.
std::map<SkillType, int> KindsInTheTable() {
    engine::LocaleTable& table = engine::LocaleTable::Instance();
    const engine::Locale before = table.GetLocale();
    table.SetLocale(engine::Locale::Korean);
    std::map<SkillType, int> kinds;
    for (const PetStat& row : PetDatabase::Get().petList) {
        PetSkillData skill;
        skill.SetData(row.eType, 1, 1, 1, 1);
        kinds[skill.eSkillType] = PromisedHits(skill);
    }
    table.SetLocale(before);
    return kinds;
}

std::vector<int> Frames(int first, int last) {
    std::vector<int> r;
    for (int f = first; f <= last; ++f) r.push_back(f);
    return r;
}

}  // namespace

TEST(PetSkillAreas, EveryKindStrikesAsOftenAsItsDescriptionSaysOverItsSpansAndWithinItsBox) {
    std::map<SkillType, int> kinds = KindsInTheTable();
    ASSERT_GE(kinds.size(), 20u);
    ASSERT_EQ(kinds.at(SkillType::DarkWisp), 7);
    // The pure heal's description promises no hit ("... 만큼 회복 시킨다."), whether or not a
    // species of the shipped table casts it.
    kinds.try_emplace(SkillType::Sunrise, 0);
    for (const auto& [kind, promised] : kinds) {
        SCOPED_TRACE(PetSkillData::strSkillNameEng[static_cast<size_t>(kind)]);
        Field f;
        const PetSkillShape& shape = GetPetSkillShape(kind);
        EXPECT_EQ(shape.nHitCount, promised);
        const engine::Vector2 at{4, 0};
        // Monster bodies are 0.8 wide: one in the middle, one just inside the box's right edge
        // and one just beyond it.
        const float edge = shape.size.x / 2;
        Monster* middle = f.Dummy(at);
        Monster* inside = f.Dummy({at.x + edge + 0.3f, at.y});
        Monster* beyond = f.Dummy({at.x + edge + 0.5f, at.y});
        engine::GameObject* area = f.Cast(kind, at);
        auto* box = area->GetComponent<engine::BoxCollider2D>();
        EXPECT_FLOAT_EQ(box->size.x, shape.size.x);
        // Hit k keeps the box on from 0.2 + 0.2 k s to before 0.3 + 0.2 k s: frames 12 + 12 k to 17 + 12 k.
        std::vector<int> expected;
        for (int k = 0; k < promised; ++k)
            for (int fr : Frames(12 + 12 * k, 17 + 12 * k)) expected.push_back(fr);
        std::vector<int> on;
        const int clipFrames = static_cast<int>(PetSkillClipLength(promised) * 60.0f + 0.5f);
        for (int fr = 1; fr <= clipFrames; ++fr) {
            f.engine->AdvanceFrames(1);
            ASSERT_TRUE(area->activeSelf()) << "ended early, at frame " << fr;
            if (box->enabled()) on.push_back(fr);
        }
        EXPECT_EQ(on, expected);
        EXPECT_EQ(Field::Hits(middle), promised);
        EXPECT_EQ(Field::Hits(inside), promised);
        EXPECT_EQ(Field::Hits(beyond), 0);
        f.engine->AdvanceFrames(3);
        EXPECT_FALSE(area->activeSelf()) << "back to the pool once its clip has played";
    }
}

// Each switching-on may hit a monster once, however it comes and goes meanwhile, at every game speed.
TEST(PetSkillAreas, OneHitPerMonsterPerSwitchingOnAtEveryGameSpeed) {
    for (float speed : {1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(speed);
        Field f;
        engine::Time::SetTimeScale(speed);
        const engine::Vector2 at{4, 0};
        Monster* stays = f.Dummy(at);
        Monster* late = f.Dummy({at.x, 8});  // comes in after the first hit
        Monster* pacing = f.Dummy(at);       // in and out during every span
        engine::GameObject* area = f.Cast(SkillType::DarkWisp, at);  // 7 hits
        int frame = 0;
        while (area->activeSelf() && frame < 600) {
            const double t = (frame + 1) / 60.0 * speed;  // game time after the coming frame
            if (t > 0.4) late->transform()->SetPosition({at.x, at.y, 0});
            pacing->transform()->SetPosition({at.x, frame % 2 ? 0.0f : 8.0f, 0});
            f.engine->AdvanceFrames(1);
            ++frame;
        }
        engine::Time::SetTimeScale(1);
        EXPECT_FALSE(area->activeSelf());
        EXPECT_EQ(Field::Hits(stays), 7);
        EXPECT_EQ(Field::Hits(late), 6) << "it missed the first hit only";
        EXPECT_EQ(Field::Hits(pacing), 7);
    }
}

// A summoned pet's cast: the area lands where the target stood and deals every promised hit at
// the skill's damage.
TEST(PetSkillAreas, ASummonedPetsCastDealsEachHitAtTheSkillsDamage) {
    const auto& pets = PetDatabase::Get().petList;
    int row = -1;
    for (size_t i = 0; i < pets.size() && row < 0; ++i)
        // No heal, and no passive that strikes on its own.
        if (GetPetSkillShape(pets[i].petSkillData->eSkillType).nHitCount == 3 &&
            !PetSkillData::IsHealingSkill(pets[i].petSkillData->eSkillType) &&
            pets[i].petPassiveSkillData->eSkillType == PassiveSkillType::None)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    Field f;
    f.hub->petDataInfoList[static_cast<size_t>(row)].bIsOpenPet = true;
    f.hub->nSelectSummonPetListIndex = {row, -1, -1, -1, -1};
    f.player->nCurMeat = pets[static_cast<size_t>(row)].nSummonCost;
    f.player->fSummonCooldown[0] = 0;
    f.player->PushSummonButton(0);
    Pet* pet = nullptr;
    for (auto& list : f.hub->poolManager->listPetPools)
        for (engine::GameObject* g : list)
            if (g->activeSelf()) pet = g->GetComponent<Pet>();
    ASSERT_NE(pet, nullptr);
    pet->petStat->fAtkSpd = 0;  // its first basic strike comes 2.2 s after the cast
    pet->petStat->fCriPer = 0;
    const engine::Vector3 p = pet->transform()->position();
    Monster* m = f.Dummy({p.x + 3, p.y});
    m->fDef = 0;
    const SkillType kind = pet->petStat->petSkillData->eSkillType;
    const auto& areas = f.hub->poolManager->listSkillPools[static_cast<size_t>(kind)];
    engine::GameObject* area = nullptr;
    for (int i = 0; i < 600 && !area; ++i) {
        f.engine->AdvanceFrames(1);
        for (engine::GameObject* g : areas)
            if (g->activeSelf()) area = g;
    }
    ASSERT_NE(area, nullptr) << "never cast";
    EXPECT_EQ(area->GetComponent<Skill>()->fDamage,
              pet->petStat->petSkillData->fSkillDamage * (pet->petStat->fAddSkillDamage / 100.0f + 1.0f));
    EXPECT_EQ(area->transform()->position().x, m->transform()->position().x);
    const int perHit = static_cast<int>(area->GetComponent<Skill>()->fDamage * m->CheckProperty(pet->petStat->ePetProperty));
    ASSERT_GT(perHit, 0);
    EXPECT_EQ(Field::Hits(m), 0) << "no hit at the cast itself";
    f.engine->Advance(PetSkillClipLength(3));
    EXPECT_EQ(Field::Hits(m), 3 * perHit);
}
