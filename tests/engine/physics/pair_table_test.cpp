// The table of touching pairs against a plain map, through many insertions and removals: the
// removed slots' marks and the regrowth must never lose a pair, keep a stale one or hold a key
// twice.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "engine/physics/PairTable.h"

using namespace engine;

namespace {

struct Rec {
    PairTable<Rec>::Key key;
    int value = 0;
};

}  // namespace

TEST(PairTable, RandomUseAgreesWithAPlainMap) {
    PairTable<Rec> table;
    std::map<PairTable<Rec>::Key, int> plain;
    std::mt19937 rng(11);
    for (int step = 0; step < 20000; ++step) {
        // Few keys, so that the same ones come back after being removed.
        const PairTable<Rec>::Key key{rng() % 12, rng() % 12};
        switch (rng() % 4) {
            case 0:
            case 1: {
                const int v = static_cast<int>(rng() % 1000);
                auto [rec, added] = table.TryEmplace(key, Rec{key, v});
                const bool plainAdded = plain.emplace(key, v).second;
                ASSERT_EQ(added, plainAdded) << "step " << step;
                ASSERT_EQ(rec->value, plain[key]) << "step " << step;
                break;
            }
            case 2:
                if (Rec* rec = table.Find(key)) {
                    ASSERT_EQ(plain.count(key), 1u) << "step " << step;
                    table.Erase(rec);
                    plain.erase(key);
                } else {
                    ASSERT_EQ(plain.count(key), 0u) << "step " << step;
                }
                break;
            case 3: {
                // Drop the records of one first id, as a collider that goes drops its pairs.
                const uint64_t gone = rng() % 12;
                int dropped = 0;
                table.EraseIf([&](const Rec& r) { return r.key.first == gone && ++dropped; });
                int plainDropped = 0;
                for (auto it = plain.begin(); it != plain.end();)
                    if (it->first.first == gone) {
                        it = plain.erase(it);
                        ++plainDropped;
                    } else {
                        ++it;
                    }
                ASSERT_EQ(dropped, plainDropped) << "step " << step;
                break;
            }
        }
        ASSERT_EQ(table.size(), plain.size()) << "step " << step;
        for (const auto& [k, v] : plain) {
            const Rec* rec = table.Find(k);
            ASSERT_NE(rec, nullptr) << "step " << step;
            ASSERT_EQ(rec->value, v) << "step " << step;
        }
    }
}
