/*
 * Builds the rune table once, when it is first published, and answers lookups by id and random
 * draws by rating with linear scans over it.
 */
#include "data/RuneDatabase.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/text/Random.h"

RuneDatabase::RuneDatabase() = default;

RuneDatabase::~RuneDatabase() = default;

void RuneDatabase::Publish() {
    SingleInstance::Publish();
    // Awake publishes too, so this flag keeps a repeated call from rebuilding the rows and
    // breaking pointers that GetRuneData has handed out.
    if (!bIsBuilt_) Build();
}

void RuneDatabase::Awake() { Publish(); }

void RuneDatabase::OnDestroy() { Withdraw(); }

void RuneDatabase::Build() {
    // Ratings 1..6 (6 being RuneRatingCount, which no draw or merge yields), kinds 0..17.
    runeList_.clear();
    const int kinds = static_cast<int>(RuneType::RuneTypeCount);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < kinds; ++j) runeList_.emplace_back(10000 + i * 10000 + j);
    bIsBuilt_ = true;
}

const Rune* RuneDatabase::GetRuneData(int nRuneId) const {
    for (const Rune& r : runeList_)
        if (r.nRuneId == nRuneId) return &r;
    return nullptr;
}

int RuneDatabase::GetRandomeRatingRune(RuneRating eRuneRating) const {
    std::vector<int> ids;
    for (const Rune& r : runeList_)
        if (r.eRuneRating == eRuneRating) ids.push_back(r.nRuneId);
    if (ids.empty()) {
        engine::Log::Warning("GetRandomeRatingRune: no rune of rating " +
                             std::to_string(static_cast<int>(eRuneRating)));
        // CombineRunes tests for this 0 and keeps the five runes.
        return 0;
    }
    return ids[engine::Random::Range(0, static_cast<int>(ids.size()))];
}
