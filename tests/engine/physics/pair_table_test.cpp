// The table of touching pairs against a plain map, through many insertions and removals: the
// runs shifted back on removal, the records moved into removed places and the regrowth must never
// lose a pair, keep a stale one or hold a key twice.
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

// Few keys, so that the same ones come back after being removed; many, so that the table grows
// and long runs form.
class PairTableUse : public ::testing::TestWithParam<uint64_t> {};

TEST_P(PairTableUse, RandomUseAgreesWithAPlainMap) {
    const uint64_t ids = GetParam();
    PairTable<Rec> table;
    std::map<PairTable<Rec>::Key, int> plain;
    std::mt19937 rng(11);
    for (int step = 0; step < 20000; ++step) {
        const PairTable<Rec>::Key key{rng() % ids, rng() % ids};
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
                const uint64_t gone = rng() % ids;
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
        if (ids > 12 && step % 97 != 0) continue;  // the whole comparison now and then
        for (const auto& [k, v] : plain) {
            const Rec* rec = table.Find(k);
            ASSERT_NE(rec, nullptr) << "step " << step;
            ASSERT_EQ(rec->value, v) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeyRanges, PairTableUse, ::testing::Values(12u, 60u));
