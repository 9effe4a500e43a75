// A pool's set of switched-off objects must give the answer of a scan of its list from the start,
// whoever switches the objects and however the list changes.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InactiveSet.h"

using namespace engine;

namespace {

int Scanned(const std::vector<GameObject*>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

// Switches itself off in its first Update, as a pooled effect does when its time is over.
class SelfOff : public Component {
public:
    void Update() override { gameObject()->SetActive(false); }
};

struct InactiveSetTest : ::testing::Test {
    Engine eng;
    GameObject* holder = GameObject::Create("holder");
    std::vector<GameObject*> list;
    InactiveSet set;
    GameObject* Add(bool active) {
        list.push_back(GameObject::Create("item" + std::to_string(list.size()), holder->transform(), active));
        return list.back();
    }
};

}  // namespace

TEST_F(InactiveSetTest, AnswersAsAScanAfterEveryKindOfChange) {
    for (int i = 0; i < 3; ++i) Add(true);
    struct Step {
        const char* what;
        std::function<void()> act;
        int first;
    };
    const std::vector<Step> steps = {
        {"all in use", [] {}, -1},
        {"the last switched off", [&] { list[2]->SetActive(false); }, 2},
        {"the first switched off too", [&] { list[0]->SetActive(false); }, 0},
        {"the first taken again", [&] { list[0]->SetActive(true); }, 2},
        {"a hidden parent does not free them", [&] { holder->SetActive(false); }, 2},
        {"nor does showing it again", [&] { holder->SetActive(true); }, 2},
        {"an off object appended", [&] { Add(false); }, 2},
        {"the last taken: only the appended one", [&] { list[2]->SetActive(true); }, 3},
        {"70 more, one off beyond the first word", [&] {
             for (int i = 0; i < 70; ++i) Add(i != 66);
             list[3]->SetActive(true);
         }, 70},
        {"the list shortened by its owner", [&] { list.resize(40); }, -1},
        {"an object replaced by its owner", [&] { list[0] = GameObject::Create("stranger", nullptr, false); }, 0},
        {"one switched off by its own Update", [&] {
             list[0]->SetActive(true);
             list[5]->AddComponent<SelfOff>();
             eng.Frame(0.02);
         }, 5},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(set.FirstInactive(list), s.first) << s.what;
        EXPECT_EQ(set.FirstInactive(list), Scanned(list)) << s.what;
    }
}

TEST_F(InactiveSetTest, RandomUseOfABigPool) {
    std::mt19937 rng(3);
    for (int step = 0; step < 5000; ++step) {
        if (list.empty() || rng() % 20 == 0) Add(rng() % 2 == 0);
        GameObject* g = list[rng() % list.size()];
        g->SetActive(rng() % 3 == 0);  // mostly taken, as in a busy fight
        ASSERT_EQ(set.FirstInactive(list), Scanned(list)) << "step " << step << ", " << list.size() << " objects";
    }
}

TEST_F(InactiveSetTest, AFreedObjectIsNeverHandedOut) {
    GameObject* a = Add(true);
    Add(false);
    EXPECT_EQ(set.FirstInactive(list), 1);
    a->SetActive(false);
    EXPECT_EQ(set.FirstInactive(list), 0);
    GameObject::Destroy(a);
    eng.Frame(0.02);  // freed at the end of the frame; the list still holds its address
    EXPECT_EQ(set.FirstInactive(list), 1);
}

TEST_F(InactiveSetTest, TheSetMayGoBeforeItsObjects) {
    auto early = std::make_unique<InactiveSet>();
    GameObject* a = Add(false);
    EXPECT_EQ(early->FirstInactive(list), 0);
    early.reset();
    a->SetActive(true);  // tells bits that nobody reads any more
    a->SetActive(false);
    EXPECT_EQ(set.FirstInactive(list), 0) << "a new set takes the object over";
}
