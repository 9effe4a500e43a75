#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/SpriteResolver.h"

using namespace engine;

namespace {

using Mode = AnimatorConditionMode;

// A body as the battle's creatures have it: bools "Idle", "Running", "Dead", "Action", trigger
// "Attack"; the idle state steps through four frames of the sprite library's "Idle" category.
AnimatorControllerRef BodyController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Idle", true).AddBool("Running").AddBool("Dead").AddBool("Action").AddTrigger("Attack");
    c->AddState({"Idle", 1.0f, true, "Idle", {"0", "1", "2", "3"}});
    c->AddState({"Run", 0.5f, true, "", {}});
    c->AddState({"Attack", 0.5f, false, "", {}});
    c->AddState({"Dead", 1.0f, false, "", {}});
    c->AddTransition({"", "Dead", {{"Dead", Mode::If}}});
    c->AddTransition({"Idle", "Run", {{"Running", Mode::If}}});
    c->AddTransition({"Run", "Idle", {{"Running", Mode::IfNot}, {"Idle", Mode::If}}});
    c->AddTransition({"Idle", "Attack", {{"Attack", Mode::Trigger}}});
    c->AddTransition({"Run", "Attack", {{"Attack", Mode::Trigger}}});
    c->AddTransition({"Attack", "Idle", {}, true, 1.0f});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        body = GameObject::Create("Monster");
        anim = body->AddComponent<Animator>();
        anim->SetController(BodyController());
    }
    std::string State() const { return anim->GetCurrentStateInfo().name; }
    float NormTime() const { return anim->GetCurrentStateInfo().normalizedTime; }

    Engine eng;
    GameObject* body = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, NormalizedTimeGrowsWithGameTimeAndSpeed) {
    EXPECT_TRUE(anim->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(NormTime(), 0);
    eng.AdvanceFrames(15);  // 0.25 s of a 1 s state
    EXPECT_NEAR(NormTime(), 0.25f, 1e-4);
    eng.AdvanceFrames(75);  // loops keep counting: 1.5
    EXPECT_NEAR(NormTime(), 1.5f, 1e-4);
    anim->speed = 0;  // frozen
    eng.AdvanceFrames(30);
    EXPECT_NEAR(NormTime(), 1.5f, 1e-4);
    anim->speed = 2;
    eng.AdvanceFrames(15);
    EXPECT_NEAR(NormTime(), 2.0f, 1e-4);
    Time::SetTimeScale(0);  // game time stands still
    eng.AdvanceFrames(30);
    EXPECT_NEAR(NormTime(), 2.0f, 1e-4);
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, BoolsAndTriggersDriveTransitions) {
    anim->SetBool("Running", true);
    EXPECT_TRUE(anim->GetBool("Running"));
    eng.AdvanceFrames(1);
    EXPECT_EQ(State(), "Run");
    EXPECT_FLOAT_EQ(NormTime(), 0);
    eng.AdvanceFrames(6);
    EXPECT_NEAR(NormTime(), 6 / 60.0f / 0.5f, 1e-4);

    // The trigger fires once and is used up.
    anim->SetTrigger("Attack");
    eng.AdvanceFrames(1);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(anim->IsTriggerSet("Attack"));
    anim->SetBool("Running", false);
    // A non-looping state with an exit time goes back when it has played through.
    eng.AdvanceFrames(29);
    EXPECT_EQ(State(), "Attack");
    EXPECT_NEAR(NormTime(), 29 / 30.0f, 1e-4);
    eng.AdvanceFrames(2);
    EXPECT_EQ(State(), "Idle");
    anim->SetBool("Running", true);
    eng.AdvanceFrames(1);
    EXPECT_EQ(State(), "Run");
    anim->SetBool("Running", false);
    eng.AdvanceFrames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItself) {
    anim->SetBool("Dead", true);
    eng.AdvanceFrames(1);
    EXPECT_EQ(State(), "Dead");
    eng.AdvanceFrames(30);
    EXPECT_EQ(State(), "Dead");
    EXPECT_NEAR(NormTime(), 0.5f, 1e-4);  // not sent back to 0 every frame
    // No transition uses the trigger in Dead: it stays set.
    anim->SetTrigger("Attack");
    eng.AdvanceFrames(1);
    EXPECT_TRUE(anim->IsTriggerSet("Attack"));
    EXPECT_EQ(State(), "Dead");
}

TEST_F(AnimatorTest, ReenablingStartsOverAndUnknownNamesAreReported) {
    anim->SetBool("Running", true);
    eng.AdvanceFrames(10);
    body->SetActive(false);
    body->SetActive(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(NormTime(), 0);
    EXPECT_FALSE(anim->GetBool("Running"));
    EXPECT_TRUE(anim->GetBool("Idle"));  // initial value

    LogCapture log;
    anim->SetBool("Flying", true);
    anim->SetTrigger("Jump");
    EXPECT_FALSE(anim->GetBool("Flying"));
    EXPECT_TRUE(log.Contains("Flying"));
    EXPECT_TRUE(log.Contains("Jump"));
    anim->Play("Dead", 0.5f);
    EXPECT_EQ(State(), "Dead");
    EXPECT_NEAR(NormTime(), 0.5f, 1e-6);
}

TEST_F(AnimatorTest, StateFramesGoToTheBodysSpriteResolver) {
    auto* child = GameObject::Create("Body", body->transform());
    auto* sr = child->AddComponent<SpriteRenderer>();
    auto* lib = child->AddComponent<SpriteLibrary>();
    lib->SetAsset(Resources::LoadSpriteLibrary("PetSpriteAsset/BrownBear"));
    auto* resolver = child->AddComponent<SpriteResolver>();
    anim->Rebind();
    EXPECT_EQ(resolver->GetCategory(), "Idle");
    EXPECT_EQ(resolver->GetLabel(), "0");
    EXPECT_EQ(sr->sprite, lib->GetSprite("Idle", "0"));
    eng.AdvanceFrames(16);  // 0.2667 of the state: the second of four frames
    EXPECT_EQ(resolver->GetLabel(), "1");
    EXPECT_EQ(sr->sprite, lib->GetSprite("Idle", "1"));
    eng.AdvanceFrames(45);  // 1.0167: wrapped to the first frame
    EXPECT_EQ(resolver->GetLabel(), "0");

    // Another species' library changes the looks of the same frame.
    lib->SetAsset(Resources::LoadSpriteLibrary("PetSpriteAsset/BlackTroll"));
    eng.AdvanceFrames(1);
    EXPECT_EQ(sr->sprite, Resources::LoadSpriteLibrary("PetSpriteAsset/BlackTroll")->GetSprite("Idle", "0"));
}

struct SortCase {
    const char* name;
    std::string layer;
    int order;
    float y;
};

TEST(SpriteSorting, ByLayerThenOrderThenLowerYLater) {
    Engine eng;
    SortingLayers::Define({"Background", "Default", "Above"});
    // Listed in the expected drawing order (back to front).
    std::vector<SortCase> expected = {
        {"bg", "Background", 5, -10},
        {"far", "default", 0, 3},        // names are case-insensitive
        {"near", "Default", 0, -1},
        {"unknown-layer", "Nowhere", 0, -2},  // drawn as Default
        {"ordered", "Default", 2, 10},
        {"above-high", "Above", -3, 4},
        {"above-low", "Above", -3, 1},
    };
    std::vector<WorldDrawable*> list;
    // Created in a shuffled order so that creation order cannot explain the result.
    for (int i : {4, 0, 6, 2, 5, 1, 3}) {
        const SortCase& c = expected[static_cast<size_t>(i)];
        auto* g = GameObject::Create(c.name);
        g->transform()->SetPosition({0, c.y, 0});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->spriteSortPoint = SpriteSortPoint::Pivot;
        sr->sortingLayerName = c.layer;
        sr->sortingOrder = c.order;
        list.push_back(sr);
    }
    SortForDrawing(list);
    std::vector<std::string> got;
    for (auto* d : list) got.push_back(d->gameObject()->name);
    std::vector<std::string> want;
    for (auto& c : expected) want.push_back(c.name);
    EXPECT_EQ(got, want);
    SortingLayers::Define({"Default"});
}

TEST(SpriteSorting, PivotOrCentreDecidesTheSortPoint) {
    Engine eng;
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 100;
    sprite->height = 200;  // 1 x 2 units
    sprite->pixels.assign(100 * 200, 0xFFFFFFFFu);
    sprite->pivotY = 0;  // feet at the object's position
    auto* g = GameObject::Create("tall");
    g->transform()->SetPosition({0, 3, 0});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    EXPECT_FLOAT_EQ(sr->SortPoint().y, 4);  // centre of the picture
    sr->spriteSortPoint = SpriteSortPoint::Pivot;
    EXPECT_FLOAT_EQ(sr->SortPoint().y, 3);
    Rect b = sr->WorldBounds();
    EXPECT_FLOAT_EQ(b.y, 3);
    EXPECT_FLOAT_EQ(b.height, 2);
}

}  // namespace
