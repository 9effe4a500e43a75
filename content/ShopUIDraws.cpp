// The shop's random draws: a rune by the odds of its rating, an Epic species.
#include <string>
#include <vector>

#include "backend/PlayfabManager.h"
#include "content/ShopUI.h"
#include "engine/base/Log.h"
#include "engine/text/Random.h"
#include "data/RuneDatabase.h"
#include "data/PetDatabase.h"

// Turns random numbers into shop prizes without granting anything. GetRandomRune rolls a rating
// through RuneRatingForRoll, then picks evenly among the runes of that rating; GetRandomEpicPet
// picks evenly among the Epic species. The purchase code adds the result to the player's goods.
RuneRating ShopUI::RuneRatingForRoll(int r, bool bIsAdvanced) {
    if (bIsAdvanced) {
        if (r < 30000) return RuneRating::Normal;
        if (r < 95900) return RuneRating::Rare;
        if (r < 99900) return RuneRating::Unique;
        if (r < 99990) return RuneRating::Legend;
        return RuneRating::Epic;
    }
    // The limits are cumulative, so the tests must stay in rising order. Of 100000 rolls, 60000
    // are Normal, 39000 Rare, 900 Unique, 89 Legend and 11 Epic; a roll of 99950 is Legend.
    if (r < 60000) return RuneRating::Normal;
    if (r < 99000) return RuneRating::Rare;
    if (r < 99900) return RuneRating::Unique;
    if (r < 99989) return RuneRating::Legend;
    return RuneRating::Epic;
}

int ShopUI::GetRandomRune(bool bIsAdvanced) {
    // The upper bound is exclusive, which gives 0..99999.
    const int r = engine::Random::Range(0, 100000);
    const RuneRating rating = RuneRatingForRoll(r, bIsAdvanced);
    std::vector<int> ids;
    for (const Rune& row : RuneDatabase::Get().runeList)
        if (row.eRuneRating == rating) ids.push_back(row.nRuneId);
    if (ids.empty()) {
        engine::Log::Error("ShopUI::GetRandomRune: the rune table has no rune of that rating");
        return 0;
    }
    const int id = ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    if (rating == RuneRating::Epic) {
        engine::Log::Info(std::to_string(r));
        if (PlayfabManager::instance) PlayfabManager::instance->AddLog("에픽 룬 뽑기 성공");
    }
    return id;
}

PetType ShopUI::GetRandomEpicPet() {
    std::vector<const PetStat*> epic;
    for (const PetStat& row : PetDatabase::Get().petList)
        if (row.ePetRating == PetRating::Epic) epic.push_back(&row);
    if (epic.empty()) {
        engine::Log::Error("ShopUI::GetRandomEpicPet: the pet table has no Epic species");
        // BuyEpicPet takes this value as nothing drawn and reports zero units granted.
        return PetType::Error;
    }
    const PetStat* row = epic[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(epic.size())))];
    if (PlayfabManager::instance) PlayfabManager::instance->AddLog(row->strPetNameKr + "뽑기 성공");
    return row->eType;
}
