/*
 * Checks how a class built on SingleInstance is published, withdrawn and replaced by its fallback,
 * with one table that publishes in its constructor and one that waits for Awake. The published
 * pointer is shared by a whole table type, so each test has a type of its own and starts with
 * nothing published.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/core/SingleInstance.h"

namespace {

// Publishes itself when made, like most tables.
class Table : public engine::SingleInstance<Table> {
public:
    Table() { Publish(); }
};

// Published only when woken (a table placed in a scene); builds its rows on publication.
class SceneTable : public engine::SingleInstance<SceneTable> {
public:
    void Awake() { Publish(); }
    void OnDestroy() { Withdraw(); }
    int builds = 0;

private:
    friend class engine::SingleInstance<SceneTable>;
    void Publish() {
        SingleInstance::Publish();
        ++builds;
    }
};

// The doubled parentheses make decltype see an lvalue. With single ones a plain pointer member
// would give a bare pointer type, which is never assignable, and the check would pass for nothing.
static_assert(!std::is_assignable_v<decltype((Table::instance)), Table*>, "only the table publishes");

TEST(SingleInstance, ANewerTablePublishesAndItsEndBringsBackTheFallback) {
    Table& fallback = Table::Get();
    EXPECT_EQ(Table::instance, &fallback);
    EXPECT_EQ(&Table::Get(), &fallback) << "the fallback is made once";
    {
        Table scene;
        EXPECT_EQ(Table::instance, &scene);
        EXPECT_EQ(&Table::Get(), &scene);
        {
            auto older = std::make_unique<Table>();  // publishes, then ends first
            EXPECT_EQ(Table::instance, older.get());
        }
        // The pointer does not go back to scene, though scene still lives; the next Get publishes
        // the fallback again.
        EXPECT_EQ(Table::instance, nullptr) << "the published one ended: none is published";
        EXPECT_EQ(&Table::Get(), &fallback);
    }
    EXPECT_EQ(Table::instance, &fallback) << "an unpublished table's end withdraws nothing";
}

TEST(SingleInstance, WithdrawnEarlyAndTheTablesOwnPublishIsUsedByGet) {
    auto placed = std::make_unique<SceneTable>();
    EXPECT_EQ(SceneTable::instance, nullptr) << "not published before it wakes";
    placed->Awake();
    EXPECT_EQ(SceneTable::instance, placed.get());
    EXPECT_EQ(placed->builds, 1);
    placed->OnDestroy();
    EXPECT_EQ(SceneTable::instance, nullptr);
    SceneTable& fallback = SceneTable::Get();
    EXPECT_EQ(fallback.builds, 1) << "Get publishes through the table's own Publish";
    EXPECT_EQ(SceneTable::instance, &fallback);
    // Already withdrawn, so its end must leave the fallback published.
    placed.reset();
    EXPECT_EQ(SceneTable::instance, &fallback);
}

}  // namespace
