#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

using engine::Paths;
using engine::Resources;
using engine::SpriteRef;

namespace {

int OpaqueCount(const engine::Sprite& s) {
    int n = 0;
    for (uint32_t p : s.pixels) n += (p & 0xFF) > 128;
    return n;
}
bool HasWhitePixels(const engine::Sprite& s) {
    for (uint32_t p : s.pixels)
        if ((p >> 24) > 245 && ((p >> 16) & 0xFF) > 245 && ((p >> 8) & 0xFF) > 245 && (p & 0xFF) > 200) return true;
    return false;
}

// A temporary assets root; the real one comes back afterwards.
class TempAssets : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("gfx-assets-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "ItemIcon");
        saved_ = Paths::AssetsRoot();
        Paths::SetAssetsRoot(root_);
    }
    void TearDown() override {
        Paths::SetAssetsRoot(saved_);
        std::filesystem::remove_all(root_);
    }
    // A w x h PNG of one colour (0xRRGGBBAA).
    void WritePng(const std::filesystem::path& rel, int w, int h, uint32_t rgba) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, rgba);
        std::filesystem::create_directories((root_ / rel).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (root_ / rel).c_str()), 0);
        SDL_FreeSurface(s);
    }
    std::filesystem::path root_, saved_;
};

TEST(Placeholder, SamePathSameSpriteAndSamePixelsAfterReload) {
    SpriteRef a = Resources::LoadSprite("ItemIcon/10101");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, Resources::LoadSprite("ItemIcon/10101"));
    EXPECT_TRUE(a->placeholder);
    EXPECT_EQ(a->path, "ItemIcon/10101");
    EXPECT_EQ(a->width, 128);
    EXPECT_EQ(a->height, 128);
    EXPECT_NE(a->id, 0u);
    // Forgetting the cache and making it again gives the very same pixels.
    auto pixels = a->pixels;
    Resources::ForgetLoaded();
    SpriteRef b = Resources::LoadSprite("ItemIcon/10101");
    EXPECT_NE(a, b);
    EXPECT_EQ(b->pixels, pixels);
    EXPECT_EQ(Resources::LoadSprite(""), nullptr);
}

TEST(Placeholder, ColourComesFromThePathAndShapeFromTheFamily) {
    // Same family, other path: same shape, other colour.
    auto i1 = Resources::LoadSprite("ItemIcon/10101");
    auto i2 = Resources::LoadSprite("ItemIcon/20202");
    EXPECT_NE(i1->PixelAt(64, 30), i2->PixelAt(64, 30));
    // Families differ in shape: compare how much of the square each covers.
    struct Fam {
        const char* path;
        int minOpaque, maxOpaque;
    };
    const int all = 128 * 128;
    for (Fam f : {Fam{"PetSpriteAsset/BlackTroll", all / 3, all * 2 / 3},     // round body
                  Fam{"MonsterIcon/3", all / 3, all * 2 / 3},                  // "Monster" anywhere
                  Fam{"ItemIcon/10101", all * 75 / 100, all * 88 / 100},      // framed square
                  Fam{"RuneIcon/7", all * 75 / 100, all * 88 / 100},
                  Fam{"SkillIcon/Lightning", all * 62 / 100, all * 74 / 100},  // disc
                  Fam{"Property/Fire", all * 62 / 100, all * 74 / 100},
                  Fam{"UI/Button", all * 97 / 100, all}}) {                   // panel
        auto s = Resources::LoadSprite(f.path);
        int n = OpaqueCount(*s);
        EXPECT_GE(n, f.minOpaque) << f.path;
        EXPECT_LE(n, f.maxOpaque) << f.path;
    }
    // Corners: a disc and a body leave them clear; a panel covers the edge midpoints.
    EXPECT_EQ(Resources::LoadSprite("SkillIcon/Lightning")->PixelAt(2, 2) & 0xFF, 0u);
    EXPECT_EQ(Resources::LoadSprite("UI/Button")->PixelAt(1, 64) & 0xFF, 255u);
    EXPECT_EQ(Resources::LoadSprite("SkillIcon/Lightning")->PixelAt(1, 64) & 0xFF, 0u);
    // Backgrounds are larger.
    EXPECT_GT(Resources::LoadSprite("MapBG/Stage1")->width, 128);
}

TEST(Placeholder, CarriesItsLabel) {
    // A panel is drawn in its own colour and a darker frame only; white comes from the label.
    EXPECT_TRUE(HasWhitePixels(*Resources::LoadSprite("UI/Start")));
}

TEST(Placeholder, LibraryFramesShareTheLooksAndDifferPerLabel) {
    auto lib = Resources::LoadSpriteLibrary("PetSpriteAsset/BrownBear");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib, Resources::LoadSpriteLibrary("PetSpriteAsset/BrownBear"));
    auto f0 = lib->GetSprite("Idle", "0");
    auto f1 = lib->GetSprite("Idle", "1");
    EXPECT_EQ(f0, lib->GetSprite("Idle", "0"));
    EXPECT_NE(f0->pixels, f1->pixels);
    // The body's colour (at the middle of the body) is the species' own in every frame.
    EXPECT_EQ(f0->PixelAt(30, 70), f1->PixelAt(30, 70));
    auto other = Resources::LoadSpriteLibrary("PetSpriteAsset/BlackTroll")->GetSprite("Idle", "0");
    EXPECT_NE(other->PixelAt(30, 70), f0->PixelAt(30, 70));
}

TEST_F(TempAssets, RealPngWins) {
    WritePng("ItemIcon/777.png", 4, 3, 0x11223344u);
    WritePng("PetSpriteAsset/Cat/Idle/2.png", 5, 5, 0xAABBCCFFu);
    auto s = Resources::LoadSprite("ItemIcon/777");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->placeholder);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->height, 3);
    EXPECT_EQ(s->PixelAt(3, 2), 0x11223344u);
    // The path may name the file itself.
    auto byFile = Resources::LoadSprite("ItemIcon/777.png");
    EXPECT_FALSE(byFile->placeholder);
    EXPECT_EQ(byFile->PixelAt(0, 0), 0x11223344u);
    // A library frame with a file is that file; the others stay placeholders.
    auto lib = Resources::LoadSpriteLibrary("PetSpriteAsset/Cat");
    EXPECT_FALSE(lib->GetSprite("Idle", "2")->placeholder);
    EXPECT_EQ(lib->GetSprite("Idle", "2")->PixelAt(1, 1), 0xAABBCCFFu);
    EXPECT_TRUE(lib->GetSprite("Idle", "3")->placeholder);
    EXPECT_TRUE(Resources::LoadSprite("ItemIcon/778")->placeholder);
}

TEST_F(TempAssets, BrokenPngOrEscapingPathFallsBackToAPlaceholder) {
    std::ofstream(root_ / "ItemIcon/bad.png") << "not a png";
    engine::LogCapture log;
    auto s = Resources::LoadSprite("ItemIcon/bad");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->placeholder);
    EXPECT_EQ(s->width, 128);
    EXPECT_TRUE(log.Contains("ItemIcon/bad.png"));
    auto up = Resources::LoadSprite("../outside");
    EXPECT_TRUE(up->placeholder);
    EXPECT_TRUE(log.Contains("leaves the assets folder"));
}

}  // namespace
