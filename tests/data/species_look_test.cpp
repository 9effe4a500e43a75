#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "data/PlaceholderArt.h"
#include "engine/assets/Resources.h"
#include "data/PetDatabase.h"

// Without art, a player learns the species by their looks: each its own, none with text on it.
namespace {

// Counts the pixels that are more than half opaque, by the alpha in the lowest byte; each
// comparison adds 0 or 1. Faint edge pixels are left out.
int Opaque(const engine::Sprite& s) {
    int n = 0;
    for (uint32_t p : s.pixels) n += (p & 0xFF) > 128;
    return n;
}

TEST(SpeciesLooks, EverySpeciesHasABodyOfItsOwnWithoutText) {
    placeholderart::Install();
    std::map<std::vector<uint32_t>, std::string> seen;
    for (const PetStat& row : PetDatabase::Get().petList) {
        ASSERT_NE(row.spriteLibraryData, nullptr) << row.strPetName;
        for (const char* label : {"0", "1", "2", "3"}) {
            auto frame = row.spriteLibraryData->GetSprite("Idle", label);
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->label.empty()) << row.strPetName << " shows \"" << frame->label << "\"";
        }
        auto frame = row.spriteLibraryData->GetSprite("Idle", "0");
        // The whole pixel array is the key, so emplace fails only for an identical picture and
        // then hands back the earlier owner's name. Rows that share a name may share a body; for
        // different names it is an error.
        auto [it, fresh] = seen.emplace(frame->pixels, row.strPetName);
        if (it->second != row.strPetName) { EXPECT_TRUE(fresh) << row.strPetName << " looks like " << it->second; }
        ASSERT_NE(row.spritePet, nullptr);
        EXPECT_TRUE(row.spritePet->label.empty()) << row.strPetName;
    }
    // Bosses (by path alone, as the dungeon tiles ask) too.
    for (const char* boss : {"BlackTroll", "BlackWerewolf", "BlueDragon", "RedRex"}) {
        auto s = engine::Resources::LoadSprite(std::string("PetIcon/") + boss);
        EXPECT_TRUE(s->label.empty()) << boss;
        EXPECT_NE(placeholderart::LookOf(std::string("PetIcon/") + boss).shape, engine::PlaceholderLook::Shape::Auto);
    }
}

TEST(SpeciesLooks, ARarerRatingStandsTaller) {
    placeholderart::Install();
    int last = 0;
    for (int rating = 0; rating < 5; ++rating) {
        auto s = engine::Resources::LoadSprite("PetIcon/BrownBear", placeholderart::SpeciesLook("BrownBear", rating));
        const int n = Opaque(*s);
        // The count has to grow strictly with each step. As last starts at 0, the lowest rating
        // must already have some solid pixels.
        EXPECT_GT(n, last) << "rating " << rating;
        last = n;
    }
}

}  // namespace
