#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "data/PlayerSkillData.h"
#include "data/PlayerSkillDatabase.h"
#include "data/PlaceholderArt.h"
#include "engine/assets/LocaleTable.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/ui/UI.h"
#include "data/ItemDatabase.h"
#include "data/RuneDatabase.h"
#include "equipment/RuneInventorySlot.h"
#include "data/PetDatabase.h"
#include "data/PetPassiveSkillData.h"
#include "data/PetSkillData.h"

// Without art, the icons are the art: each must show what the thing is, never its resource id.
namespace {

using engine::Resources;
using engine::Sprite;
using Shape = engine::PlaceholderLook::Shape;

// The digits or path segment a label must not show.
void ExpectNoIdIn(const Sprite& s, const std::string& id, const std::string& what) {
    EXPECT_TRUE(s.placeholder) << what;
    if (!id.empty()) { EXPECT_EQ(s.label.find(id), std::string::npos) << what << " shows \"" << s.label << "\""; }
    EXPECT_EQ(s.label.find('/'), std::string::npos) << what << " shows \"" << s.label << "\"";
    for (char c : s.label) EXPECT_FALSE(c >= '0' && c <= '9') << what << " shows \"" << s.label << "\"";
}

int Opaque(const Sprite& s) {
    int n = 0;
    for (uint32_t p : s.pixels) n += (p & 0xFF) > 128;
    return n;
}

class PlaceholderIcons : public ::testing::Test {
protected:
    void SetUp() override { placeholderart::Install(); }
};

TEST_F(PlaceholderIcons, EveryItemRowShowsAShapeOfItsKindAndNoId) {
    const auto& rows = ItemDatabase::Get().itemList;
    ASSERT_EQ(rows.size(), static_cast<size_t>(ItemDatabase::kRowCount));
    for (const Item& item : rows) {
        const std::string id = std::to_string(item.nItemID);
        ASSERT_NE(item.spriteItemImage, nullptr) << id;
        ExpectNoIdIn(*item.spriteItemImage, id, "item " + id);
        EXPECT_NE(placeholderart::ItemLook(item.nItemID).shape, Shape::Auto) << "item " + id + " has no look";
        // The same icon asked for by path alone (as windows do) is described too.
        ExpectNoIdIn(*Resources::LoadSprite("ItemIcon/" + id), id, "ItemIcon/" + id);
    }
}

TEST_F(PlaceholderIcons, GoodsNamedByPathAreTheSameThingsAsByIdAndUnlabelled) {
    const std::map<std::string, int> sameAs = {{"Gold", 90000}, {"Point", 90001}, {"Energy", 90002},
                                               {"PetExp", 90003}, {"UpgradeStone", 99990},
                                               {"SkillUpgradeStone", 99991}, {"ShieldUpgradeStone", 99992}};
    for (const auto& [name, id] : sameAs) {
        auto byName = Resources::LoadSprite("ItemIcon/" + name);
        auto byId = Resources::LoadSprite("ItemIcon/" + std::to_string(id));
        ExpectNoIdIn(*byName, name, "ItemIcon/" + name);
        EXPECT_TRUE(byName->label.empty()) << name;
        EXPECT_EQ(byName->pixels, byId->pixels) << name << " differs from " << id;
    }
    for (const char* name : {"Mileage", "Deffence", "Attacker", "Suporter"}) {
        auto s = Resources::LoadSprite(std::string("ItemIcon/") + name);
        EXPECT_TRUE(s->label.empty()) << name << " shows \"" << s->label << "\"";
        EXPECT_NE(placeholderart::LookOf(std::string("ItemIcon/") + name).shape, Shape::Auto) << name;
    }
}

TEST_F(PlaceholderIcons, KindsDifferInShapeOrColour) {
    // Currencies, one of each kind of equipment and a box: no two alike.
    const int ids[] = {90000, 90001, 90002, 90003, 99990, 99991, 99992, 99999, 90004, 90020,
                       10000, 20000, 30000, 40000, 50000, 60000};
    std::set<std::vector<uint32_t>> seen;
    for (int id : ids) {
        auto s = Resources::LoadSprite("ItemIcon/" + std::to_string(id));
        EXPECT_TRUE(seen.insert(s->pixels).second) << id << " looks like another kind";
        EXPECT_GT(Opaque(*s), 128 * 128 / 6) << id << " is nearly empty";
    }
    // The equipment silhouettes differ in outline, not only in colour.
    std::set<int> coverage;
    for (int id : {10000, 20000, 30000, 40000, 50000, 60000})
        coverage.insert(Opaque(*Resources::LoadSprite("ItemIcon/" + std::to_string(id))));
    EXPECT_EQ(coverage.size(), 6u);
}

TEST_F(PlaceholderIcons, EquipmentWearsItsRatingsFrame) {
    const Item* normal = ItemDatabase::Get().GetItemInfo(10002, ItemRating::Normal);
    ASSERT_NE(normal, nullptr);
    Item epic = normal->ShallowCopy();
    epic.SetItemRating(ItemRating::Epic);
    ASSERT_NE(epic.spriteItemImage, normal->spriteItemImage);
    // The frame runs along the picture's edge, in the rating's colour.
    EXPECT_NE(epic.spriteItemImage->PixelAt(64, 3), normal->spriteItemImage->PixelAt(64, 3));
    EXPECT_EQ(epic.spriteItemImage->PixelAt(64, 3) >> 8, 0xFF991Au);
    EXPECT_EQ(normal->spriteItemImage->PixelAt(64, 3) >> 8, 0xBFBFBFu);
}

TEST_F(PlaceholderIcons, EveryRuneIsAGemInItsRatingsColourNamedByItsEffect) {
    engine::Engine eng;
    engine::Canvas* canvas = engine::UI::CreateCanvas();
    RuneInventorySlot* slot = BuildRuneInventorySlot(canvas->transform(), "slot", {0, 0}, 170);
    ASSERT_NE(slot, nullptr);
    const auto& runes = RuneDatabase::Get().runeList;
    ASSERT_FALSE(runes.empty());
    std::map<int, engine::Color> tintByRating;
    std::set<std::string> labels;
    for (const Rune& r : runes) {
        const std::string id = std::to_string(r.nRuneId);
        ASSERT_NE(r.spriteRuneIcon, nullptr) << id;
        const Sprite& s = *r.spriteRuneIcon;
        EXPECT_TRUE(s.placeholder) << id;
        EXPECT_FALSE(s.label.empty()) << id;
        EXPECT_EQ(s.label.find(id.substr(3)), std::string::npos) << id << " shows \"" << s.label << "\"";
        EXPECT_EQ(s.label.find('/'), std::string::npos) << id;
        labels.insert(s.label);
        // The slot shows the kind's pale gem, as drawn, on its rating's colour.
        slot->SetData(r.nRuneId);
        ASSERT_EQ(slot->imageRuneIcon->sprite, r.spriteRuneIcon) << id;
        EXPECT_EQ(slot->imageRuneIcon->color, engine::Color::White()) << id;
        const int rating = r.nRuneId / 10000;
        if (rating > 5) continue;  // no rating of that number
        const engine::GameObject* frame = slot->objectRuneRatingSlots[static_cast<size_t>(rating - 1)];
        ASSERT_NE(frame, nullptr) << id;
        EXPECT_TRUE(frame->activeSelf()) << id;
        auto [it, fresh] = tintByRating.emplace(rating, frame->GetComponent<engine::Image>()->color);
        if (!fresh) { EXPECT_EQ(it->second, frame->GetComponent<engine::Image>()->color) << id; }
    }
    EXPECT_EQ(labels.size(), 18u) << "two kinds share a name";
    // Pale, so that it stands out on every rating's colour.
    const uint32_t gem = RuneDatabase::Get().runeList.front().spriteRuneIcon->PixelAt(14, 64);
    EXPECT_GT((gem >> 24) & 0xFF, 0xD0u);
    EXPECT_GT((gem >> 16) & 0xFF, 0xD0u);
    std::set<std::tuple<float, float, float>> colours;
    for (auto [rating, c] : tintByRating) colours.insert({c.r, c.g, c.b});
    EXPECT_EQ(colours.size(), 5u) << "two ratings share a colour";
    // The kind's path alone (as a stage tile asks) is no number either.
    ExpectNoIdIn(*Resources::LoadSprite("RuneIcon/04"), "04", "RuneIcon/04");
}

// A skill icon is a badge of its own (the element's colour, an emblem of what it does) carrying
// the skill's name in the player's language, never the internal name its path is made of.
TEST_F(PlaceholderIcons, EverySkillIconIsABadgeOfItsOwnNamedInThePlayersLanguage) {
    engine::LocaleTable& table = engine::LocaleTable::Instance();
    const engine::Locale before = table.GetLocale();
    auto expectBadge = [](const Sprite& s, const std::string& path, const std::string& name, const std::string& what) {
        EXPECT_EQ(s.path, path) << what;
        EXPECT_EQ(placeholderart::SkillLook(path).shape, Shape::Skill) << what << " has no badge";
        EXPECT_FALSE(name.empty()) << what;
        EXPECT_EQ(s.label, name) << what;
        ExpectNoIdIn(s, "", what);
    };
    for (engine::Locale locale : {engine::Locale::Korean, engine::Locale::Japanese, engine::Locale::English}) {
        table.SetLocale(locale);
        SCOPED_TRACE(static_cast<int>(locale));
        for (size_t t = 0; t < PlayerSkillData::strPlayerSkillNameEng.size(); ++t) {
            const std::string& internal = PlayerSkillData::strPlayerSkillNameEng[t];
            PlayerSkillData d(static_cast<PlayerSkillType>(t));
            ASSERT_NE(d.spriteOptionImage, nullptr) << internal;
            const std::string name = table.Get(PlayerSkillData::strPlayerSkillNameKr[t], locale);
            expectBadge(*d.spriteOptionImage, "SkillIcon/" + internal, name, "hero skill " + internal);
            if (locale != engine::Locale::English) { EXPECT_NE(d.spriteOptionImage->label, internal); }
        }
        std::set<int> actives, passives;
        for (const PetStat& row : PetDatabase::Get().petList) {
            // The pet windows name the skills again when they show a pet (after a locale switch too).
            PetStat pet = row.ShallowCopy();
            pet.SetSkillData();
            if (const auto& a = pet.petSkillData; a && a->eSkillType != SkillType::None) {
                const int k = static_cast<int>(a->eSkillType);
                ASSERT_NE(a->spriteSkillImage, nullptr) << k;
                expectBadge(*a->spriteSkillImage, "SkillIcon/PetSkillIcon/" + PetSkillData::strSkillNameEng[static_cast<size_t>(k)],
                            table.Get(PetSkillData::strSkillNameKr[static_cast<size_t>(k)], locale),
                            "pet skill " + PetSkillData::strSkillNameEng[static_cast<size_t>(k)]);
                actives.insert(k);
            }
            if (const auto& p = pet.petPassiveSkillData; p && p->eSkillType != PassiveSkillType::None) {
                const int k = static_cast<int>(p->eSkillType);
                ASSERT_NE(p->spriteSkillImage, nullptr) << k;
                expectBadge(*p->spriteSkillImage,
                            "SkillIcon/PetSkillIcon/" + PetPassiveSkillData::strSkillNameEng[static_cast<size_t>(k)],
                            table.Get(PetPassiveSkillData::strPassiveSkillNameKr[static_cast<size_t>(k)], locale),
                            "passive " + PetPassiveSkillData::strSkillNameEng[static_cast<size_t>(k)]);
                passives.insert(k);
            }
        }
        EXPECT_FALSE(actives.empty());
        EXPECT_FALSE(passives.empty());
    }
    // A table row made in one language shows its badge in the language chosen since.
    const PlayerSkillData* row = PlayerSkillDatabase::Get().GetSkillData(PlayerSkillType::ChainGlacier);
    ASSERT_NE(row, nullptr);
    for (auto [locale, name] : {std::pair{engine::Locale::Korean, "빙하 연쇄"}, std::pair{engine::Locale::English, "Glacier Chain"}}) {
        table.SetLocale(locale);
        EXPECT_EQ(row->OptionImage()->label, name);
    }
    table.SetLocale(before);
    // Every skill has a badge, also one no species carries now, and no two of the hero's or of the
    // pets' skills share colour and emblem: they are told apart before their names are read.
    auto distinct = [](const std::string& prefix, auto begin, auto end, const char* what) {
        std::map<std::string, std::string> byLook;
        for (auto it = begin; it != end; ++it) {
            const engine::PlaceholderLook look = placeholderart::SkillLook(prefix + *it);
            EXPECT_EQ(look.shape, Shape::Skill) << what << " " << *it << " has no badge";
            auto [other, fresh] = byLook.emplace(look.Key(), *it);
            EXPECT_TRUE(fresh) << what << " " << *it << " looks like " << other->second;
        }
    };
    distinct("SkillIcon/", PlayerSkillData::strPlayerSkillNameEng.begin(), PlayerSkillData::strPlayerSkillNameEng.end(), "hero skill");
    std::vector<std::string> pets(PetSkillData::strSkillNameEng.begin(), PetSkillData::strSkillNameEng.end());
    pets.insert(pets.end(), PetPassiveSkillData::strSkillNameEng.begin(), PetPassiveSkillData::strSkillNameEng.end());
    distinct("SkillIcon/PetSkillIcon/", pets.begin(), pets.end(), "pet skill");
    // Asked for by path alone, a badge shows no word at all rather than its internal name.
    EXPECT_TRUE(Resources::LoadSprite("SkillIcon/ChainGlacier")->label.empty());
}

TEST_F(PlaceholderIcons, StageTilesAndUnknownIdsPrintNoNumber) {
    for (const char* path : {"MapIcon/1", "MapIcon/5", "Anything/12345"}) {
        auto s = Resources::LoadSprite(path);
        ExpectNoIdIn(*s, "", path);
    }
    // A map's background is a landscape, also a dungeon's named after its boss; the shield is a
    // shield, whatever its level.
    for (const char* path : {"MapBG/1", "MapBG/BlackTroll", "MapBG/LegendPetDungeon", "UI/Lock", "ShieldIcon/1", "ShieldIcon/35"}) {
        EXPECT_NE(placeholderart::LookOf(path).shape, Shape::Auto) << path;
        EXPECT_TRUE(Resources::LoadSprite(path)->label.empty()) << path << " shows \"" << Resources::LoadSprite(path)->label << "\"";
    }
    EXPECT_EQ(placeholderart::LookOf("MapBG/1").Key(), placeholderart::LookOf("MapBG/4").Key()) << "one land for four stages";
    EXPECT_NE(placeholderart::LookOf("MapBG/4").Key(), placeholderart::LookOf("MapBG/5").Key());
    // The elements are told by colour, not by an English word on a small disc.
    std::set<uint32_t> elements;
    for (const char* e : {"Fire", "Water", "Lightning", "Natural", "Land", "Light", "Darkness", "None"}) {
        auto s = Resources::LoadSprite(std::string("Property/") + e);
        EXPECT_TRUE(s->label.empty()) << e << " shows \"" << s->label << "\"";
        elements.insert(s->PixelAt(64, 64));
    }
    EXPECT_EQ(elements.size(), 8u);
    // The marks the screens tint and the goods shown on widgets are pictures, not names.
    for (const char* path : {"UI/PetDrawEpic", "UI/Point", "UI/Mileage", "UI/StarYellow", "UI/StarRed", "UI/PetAura",
                             "UI/Stamp", "UI/Check", "UI/Next", "UI/PetCounter", "UI/Notice"}) {
        EXPECT_NE(placeholderart::LookOf(path).shape, Shape::Auto) << path;
        auto s = Resources::LoadSprite(path);
        EXPECT_TRUE(s->label.empty()) << path << " shows \"" << s->label << "\"";
        EXPECT_EQ(s->PixelAt(1, 1) & 0xFF, 0u) << path << " is a plain square";
    }
    EXPECT_EQ(placeholderart::LookOf("UI/Point").Key(), placeholderart::LookOf("ItemIcon/Point").Key()) << "one gem for points";
    // A named thing without a look keeps its name.
    EXPECT_EQ(Resources::LoadSprite("UI/Start")->label, "Start");
}

}  // namespace
