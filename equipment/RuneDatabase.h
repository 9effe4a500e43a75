#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "data/Rune.h"

// One row per rating and kind, rating-major: 108 rows, ids 10000..60017. Rows never change;
// holders keep the id or a ShallowCopy.
class RuneDatabase : public engine::Component, public engine::SingleInstance<RuneDatabase> {
public:
    RuneDatabase();
    ~RuneDatabase() override;
    RuneDatabase(const RuneDatabase&) = delete;
    RuneDatabase& operator=(const RuneDatabase&) = delete;

    void Awake() override;
    void OnDestroy() override;

    const std::vector<Rune>& runeList = runeList_;

    // The shared row with that id, or null.
    const Rune* GetRuneData(int nRuneId) const;
    // The id of a uniformly random row of that rating; 0 when the rating has no rows.
    int GetRandomeRatingRune(RuneRating eRuneRating) const;

private:
    friend class engine::SingleInstance<RuneDatabase>;
    // Builds the rows on first publication.
    void Publish();
    void Build();

    std::vector<Rune> runeList_;
    bool bIsBuilt_ = false;
};
