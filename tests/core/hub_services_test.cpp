/*
 * Drives the hub's helper objects through the built scene: pools, floating numbers, item cards,
 * pop-ups, small effects and the home pets. A test takes its object from the hub or finds it by
 * name, calls it directly, then runs engine frames and reads the result. Pool tests hang their
 * templates under an inactive holder, so the templates stay out of play while copies placed
 * elsewhere are active. Tests that set the time scale to 0 put it back to 1, as it is shared by
 * the whole engine.
 */
#include <set>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "content/MissionRewardUI.h"
#include "content/NoticeUI.h"
#include "core/BackButtonManager.h"
#include "core/FloatingText.h"
#include "core/PoolManager.h"
#include "core/TooltipController.h"
#include "core/effects/FPSCheck.h"
#include "core/effects/ShakeEffect.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/WorldText.h"
#include "pets/PetIdleMovement.h"
#include "engine/ui/UI.h"
#include "data/ItemDatabase.h"
#include "equipment/ItemSlot.h"
#include "hub_fixture.h"

namespace {

using ServicesTest = HubScene;

engine::GameObject* Template(const std::string& name, engine::Transform* holder) {
    // The object's own active mark stays on while the holder keeps it from running, so a copy made
    // under an active parent is live at once.
    return engine::GameObject::Create(name, holder);  // active, under an inactive holder
}

TEST_F(ServicesTest, PoolsReuseTheFirstInactiveObjectAndGrow) {
    PoolManager* pool = hub->poolManager;
    engine::GameObject* holder = engine::GameObject::Create("templates", nullptr, false);
    pool->objectMonsters = {Template("monster", holder->transform())};
    pool->objectPetSkills = {Template("skill0", holder->transform()), Template("skill1", holder->transform())};
    pool->objectBullets = {Template("bullet", holder->transform())};
    pool->objectPets.clear();  // a family without templates
    // Called by hand after the template lists are swapped, so the pool's lists are set up for
    // these templates.
    pool->Awake();

    engine::GameObject* a = pool->GetMonster();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy()) << "made under the pool, as active as its template";
    engine::GameObject* b = pool->GetMonster();
    EXPECT_NE(a, b) << "the first is still in use";
    // Switching an object off is all it takes to hand it back; the pool has no separate release
    // call here.
    a->SetActive(false);
    EXPECT_EQ(pool->GetMonster(), a) << "the first inactive in list order comes back";
    EXPECT_EQ(pool->listMonsterPools[0].size(), 2u);

    // An object whose own mark is on but whose parent is off is not free.
    engine::GameObject* off = engine::GameObject::Create("off", nullptr, false);
    // b keeps its own active mark but is no longer active in the hierarchy. With a in use again,
    // neither can be given out, so the list grows from two to three.
    b->transform()->SetParent(off->transform());
    EXPECT_NE(pool->GetMonster(), b);
    EXPECT_EQ(pool->listMonsterPools[0].size(), 3u);

    // Leaving a stage hides the battle families but not pet active skills or boss bullets.
    engine::GameObject* skill = pool->GetPetSkill(1);
    engine::GameObject* bullet = pool->GetBullet(0);
    // The skill and the bullet are taken out beforehand so that HideAll has a chance to hide them
    // wrongly.
    pool->HideAll();
    for (engine::GameObject* g : pool->listMonsterPools[0]) EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(skill->activeSelf());
    EXPECT_TRUE(bullet->activeSelf());
    // Only template 1 was asked for, so the list of template 0 must still be empty.
    EXPECT_EQ(pool->listSkillPools[0].size(), 0u) << "each template has its own list";

    EXPECT_EQ(pool->GetPetSkill(5), nullptr) << "no such template: refused, not a crash";
    // The pet templates were cleared before Awake, so even index 0 is out of range and gives null.
    EXPECT_EQ(pool->GetPet(0), nullptr);
}

TEST_F(ServicesTest, FloatingTextsRiseInGameTimeAndAreReused) {
    FloatingText* ft = hub->floatingText;
    engine::GameObject* holder = engine::GameObject::Create("templates", nullptr, false);
    engine::GameObject* label = engine::GameObject::Create("objectTextTemplate", holder->transform());
    label->AddComponent<engine::WorldText>();
    label->AddComponent<StringText>();
    ft->objectTextTemplate = label;

    std::vector<engine::GameObject*> hits;
    // No frame runs between the calls, so no text can expire and be reused.
    for (int i = 0; i < 10; ++i) hits.push_back(ft->Floating({1, 2, 0}, "12"));
    EXPECT_EQ(ft->listPoolText.size(), 10u) << "ten hits at once are ten texts";
    // The height is fixed, but x may be up to 0.1 to either side of the point, so it is checked as
    // a range.
    for (engine::GameObject* g : hits) {
        const engine::Vector3 p = g->transform()->position();
        EXPECT_NEAR(p.y, 2.5f, 1e-4) << "0.5 above the point";
        EXPECT_LE(std::abs(p.x - 1), 0.1f + 1e-4);
    }
    EXPECT_EQ(hits[0]->GetComponent<StringText>()->Label()->text, "12");
    EXPECT_EQ(ft->FloatingCritical({0, 0, 0}, "30!")->GetComponent<StringText>()->Label()->color, ft->colorRed);

    // Paused: it stands still. Running: one unit a second, gone after its 1.5 s.
    engine::Time::SetTimeScale(0);
    Frame(30);
    EXPECT_NEAR(hits[0]->transform()->position().y, 2.5f, 1e-4);
    engine::Time::SetTimeScale(1);
    Frame(30);  // 0.5 s
    // Half a second is 25 steps of 0.02, from 2.5 to 3.0. The tolerance allows one step more or
    // less, as frames and physics steps do not line up.
    EXPECT_NEAR(hits[0]->transform()->position().y, 3.0f, 0.021f);
    // With the earlier 30, these frames make 1.6 s, just past the lifetime.
    Frame(66);
    EXPECT_FALSE(hits[0]->activeSelf());
    engine::GameObject* again = ft->FloatingHeal({0, 0, 0}, "+5");
    EXPECT_EQ(again, hits[0]) << "the first free text is reused";
    EXPECT_FLOAT_EQ(again->GetComponent<StringText>()->fTime, 1.5f) << "with a full lifetime";
    // Ten hits and one critical make eleven; the heal text added none.
    EXPECT_EQ(ft->listPoolText.size(), 11u);
}

// Shows a number from its FixedUpdate when armed, as a hit inside the physics pass does.
struct PassHitter : engine::Component {
    FloatingText* ft = nullptr;
    bool armed = false;
    engine::GameObject* shown = nullptr;
    void FixedUpdate() override {
        // An unarmed caller returns before it touches ft, which is still null for the first caller
        // during the frame run ahead of the linking. Clearing armed before the call gives one
        // number per arming.
        if (!armed) return;
        armed = false;
        shown = ft->Floating({0, 0, 0}, "7");
    }
};

// The pool steps its numbers as one group, yet a hit inside the pass finds them as if each number
// had stepped itself in its own place (its creation order) in that pass: one whose time ran out
// is free only to a caller made after it, and a free one shown by a caller made before it still
// rises in that step.
TEST_F(ServicesTest, FloatingTextsSteppedAsAGroupKeepTheirPlaceInThePass) {
    // reused tells whether the caller gets the old number back; risesInThatStep is how many 0.02
    // rises the shown number has made when that same step ends.
    struct Case {
        const char* name;
        bool callerMadeFirst;
        bool numberOutOfTime;  // else switched off already
        bool reused;
        int risesInThatStep;
    };
    // Row by row: an expired number is still active when an earlier caller asks, so a second one
    // is made; a later caller finds it just switched off. A free number shown before its turn
    // still rises by 0.02 in that step, and one shown after its turn waits for the next.
    const Case cases[] = {
        {"out of time, caller first", true, true, false, 0},
        {"out of time, caller after", false, true, true, 0},
        {"free, caller first", true, false, true, 1},
        {"free, caller after", false, false, true, 0},
    };
    // A frame lasts 1/60 s and a step 0.02 s, so some frames run no step and none should run two.
    // The assert keeps that true, since the positions below are counted in single steps.
    auto step = [this] {  // frames until one physics step has run (frames outnumber steps)
        const long steps = eng->physicsSteps();
        while (eng->physicsSteps() == steps) Frame();
        ASSERT_EQ(eng->physicsSteps(), steps + 1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* holder = engine::GameObject::Create("templates", nullptr, false);
        engine::GameObject* label = engine::GameObject::Create("objectTextTemplate", holder->transform());
        label->AddComponent<engine::WorldText>();
        label->AddComponent<StringText>();
        engine::GameObject* numbers = engine::GameObject::Create("numbers", nullptr);
        auto* ft = numbers->AddComponent<FloatingText>();
        ft->transformParent = numbers->transform();
        ft->objectTextTemplate = label;
        engine::GameObject* callers = engine::GameObject::Create("callers", nullptr);
        // Creation order is what the test is about: first, then number a, then after. That puts
        // one caller ahead of the number's turn in the pass and one behind it, so these lines must
        // not be reordered.
        auto* first = callers->AddComponent<PassHitter>();
        Frame();
        engine::GameObject* a = ft->Floating({0, 0, 0}, "1");
        auto* after = callers->AddComponent<PassHitter>();
        first->ft = after->ft = ft;
        for (int i = 0; i < 3; ++i) step();
        ASSERT_NEAR(a->transform()->position().y, 0.5f + 3 * 0.02f, 1e-4) << "it rises in the pass";
        // A time already below zero makes the number run out at its next turn, inside the step
        // being tested; the other branch has it free before that step begins.
        if (c.numberOutOfTime) a->GetComponent<StringText>()->fTime = -0.01f;
        else a->SetActive(false);

        PassHitter* caller = c.callerMadeFirst ? first : after;
        caller->armed = true;
        step();
        ASSERT_NE(caller->shown, nullptr);
        EXPECT_EQ(caller->shown == a, c.reused);
        // A reused number leaves the list at one entry; otherwise a second was made.
        EXPECT_EQ(ft->listPoolText.size(), c.reused ? 1u : 2u);
        if (c.numberOutOfTime) {
            EXPECT_EQ(a->activeSelf(), c.reused) << "switched off in that step";
        }
        // Reuse starts the number afresh at 0.5 with 1.5 s. If it also rose in that step, it
        // stands at 0.52 with 1.48 s left.
        if (c.reused) {
            EXPECT_NEAR(a->transform()->position().y, 0.5f + 0.02f * static_cast<float>(c.risesInThatStep), 1e-5);
            EXPECT_NEAR(a->GetComponent<StringText>()->fTime, 1.5f - 0.02f * static_cast<float>(c.risesInThatStep), 1e-6);
        }
        // One more step shows that the number has joined the group for good, at 0.52, or at 0.54
        // if it had already risen once.
        step();
        EXPECT_NEAR(caller->shown->transform()->position().y,
                    0.5f + 0.02f * static_cast<float>(c.risesInThatStep + 1), 1e-5)
            << "and on with the others";
        // Each row builds its own pool and callers, so the old ones go before the next row's pass.
        engine::GameObject::Destroy(numbers);
        engine::GameObject::Destroy(callers);
        engine::GameObject::Destroy(holder);
        Frame();
    }
}

// Under a moved, turned and scaled parent, a number ends each step where reading its world
// position, raising it and setting it again would put it, to the last bit.
TEST_F(ServicesTest, FloatingTextsRiseExactlyAsTheirWorldPositionWouldBeMoved) {
    engine::GameObject* holder = engine::GameObject::Create("templates", nullptr, false);
    engine::GameObject* label = engine::GameObject::Create("objectTextTemplate", holder->transform());
    label->AddComponent<engine::WorldText>();
    label->AddComponent<StringText>();
    engine::GameObject* numbers = engine::GameObject::Create("numbers", nullptr);
    // The turn of 30 degrees and the unequal scale spread a rise in world y over local x and y, so
    // a shortcut that only adds to local y would be caught.
    numbers->transform()->SetPosition({3.3f, -1.7f, 0.25f});
    numbers->transform()->SetLocalRotation(30);
    numbers->transform()->SetLocalScale({1.3f, 0.7f, 1});
    auto* ft = numbers->AddComponent<FloatingText>();
    ft->transformParent = numbers->transform();
    ft->objectTextTemplate = label;
    engine::GameObject* n = ft->Floating({0.37f, 1.91f, 0.1f}, "9");
    // plain is the yardstick: it shares the number's parent and starting place but is moved the
    // long way, by reading and setting its world position.
    engine::GameObject* plain = engine::GameObject::Create("plain", numbers->transform());
    plain->transform()->SetLocalPosition(n->transform()->localPosition());
    for (int i = 0; i < 20; ++i) {
        const long steps = eng->physicsSteps();
        Frame();
        // A frame may run no physics step, so plain is raised once for each step that did run.
        for (long s = steps; s < eng->physicsSteps(); ++s) {
            engine::Vector3 p = plain->transform()->position();
            p.y += 0.02f;
            plain->transform()->SetPosition(p);
        }
        // Local positions are compared for exact equality because rounding errors from each step
        // would otherwise add up unseen.
        const engine::Vector3 got = n->transform()->localPosition(), want = plain->transform()->localPosition();
        ASSERT_EQ(got.x, want.x) << "frame " << i;
        ASSERT_EQ(got.y, want.y) << "frame " << i;
        ASSERT_EQ(got.z, want.z) << "frame " << i;
    }
    // Two objects standing still would also agree, so this asks for a real rise: 20 frames are a
    // third of a second, about 0.33 units, well over the 0.2 wanted.
    EXPECT_GT(n->transform()->position().y, 1.91f + 0.5f + 0.2f) << "it did rise";
}

TEST_F(ServicesTest, ItemSlotsShowRatingTierAndTheDailyDungeonCount) {
    auto* content = Find("trasnformContents")->transform();
    ItemSlot* slot = content->GetChild(0)->gameObject()->GetComponent<ItemSlot>();
    const ItemDatabase& items = ItemDatabase::Get();

    // The item is copied before its count changes, so the database entry keeps its own.
    Item gold = items.GetItemInfo(90000)->ShallowCopy();
    gold.nItemCount = 100;
    slot->SetData(gold);
    EXPECT_EQ(slot->transform()->localScale().x, 0.0f) << "shrunk until ShowItem";
    EXPECT_EQ(slot->textItemCount->text(), "100");
    EXPECT_FALSE(slot->objectItemTier->activeSelf()) << "currencies show no tier";
    // Counting the lit frames shows that exactly one is on; the check after the loop shows that it
    // is the one for this rating.
    int lit = 0;
    for (auto* f : slot->objectItemSlotRating) lit += f->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 1);
    EXPECT_TRUE(slot->objectItemSlotRating[static_cast<int>(gold.eItemRating)]->activeSelf());

    // In the daily dungeon the card multiplies the count by the level chosen for the current
    // stage: stage 2 at level 3 turns 100 into 300.
    hub->bIsDailyDungeon = true;
    hub->nCurSelectDailyStage = 2;
    hub->nDailyDungeonCurSelectLevel[2] = 3;
    slot->SetData(gold);
    EXPECT_EQ(slot->textItemCount->text(), "300");
    // Switched off again so that the box and the armor below are shown with their plain data.
    hub->bIsDailyDungeon = false;

    Item box = items.GetItemInfo(90015)->ShallowCopy();  // the tier-12 box
    slot->SetData(box);
    EXPECT_TRUE(slot->objectItemTier->activeSelf());
    EXPECT_EQ(slot->textItemTier->text(), "T12");
    Item armor = items.GetItemInfo(10006, ItemRating::Legend)->ShallowCopy();
    slot->SetData(armor);
    EXPECT_EQ(slot->textItemTier->text(), "T7");
    // The rating's enum value is the index of its frame, and Legend is 3.
    EXPECT_TRUE(slot->objectItemSlotRating[3]->activeSelf());
    EXPECT_EQ(slot->tooltip->ItemName(), armor.DisplayName());
}

TEST_F(ServicesTest, TheRewardPopUpShowsWhatItIsGiven) {
    MissionRewardUI* reward = hub->missionRewardUI;
    const ItemDatabase& items = ItemDatabase::Get();
    std::vector<Item> five;
    for (int id : {90000, 90001, 90002, 90003, 99990}) five.push_back(items.GetItemInfo(id)->ShallowCopy());
    // Counts the cards that are switched on, whatever their place in the row.
    auto shown = [&] {
        int n = 0;
        for (ItemSlot* s : reward->itemSlots) n += s->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    reward->SetData(five);
    EXPECT_TRUE(reward->bIsActive);
    EXPECT_EQ(shown(), 5);
    reward->SetData(std::vector<Item>(five.begin(), five.begin() + 3));
    EXPECT_EQ(shown(), 3) << "a shorter list hides the other cards";
    // SetData has run twice by now; the second call must not register the open pop-up again, or
    // one back press would not clear it.
    EXPECT_EQ(BackButtonManager::Instance()->Count(), 1) << "one registration while open";
    reward->SetData(five[4]);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(reward->itemSlots[0]->gameObject()->activeSelf()) << "one item uses the first card";
    // The vector type is written out so that the overload for lists is chosen, not the one for a
    // single item.
    reward->SetData(std::vector<Item>{});
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(Shown("missionRewardUI")) << "an empty list still opens the pop-up";
    Back();
    EXPECT_FALSE(reward->bIsActive);
    EXPECT_FALSE(Shown("missionRewardUI"));
}

TEST_F(ServicesTest, HelpNoticesSizeTheirBoxToTheText) {
    NoticeUI* notice = hub->noticeUI;
    notice->strNoticeText[0] = "짧은 도움말";  // a short text
    notice->SetPopupText(NoticeType::Shop);
    // The short text needs less than the minimum, so the box is 600 + 40 = 640 high.
    EXPECT_FLOAT_EQ(notice->textRect->size().y, 640.0f) << "at least 600 plus the padding";
    EXPECT_FALSE(notice->objectCounterImage->activeSelf());
    notice->SetPopupText(NoticeType::PetInfo);
    EXPECT_TRUE(notice->objectCounterImage->activeSelf());
    const std::string text = notice->textNotice->text();
    // The text's height depends on where its lines wrap, so it is measured at the label's own
    // width.
    const float preferred = notice->textNotice->PreferredHeightOf(text, notice->textNotice->rectTransform()->size().x);
    EXPECT_FLOAT_EQ(notice->textRect->size().y, std::max(preferred, 600.0f) + 40);
    // Moving on from PetInfo must hide the image that notice switched on, as the same pop-up
    // serves every type.
    notice->SetPopupText(NoticeType::RuneInfo);
    EXPECT_FALSE(notice->objectCounterImage->activeSelf());
    EXPECT_EQ(BackButtonManager::Instance()->Count(), 1);
    Frame();
    TapAt({1170, 555});  // the text box: stays open
    EXPECT_TRUE(Shown("noticeUI"));
    TapAt({50, 50});  // the backdrop "Panel" beside the box
    EXPECT_FALSE(Shown("noticeUI"));
}

TEST_F(ServicesTest, TheFrameRateLabelStaysFiniteAtTimeScaleZero) {
    engine::Text* label = engine::UI::CreateText(Find("Canvas")->transform(), "fps", {0, 0}, {300, 50}, "", 30);
    auto* fps = label->gameObject()->AddComponent<FPSCheck>();
    // Game time now stands still, so the label can reach 60 only by measuring real frame time.
    engine::Time::SetTimeScale(0);
    Frame(120);
    EXPECT_EQ(label->text(), "60 FPS");
    // A frame time of zero is answered with 0 FPS instead of being divided by.
    EXPECT_EQ(FPSCheck::Label(0), "0 FPS");
    EXPECT_NEAR(fps->SmoothedFrameTime(), 1.0f / 60, 1e-4);
    engine::Time::SetTimeScale(1);
}

TEST_F(ServicesTest, ShakesEndAtTheRestPosition) {
    engine::Image* shield = engine::UI::CreateImage(Find("Canvas")->transform(), "imageShield", {100, 50}, {80, 80});
    auto* shake = shield->gameObject()->AddComponent<ShakeEffect>();
    Frame();
    // Each shake starts while the last is still moving the image. If a restart took the current
    // place as the new rest, the image would drift away over the ten rounds.
    for (int i = 0; i < 10; ++i) {
        shake->ShakeImage();
        Frame(2);
    }
    EXPECT_NE(shield->transform()->localPosition().x, shake->RestPosition().x + 0.0f) << "shaking";
    Frame(40);
    // The comparison is exact: the effect has to set the rest position at its end, not merely come
    // close.
    EXPECT_EQ(shield->transform()->localPosition().x, shake->RestPosition().x);
    EXPECT_EQ(shield->transform()->localPosition().y, shake->RestPosition().y);
}

TEST_F(ServicesTest, ATooltipFitsItsName) {
    auto* tip = Find("trasnformContents")->transform()->GetChild(0)->gameObject()->GetComponent<ItemSlot>()->tooltip;
    tip->SetItemName("전설의 아주 긴 이름을 가진 장갑");
    tip->ShowTooltip();
    const float w = tip->itemNameText->PreferredWidthOf(tip->ItemName());
    // The width is the name's own width plus 20, and the height is then measured at the width
    // without that padding, plus 10.
    EXPECT_FLOAT_EQ(tip->tooltipBackground->size().x, w + 20);
    EXPECT_FLOAT_EQ(tip->tooltipBackground->size().y, tip->itemNameText->PreferredHeightOf(tip->ItemName(), w) + 10);
    tip->HideTooltip();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

// The home screen shows a random few of the owned pets, one per slot, and they wander.
TEST_F(ServicesTest, HomePetsShowTheOwnedPetsAndWander) {
    ASSERT_EQ(hub->petIdleMovements.size(), 5u);
    auto shownSpecies = [&] {
        // A set counts each species' library once, so a result of 4 means four different pets, not
        // four filled slots.
        std::set<const engine::SpriteLibraryAsset*> looks;  // each shown pet has its species' look
        for (PetIdleMovement* p : hub->petIdleMovements)
            if (p->gameObject()->activeSelf()) looks.insert(p->changeBody->spriteLibraryAsset.get());
        return looks.size();
    };
    EXPECT_EQ(shownSpecies(), 1u) << "a fresh player owns the starting pet";

    // Pets 0, 7 and 20 join pet 2, which a fresh player already owns, so four are shown once the
    // player is logged in.
    for (int i : {0, 7, 20}) hub->petDataInfoList[i].bIsOpenPet = true;
    hub->SetMainIdlePet();
    EXPECT_EQ(shownSpecies(), 1u) << "not logged in: the home pets stay as they are";
    hub->bIsLogin = true;
    hub->SetMainIdlePet();
    EXPECT_EQ(shownSpecies(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(hub->petIdleMovements[k]->gameObject()->activeSelf()) << k;
    EXPECT_FALSE(hub->petIdleMovements[4]->gameObject()->activeSelf());

    for (auto& p : hub->petDataInfoList) p.bIsOpenPet = true;
    hub->SetMainIdlePet();
    EXPECT_EQ(shownSpecies(), 5u) << "more owned pets than slots: one in each";

    // After its rest of 2 s a pet walks towards a target inside its box, at its speed.
    PetIdleMovement* pet = hub->petIdleMovements[0];
    const engine::Vector3 home = pet->vecOriginPos;
    EXPECT_EQ(pet->eState, PetIdleMovement::State::Idle);
    // 121 frames are just over 2 s, one frame past the rest.
    Frame(121);
    EXPECT_NE(pet->eState, PetIdleMovement::State::Idle);
    EXPECT_LE(std::abs(pet->targetPosition.x - home.x), 0.5f);
    Frame(30);
    const engine::Vector3 p = pet->transform()->position();
    // The pet may stray slightly further than the 0.5 allowed for its target; 0.6 leaves room for
    // that.
    EXPECT_LE(std::abs(p.x - home.x), 0.6f);
    pet->StopIdle();
    // A few frames pass before the place is noted, so what is left of the walk does not count as
    // movement.
    Frame(10);
    const engine::Vector3 stopped = pet->transform()->position();
    Frame(30);
    EXPECT_NEAR(pet->transform()->position().x, stopped.x, 1e-3) << "a stopped pet stays";
    pet->SetData(PetType::BrownBear);
    EXPECT_EQ(pet->transform()->position().x, home.x) << "and comes back home with its next show";
}

}  // namespace
