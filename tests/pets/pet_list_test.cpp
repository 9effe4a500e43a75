#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "apps/game/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlRenderer.h"
#include "pet_screens_fixture.h"

namespace {

using PetListTest = PetScreens;

int RowOfRating(PetRating rating, int skip = 0) {
    const auto& rows = PetDatabase::Get().petList;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ePetRating == rating && skip-- == 0) return static_cast<int>(i);
    return -1;
}

// Owned pets first, Epic down to Normal and the higher row first within a rating; then every other
// pet, locked, in table order. The same order comes back wherever the owned slots stood.
TEST_F(PetListTest, OwnedPetsComeFirstByRatingThenTheLockedInTableOrder) {
    const auto& rows = PetDatabase::Get().petList;
    ASSERT_EQ(rows[68].ePetRating, PetRating::Epic);
    ASSERT_EQ(rows[70].ePetRating, PetRating::Epic);
    ASSERT_EQ(rows[0].ePetRating, PetRating::Normal);
    const int rare = RowOfRating(PetRating::Rare);
    const int legend = RowOfRating(PetRating::Legend);
    OwnNothing();
    for (int i : {0, 68, 70, rare, legend}) Own(i);

    OpenList();
    ASSERT_TRUE(Shown("petListUI"));
    const std::vector<int> expectedOwned{70, 68, legend, rare, 0};
    std::vector<int> order = ListOrder();
    ASSERT_EQ(order.size(), rows.size());
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), expectedOwned);
    std::vector<int> locked(order.begin() + 5, order.end());
    EXPECT_TRUE(std::is_sorted(locked.begin(), locked.end()));
    for (int i : locked) EXPECT_TRUE(hub->petListUI->petSlotList[static_cast<size_t>(i)]->IsLocked()) << i;

    // Owned slots moved about on screen: reopening brings the same order back.
    hub->petListUI->petSlotList[70]->transform()->SetAsLastSibling();
    hub->petListUI->petSlotList[0]->transform()->SetAsFirstSibling();
    Press("buttonBack");
    OpenList();
    EXPECT_EQ(ListOrder(), order);
}

TEST_F(PetListTest, AFreshPlayerSeesTheStartingPetFirstAndTheRestLocked) {
    OpenList();
    const std::vector<int> order = ListOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order[0], 2);
    PetSlot* start = hub->petListUI->petSlotList[2];
    EXPECT_FALSE(start->IsLocked());
    EXPECT_EQ(start->textPetLevel->text(), "Lv1");
    EXPECT_EQ(start->textPetName->text(), PetDatabase::Get().petList[2].DisplayName());
    for (size_t i = 1; i < order.size(); ++i) EXPECT_TRUE(hub->petListUI->petSlotList[static_cast<size_t>(order[i])]->IsLocked());
    // A card never shown draws no blank white picture under its lock; a shown pet's pictures show.
    const PetSlot* locked = hub->petListUI->petSlotList[static_cast<size_t>(order[1])];
    for (const engine::Image* image : {locked->imagePetImage, locked->imagePetProperty, locked->imagePetCombatType}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color.a, 0.0f) << image->gameObject()->name;
    }
    for (const engine::Image* image : {start->imagePetImage, start->imagePetProperty, start->imagePetCombatType}) {
        EXPECT_NE(image->sprite, nullptr) << image->gameObject()->name;
        EXPECT_EQ(image->color, engine::Color::White()) << image->gameObject()->name;
    }
}

// Stars, grade badge and glow of a slot, filled from an owned record or from a bare row.
TEST_F(PetListTest, SlotsShowStarsGradeAndGlow) {
    const int legend = RowOfRating(PetRating::Legend);
    const int epic = RowOfRating(PetRating::Epic);
    struct Case {
        int row;
        int awake;
        bool owned;  // false: DisplaySetPetData of the row
        int yellow, red;
        bool aura;
    };
    const Case cases[] = {
        {0, 0, true, 0, 0, false},      {0, 5, true, 5, 0, false},  {0, 7, true, 5, 2, false},
        {0, 10, true, 5, 5, false},     {legend, 0, true, 0, 0, false}, {epic, 0, true, 0, 0, true},
        {legend, 0, false, 0, 0, true}, {epic, 0, false, 0, 0, true}, {0, 0, false, 0, 0, false},
    };
    OpenList();
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " awake " + std::to_string(c.awake) + (c.owned ? " owned" : " row"));
        PetSlot* slot = hub->petListUI->petSlotList[static_cast<size_t>(c.row)];
        const PetStat& row = PetDatabase::Get().petList[static_cast<size_t>(c.row)];
        if (c.owned) {
            PetDataInfo& r = Own(c.row, 3, c.awake);
            slot->SetPetData(c.row);
            const int grade = static_cast<int>(r.GetPetRank(PetStatGrowthRate::Total));
            for (int g = 0; g < 14; ++g) EXPECT_EQ(Active(slot->objectRateRankList[static_cast<size_t>(g)]), g == grade) << g;
            EXPECT_EQ(slot->textPetLevel->text(), "Lv3");
            EXPECT_NE(slot->GetPetStat(), &row) << "an owned slot keeps its own copy";
        } else {
            slot->DisplaySetPetData(row);
            EXPECT_EQ(slot->GetPetStat(), &row);
            EXPECT_EQ(slot->textPetLevel->text(), "");
            EXPECT_FALSE(Active(slot->objectRatingPanel));
        }
        int yellow = 0, red = 0;
        for (auto* g : slot->objectStars) yellow += Active(g);
        for (auto* g : slot->objectRedStars) red += Active(g);
        EXPECT_EQ(yellow, c.yellow);
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(Active(slot->objectAura), c.aura);
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(Active(slot->objectPetRatingSlots[static_cast<size_t>(f)]), f == static_cast<int>(row.ePetRating));
    }
}

// A locked slot plays its sound and opens nothing; an owned one opens the information window on it.
TEST_F(PetListTest, OnlyOwnedSlotsOpenTheInformationWindow) {
    OpenList();
    const std::vector<int> order = ListOrder();
    Press("petSlot_" + std::to_string(order[1]));
    EXPECT_FALSE(Shown("petInformationUI"));
    Press("petSlot_2");
    EXPECT_TRUE(Shown("petInformationUI"));
    EXPECT_EQ(hub->petInformationUI->nCurIndex, 2);
    // The back key closes the window on top, then the list.
    Back();
    EXPECT_FALSE(Shown("petInformationUI"));
    EXPECT_TRUE(Shown("petListUI"));
    Back();
    EXPECT_FALSE(Shown("petListUI"));
}

// The list covers the whole home screen: in a window, drawing what is under it made the list
// draw each pixel four to six times over. Those draws are left out, the frame shows the same
// pixels as with everything drawn, and a frame of the unchanged list makes no texture.
TEST_F(PetListTest, TheListDrawsNothingOfTheHomeScreenUnderIt) {
    auto& render = eng->GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render.UseOffscreen(1170, 555));  // half size: edges fall inside pixels
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(render.renderer());
    ASSERT_NE(sdl, nullptr);
    auto frame = [&] {
        Frame();
        std::vector<uint32_t> px;
        for (int y = 0; y < 555; y += 1)
            for (int x = 0; x < 1170; x += 1) px.push_back(render.ReadPixel(x, y));
        return px;
    };
    frame();
    const engine::RenderStats home = sdl->Stats();
    frame();
    const long homeIssued = sdl->Stats().drawsIssued - home.drawsIssued;

    OpenList();
    ASSERT_TRUE(Shown("petListUI"));
    frame();
    const engine::RenderStats before = sdl->Stats();
    const std::vector<uint32_t> shown = frame();
    const engine::RenderStats after = sdl->Stats();
    EXPECT_EQ(after.textureUploads, before.textureUploads);
    EXPECT_EQ(after.textRasters, before.textRasters);
    // Every draw of the home screen is under the list (and more of its own, scrolled away).
    EXPECT_GE(after.drawsHidden - before.drawsHidden, homeIssued);

    sdl->SetLeaveOutHidden(false);
    EXPECT_TRUE(frame() == shown);
}

}  // namespace
