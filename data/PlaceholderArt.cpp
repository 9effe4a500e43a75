/*
 * Turns an asset path into the description of a placeholder picture: shape, colours, mark, label
 * and size. LookOf reads the prefix of the path and hands the rest to the item, rune, skill or
 * species builders, which search constant tables, and Install registers LookOf with
 * engine::Resources. SkillIcon works the other way round: it builds the look itself, adds the
 * skill's name and passes both to the loader. Most unknown names and ids end in a default look,
 * while an unknown creature still gets a plain round body. The tables are constant, so the
 * registered function is the only state involved.
 */
#include "data/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/ItemEnums.h"
#include "data/RuneEnums.h"

namespace placeholderart {

namespace {

using engine::PlaceholderLook;
using Shape = PlaceholderLook::Shape;
using Form = PlaceholderLook::Form;
using Ears = PlaceholderLook::Ears;
using Mark = PlaceholderLook::Mark;

// One gold everywhere a thing is gold.
constexpr uint32_t kGold = 0xF2B632;
// Item frames Normal..Epic and rune gems Normal..Epic, as the slots and windows draw them.
constexpr std::array<uint32_t, 5> kItemRating = {0xBFBFBF, 0x4DCCFF, 0xE64DE6, 0xFF4D40, 0xFF991A};
// Indexed by rating - 1 in RuneLook, whereas ItemLook indexes kItemRating by the rating itself.
// The two tables differ in their first entry alone, grey for items and green for runes.
constexpr std::array<uint32_t, 5> kRuneRating = {0x4DD94D, 0x4DCCFF, 0xE64DE6, 0xFF4D40, 0xFF991A};

// Fills the four fields most pictures need and leaves the others at their defaults, so callers set
// label, frame or size on the result. The accent comes before the mark, which is why a look with a
// mark but no accent passes 0 in between.
PlaceholderLook Look(Shape shape, uint32_t colour, uint32_t accent = 0, Mark mark = Mark::None) {
    PlaceholderLook l;
    l.shape = shape;
    l.colour = colour;
    l.accent = accent;
    l.mark = mark;
    return l;
}

// Accepts plain decimal digits only: no sign, no spaces, no empty text. LookOf relies on the
// refusal to tell a number such as ItemIcon/20003 from a name such as ItemIcon/Gold.
bool ParseInt(std::string_view s, int& out) {
    // Nine digits give at most 999999999, which fits a 32-bit int; a tenth digit could overflow in
    // the loop below.
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        // For "203" v goes 2, 20, 203. Leading zeros do no harm: "007" gives 7.
        v = v * 10 + (c - '0');
    }
    // Written only after the whole text has been accepted, so the caller's variable is untouched
    // on failure.
    out = v;
    return true;
}

// substr cuts the length to what is there, so a text shorter than the prefix simply compares
// unequal and nothing is read past its end.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The currencies and goods, by id.
PlaceholderLook EtcLook(int id) {
    // Single goods are matched first; an id with no case of its own falls through to the range
    // tests below.
    switch (static_cast<EtcItemId>(id)) {
        case EtcItemId::Gold: return Look(Shape::Coin, kGold);
        case EtcItemId::Point: return Look(Shape::Gem, 0xE05CC8);
        case EtcItemId::Energy: return Look(Shape::Bolt, 0x4FD3FF);
        case EtcItemId::PetExp: return Look(Shape::Bone, 0xF2EAD6);
        case EtcItemId::UpgradeStone: return Look(Shape::Stone, 0x6E8EB8, 0, Mark::Sword);
        case EtcItemId::SkillUpgradeStone: return Look(Shape::Stone, 0x9A62D8, 0, Mark::Star);
        case EtcItemId::ShieldUpgradeStone: return Look(Shape::Stone, 0x3FB59A, 0, Mark::Shield);
        case EtcItemId::EXP: return Look(Shape::Star, 0x6CD86C);
        default: break;
    }
    // The range tests need the box values, and likewise the item values below, to run without a
    // gap or a foreign id between first and last, as an id in between gets the chest whatever it
    // stands for.
    if (id >= static_cast<int>(EtcItemId::T1Box) && id <= static_cast<int>(EtcItemId::T16Box))
        return Look(Shape::Chest, 0x9A5A2A, kGold);
    if (id >= static_cast<int>(EtcItemId::T1Item) && id <= static_cast<int>(EtcItemId::T14Item))
        return Look(Shape::Chest, 0x5A6A8A, 0xC8D0DC);
    // An id that is neither a single good nor in a range gets the default look.
    return {};
}

// Equipment ids: 10000 + 10000 * EquipType + (tier - 1).
PlaceholderLook EquipmentLook(int id) {
    // Takes the id apart again: 20003 gives type 2 - 1 = 1 and tier 3 + 1 = 4. Ids below 10000,
    // negative ones included, give a type below 0 and are refused two lines further down.
    const int type = id / 10000 - 1;
    const int tier = id % 10000 + 1;
    if (type < 0 || type > static_cast<int>(EquipType::Necklace) || tier < 1 || tier > 99) return {};
    // Metal from iron to gold as the tier grows; the trim by kind.
    static constexpr std::array<uint32_t, 3> kMetal = {0xA8B0BC, 0xC8CED8, 0xE8D28A};
    // Three tiers share a metal: 1 to 3 take entry 0, 4 to 6 entry 1, and from 7 on min holds the
    // index at 2, the last entry.
    const uint32_t metal = kMetal[static_cast<size_t>(std::min(2, (tier - 1) / 3))];
    switch (static_cast<EquipType>(type)) {
        case EquipType::Armor: return Look(Shape::Armor, metal, 0xB03A2E);
        // Gloves and shoes have a fixed main colour, so the metal that shows the tier goes into
        // the accent instead.
        case EquipType::Glove: return Look(Shape::Glove, 0xA0703C, metal);
        // The ring, like the necklace, takes no metal, so its look is the same at each tier.
        case EquipType::Ring: return Look(Shape::Ring, kGold, 0x3AA8F0);
        case EquipType::Helmet: return Look(Shape::Helmet, metal, 0xD8402E);
        case EquipType::Shoes: return Look(Shape::Shoes, 0x8A5A30, metal);
        case EquipType::Necklace: return Look(Shape::Necklace, kGold, 0x4DD98A);
        case EquipType::Not: break;
    }
    return {};
}

// The first tier's id of a kind of equipment.
int Item0(EquipType type) { return 10000 + 10000 * static_cast<int>(type); }

// Goods the windows name instead of an id.
PlaceholderLook NamedItemLook(std::string_view name) {
    // Names are compared whole and with case, so the spellings here, Deffence and Suporter
    // included, have to equal the text after the path prefix. Going through EtcLook gives a good
    // the same picture whether it is asked for by name or by id.
    if (name == "Gold") return EtcLook(static_cast<int>(EtcItemId::Gold));
    if (name == "Point") return EtcLook(static_cast<int>(EtcItemId::Point));
    if (name == "Energy") return EtcLook(static_cast<int>(EtcItemId::Energy));
    if (name == "PetExp") return EtcLook(static_cast<int>(EtcItemId::PetExp));
    if (name == "UpgradeStone") return EtcLook(static_cast<int>(EtcItemId::UpgradeStone));
    if (name == "SkillUpgradeStone") return EtcLook(static_cast<int>(EtcItemId::SkillUpgradeStone));
    if (name == "ShieldUpgradeStone") return EtcLook(static_cast<int>(EtcItemId::ShieldUpgradeStone));
    if (name == "Mileage") return Look(Shape::Ticket, 0xF08A2A, 0, Mark::Star);
    // The pets' combat types.
    if (name == "Deffence") return Look(Shape::Disc, 0x3A78D8, 0, Mark::Shield);
    if (name == "Attacker") return Look(Shape::Disc, 0xD8402E, 0, Mark::Sword);
    if (name == "Suporter") return Look(Shape::Disc, 0x4CAF50, 0, Mark::Plus);
    return {};
}

// The short names of the rune effects, by RuneType: the stat names the effect lines use.
constexpr std::array<const char*, 18> kRuneShort = {"STR%", "DEX%", "INT%", "ATK%", "DEF%", "HP%",
                                                    "CRI%", "A.SPD", "M.SPD", "SKILL", "PIERCE", "STR",
                                                    "DEX", "INT", "ALL", "ATK", "DEF", "HP"};

// A colour word and the colour it stands for. SpeciesLook tests the words of kTones against the
// start of the name, but those of kWeapons anywhere in a goblin's name.
struct Tone {
    std::string_view word;
    // Must not be 0, since SpeciesLook takes 0 as the sign that no colour was found.
    uint32_t colour;
};
// The first word that starts the name wins, so a word that begins with another one, such as a
// longer form of Red, would have to stand before it.
constexpr Tone kTones[] = {
    {"Brown", 0x8B5A2B}, {"Black", 0x45454F}, {"Yellow", 0xF2C832}, {"Red", 0xD8402E},     {"Blue", 0x3A78D8},
    {"Green", 0x4CAF50}, {"Pink", 0xF29AB8},  {"Grey", 0x9A9AA4},   {"Purple", 0x8E4EC6},  {"Dark", 0x4A3A5A},
    {"Golden", 0xE0B040}, {"Royal", 0x6A3AB8}, {"Fire", 0xE8602A},   {"Bloody", 0xB01E2E}, {"Flame", 0xF07A1A},
    {"Ice", 0x9AD8F0},   {"Earth", 0x8A6A40}, {"Mutation", 0x70C040}, {"Forest", 0x3E8E4A}, {"Curse", 0x6A2A6A},
    {"Elemental", 0x40C0C0}, {"Wood", 0x8A6A3A},    {"Child", 0xA070D0},   {"Hat", 0x6A4AA0},
    // The fox spirits by their tails, the specters and rats by their trade.
    {"One", 0xF08A3A},       {"Two", 0xE05A2A},    {"Three", 0xE0B040},   {"Six", 0xA8C8F0},    {"Nine", 0xF8F0E0},
    {"Theif", 0x5A5A6A},     {"Knight", 0xB8C0CC}, {"Spearman", 0x8AA0C0}, {"Berserker", 0xB04040},
    {"Ninga", 0x303040},     {"Fighter", 0xC86A3A}, {"Nun", 0x2A2A3A},
};
// Goblins differ by their weapon.
constexpr Tone kWeapons[] = {{"Club", 0x6AAA3A}, {"Dagger", 0x4A8A5A}, {"Hammer", 0x8A9A3A}, {"Sword", 0x3A9A8A}};

// The body that goes with a noun in a species name. Colour words are kept apart in kTones, so
// BrownWolf, BlueWolf and GreyWolf share one row.
struct Build {
    // Searched anywhere in the name and with case: Wolf is found in GreyWolf but not in Werewolf,
    // which has its own row.
    std::string_view noun;
    Form form;
    Ears ears;
    // Flags joined with |, so that SpeciesLook can add one more, as it does for Spotted names.
    uint32_t features;
    uint32_t colour;  // when the name gives none
};
// Short aliases of the engine's feature flags for use in kBuilds; the HellHound row joins three of
// them for tail, horns and snout.
constexpr uint32_t H = PlaceholderLook::Horns, H1 = PlaceholderLook::Horn, W = PlaceholderLook::Wings,
                   L = PlaceholderLook::Legs, C = PlaceholderLook::Claws, S = PlaceholderLook::Snout,
                   B = PlaceholderLook::Beak, T = PlaceholderLook::Tusks, Tl = PlaceholderLook::Tail,
                   Te = PlaceholderLook::Tentacles, Sp = PlaceholderLook::Spots, St = PlaceholderLook::Stripes,
                   Cl = PlaceholderLook::Club, F = PlaceholderLook::Fins;
// Looked up in this order: the first noun found in the name wins.
constexpr Build kBuilds[] = {
    {"HellHound", Form::Tall, Ears::Pointed, Tl | H | S, 0x8A2A2A},
    {"Werewolf", Form::Tall, Ears::Pointed, S | C | Tl, 0x5A5A66},
    {"Manticora", Form::Wide, Ears::Pointed, W | Tl, 0xC08A40},
    {"Salamandra", Form::Serpent, Ears::None, F, 0xE8602A},
    {"Mushturtle", Form::Cap, Ears::None, L, 0x8A5A30},
    {"Mushroom", Form::Cap, Ears::None, 0, 0xC84A3A},
    {"Demigrif", Form::Tall, Ears::None, W | B, 0xC0A060},
    {"Beholder", Form::Eye, Ears::None, Te | H, 0x8E4EC6},
    {"FlyingEye", Form::Eye, Ears::None, W, 0xD86A8A},
    {"ThreeLegCrow", Form::Round, Ears::None, W | B | L, 0x30303A},
    {"Specter", Form::Blob, Ears::None, Tl | Cl, 0x9AA8C8},
    {"Spirit", Form::Blob, Ears::None, Tl, 0x7AC8E8},
    {"Tail", Form::Round, Ears::Pointed, Tl | S, 0xF08A3A},
    {"Golem", Form::Block, Ears::None, C, 0x8A8A80},
    {"Dragon", Form::Wide, Ears::None, W | H | Tl, 0x3A78D8},
    {"Rex", Form::Wide, Ears::None, Tl | C | T, 0xD8402E},
    {"Troll", Form::Wide, Ears::Pointed, Cl | T, 0x5A7A4A},
    {"Goblin", Form::Tall, Ears::Pointed, Cl, 0x6AAA3A},
    {"Bear", Form::Round, Ears::Round, S, 0x8B5A2B},
    {"Bee", Form::Round, Ears::None, W | St, 0xF2C832},
    {"Boar", Form::Wide, Ears::Pointed, S | T, 0x8B5A2B},
    {"Crab", Form::Wide, Ears::None, C | L, 0xD8402E},
    {"Duck", Form::Round, Ears::None, B | W, 0xF2C832},
    {"Toad", Form::Wide, Ears::None, Sp, 0x6A8A3A},
    {"Frog", Form::Wide, Ears::None, Sp, 0x4CAF50},
    {"Pig", Form::Round, Ears::Pointed, S, 0xF29AB8},
    {"Rat", Form::Round, Ears::Round, Tl, 0x9A9AA4},
    {"Spider", Form::Round, Ears::None, L, 0x45454F},
    {"Stump", Form::Block, Ears::None, Sp, 0x8B5A2B},
    {"Wolf", Form::Tall, Ears::Pointed, Tl | S, 0x9A9AA4},
    {"Sheep", Form::Bush, Ears::Round, 0, 0xF0F0E8},
    {"Bush", Form::Bush, Ears::None, 0, 0x4CAF50},
    {"Jelly", Form::Blob, Ears::None, 0, 0x4CAF50},
    {"Snake", Form::Serpent, Ears::None, 0, 0x4CAF50},
    {"Eagle", Form::Tall, Ears::None, W | B, 0x8B5A2B},
    {"Phoenix", Form::Tall, Ears::None, W | B | Tl, 0xF07A1A},
    {"Bird", Form::Round, Ears::None, W | B, 0x5AB8E8},
    {"Cube", Form::Block, Ears::None, 0, 0x5AC8C8},
    {"Demon", Form::Tall, Ears::None, H | W | Tl, 0xA02A3A},
    {"Fairy", Form::Tall, Ears::Pointed, W, 0xF0A8E0},
    {"Squid", Form::Tall, Ears::None, Te, 0xE08AA8},
    {"Rabbit", Form::Round, Ears::Long, 0, 0xF0F0F0},
    {"Panda", Form::Round, Ears::Round, Sp, 0xF0F0F0},
    {"Dog", Form::Round, Ears::Pointed, S | Tl, 0x8B5A2B},
    {"Cat", Form::Round, Ears::Pointed, Tl, 0xF0A040},
    {"Unicorn", Form::Tall, Ears::Pointed, H1 | Tl, 0xF0F0FF},
    {"Puppet", Form::Block, Ears::None, Sp, 0xC8A070},
    {"Mandrake", Form::Tall, Ears::Long, 0, 0xC8B070},
    {"Mantis", Form::Tall, Ears::None, C | W, 0x7AD050},
    {"Nightmare", Form::Tall, Ears::Pointed, Tl | H, 0x30263A},
    {"Alraune", Form::Bush, Ears::None, W, 0xE05A8A},
    {"Witch", Form::Tall, Ears::Pointed, Cl, 0x5A3A8A},
};

// The elements' colours, as the property discs show them; ice, poison and wind beside them.
constexpr uint32_t kFire = 0xE8502A, kWater = 0x3A8AE8, kLightning = 0xF2D030, kNatural = 0x4CB050,
                   kLand = 0x9A6A3A, kLight = 0xF8F0C0, kDarkness = 0x6A3A9A, kNone = 0x9A9AA4, kIce = 0x9AD8F0,
                   kPoison = 0x8AB030, kWind = 0x4AC0A8, kMoon = 0x7A8AD8, kBlood = 0xB01E2E;

// One skill's icon. Hero and pet skills have separate tables because names occur in both: Sword is
// kNatural for the hero and kLight for a pet.
struct SkillBadge {
    std::string_view name;  // the last segment of the icon's path
    uint32_t colour;
    Mark mark;
};
// The hero's skills, in the element each strikes with.
constexpr SkillBadge kHeroSkills[] = {
    {"Arrow", kNone, Mark::Arrow},          {"Bullet", kFire, Mark::Bullet},         {"Sword", kNatural, Mark::Sword},
    {"Lightning", kLightning, Mark::Bolt},  {"Earthquake", kLand, Mark::Quake},     {"Boomerang", kNone, Mark::Boomerang},
    {"ChainGlacier", kWater, Mark::Snowflake}, {"Laser", kLight, Mark::Beam},       {"EnergyBall", kFire, Mark::Orb},
    {"DarkBurnFlame", kDarkness, Mark::Flame},
};
// The pets' active and passive skills.
constexpr SkillBadge kPetSkills[] = {
    {"Slash", kMoon, Mark::Claw},           {"Electric", kLightning, Mark::Burst},  {"Sword", kLight, Mark::Sword},
    {"DarkLightning", kDarkness, Mark::Bolt}, {"ElectricSlash", kLightning, Mark::Claw}, {"LavaNeedle", kFire, Mark::Needle},
    {"Lightning", kLightning, Mark::Bolt},  {"Needle", kNatural, Mark::Needle},     {"Scissors", kLand, Mark::Claw},
    {"Whip", kNatural, Mark::Boomerang},    {"Fog", kPoison, Mark::Wind},           {"IceCrystal", kIce, Mark::Snowflake},
    {"IceLion", kLight, Mark::Star},        {"IceNeedle", kIce, Mark::Needle},      {"IcePrison", kIce, Mark::Shield},
    {"IceSword", kIce, Mark::Sword},        {"FireBang", kFire, Mark::Burst},       {"FireCrossBang", kFire, Mark::Plus},
    {"FireDoubleSmash", kFire, Mark::Fist}, {"FireOrb", kFire, Mark::Orb},          {"FireOrbBang", kFire, Mark::Star},
    {"FireSlash", kFire, Mark::Claw},       {"FireSpiral", kFire, Mark::Wind},      {"LightBang", kLight, Mark::Burst},
    {"DashSand", kLand, Mark::Quake},       {"ElectricBomber", kLightning, Mark::Orb}, {"ChargeLightning", kLightning, Mark::Beam},
    {"FlameCircle", kFire, Mark::Sun},      {"HelixStorm", kWater, Mark::Wind},     {"SpillHail", kWater, Mark::Snowflake},
    {"SteamFlare", kWater, Mark::Flame},    {"DarkWisp", kDarkness, Mark::Flame},   {"Sunrise", kLight, Mark::Sun},
    {"FoxFire", kFire, Mark::Flame},        {"HellFire", kBlood, Mark::Flame},      {"SplashWind", kNatural, Mark::Wind},
    {"GravityZone", kDarkness, Mark::Orb},  {"PoisonSpirit", kPoison, Mark::Drop},  {"RevengeNature", kNatural, Mark::Star},
    {"WaveSphere", kWater, Mark::Fist},     {"MachSlash", kWind, Mark::Claw},       {"Thunderbolt", kWind, Mark::Bolt},
    {"RockBlast", kLand, Mark::Burst},      {"HolyLight", kLight, Mark::Plus},      {"FallingWater", kWater, Mark::Drop},
    {"Tornado", kWind, Mark::Wind},
    // Passives.
    {"RushAttack", kLand, Mark::Arrow},     {"BulletFire", kFire, Mark::Bullet},    {"Shield", kLight, Mark::Shield},
    {"Berserker", kBlood, Mark::Fist},      {"SpeedUp", kWind, Mark::Arrow},        {"DoubleAttack", kNone, Mark::Sword},
};

// Blends two 0xRRGGBB colours channel by channel: t = 0 gives a, t = 1 gives b. Outside that span
// a channel could leave 0 to 255 and spill into its neighbours. Red, 0xD8402E, blended with white
// at 0.55 gives 237, 169 and 160, that is 0xEDA9A0.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
    auto ch = [&](int shift) {
        float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
        // The cast drops the fraction and does not round: 160.95 becomes 160.
        return static_cast<uint32_t>(x + (y - x) * t) << shift;
    };
    // Each channel is already shifted back to its own place, so joining them is enough. The bits
    // above red are dropped.
    return ch(16) | ch(8) | ch(0);
}

}  // namespace

// Ids from 90000 up are goods and the ones below are equipment, whose ids encode kind and tier.
PlaceholderLook ItemLook(int itemId, int rating) {
    PlaceholderLook l = itemId >= 90000 ? EtcLook(itemId) : EquipmentLook(itemId);
    // Only equipment that was recognised gets a frame. A rating outside 0 to 4 leaves the frame at
    // its default and keeps the index inside the table.
    if (itemId < 90000 && l.shape != Shape::Auto && rating >= 0 && rating < 5)
        l.frame = kItemRating[static_cast<size_t>(rating)];
    return l;
}

// The id is 10000 * rating + kind, with ratings from 1. For 30005 that is rating 3 and kind 5, so
// the gem is 0xE64DE6 and the label HP%.
PlaceholderLook RuneLook(int runeId) {
    const int rating = runeId / 10000, kind = runeId % 10000;
    // Any other rating gives a grey gem. That includes 0, which is what an id made of the kind
    // alone yields.
    PlaceholderLook l = Look(Shape::Rune, rating >= 1 && rating <= 5 ? kRuneRating[static_cast<size_t>(rating - 1)] : 0x9A9AA4);
    // A kind beyond the 18 short names leaves the label at its default.
    if (kind >= 0 && kind < static_cast<int>(kRuneShort.size())) l.label = kRuneShort[static_cast<size_t>(kind)];
    return l;
}

// Gives colour and mark but no label; SkillIcon adds the name, while LookOf returns the look as it
// is.
PlaceholderLook SkillLook(const std::string& path) {
    const std::string_view p = path;
    // Generic because the two tables are arrays of different lengths. The comparison is exact, so
    // the name must be the whole rest of the path.
    auto find = [](const auto& table, std::string_view name) {
        for (const SkillBadge& b : table)
            if (b.name == name) return Look(Shape::Skill, b.colour, 0, b.mark);
        return PlaceholderLook{};
    };
    // Has to come before the hero test, since the pet prefix itself begins with SkillIcon/. In the
    // other order Slash would be looked up among the hero's skills as PetSkillIcon/Slash and not
    // be found. The 23 is the length of this prefix.
    if (StartsWith(p, "SkillIcon/PetSkillIcon/")) return find(kPetSkills, p.substr(23));
    if (StartsWith(p, "SkillIcon/")) return find(kHeroSkills, p.substr(10));
    return {};
}

// Used by PetSkillData::SetData. Install comes first, so LookOf is registered before either of the
// loads below.
engine::SpriteRef SkillIcon(const std::string& path, const std::string& name) {
    Install();
    PlaceholderLook look = SkillLook(path);
    // The shape is still Auto when no table knows the skill; the path is then loaded without a
    // look, and the name is not used.
    if (look.shape == Shape::Auto) return engine::Resources::LoadSprite(path);
    look.label = name;
    return engine::Resources::LoadSprite(path, look);
}

// Puts a creature together from its name: the noun picks body and default colour, a word at the
// start may replace the colour, and a weapon does so for goblins. Scale depends on rank: 1.0 for a
// boss whatever its rating, 0.8 for a negative rating, otherwise 0.62 for rating 0 up to 0.98 for
// 4, where higher ratings are held.
PlaceholderLook SpeciesLook(const std::string& name, int rating, bool boss) {
    PlaceholderLook l;
    l.shape = Shape::Creature;
    const Build* build = nullptr;
    // Stopping at the first hit makes the table's order matter: BushSheep contains both Sheep and
    // Bush and becomes a sheep because that row stands earlier.
    for (const auto& b : kBuilds)
        if (name.find(b.noun) != std::string::npos) {
            build = &b;
            break;
        }
    // Static, so the pointer set on the next line refers to an object that outlives the block. Its
    // colour is 0 so that the fallback further down can tell that no colour was found.
    static constexpr Build kPlain{"", Form::Round, Ears::None, 0, 0};
    if (!build) build = &kPlain;
    l.form = build->form;
    l.ears = build->ears;
    l.features = build->features;
    l.colour = build->colour;
    for (const auto& t : kTones)
        if (StartsWith(name, t.word)) {
            // Replaces the colour of the noun: a RedCrab keeps the crab's body and takes the
            // colour of Red.
            l.colour = t.colour;
            break;
        }
    // Runs after the tones, so the weapon has the last word: GoblinSword ends with 0x3A9A8A and
    // not with the green of the Goblin row.
    if (StartsWith(name, "Goblin"))
        for (const auto& w : kWeapons)
            if (name.find(w.word) != std::string::npos) l.colour = w.colour;
    // Added with |= to keep the features the noun has already set.
    if (StartsWith(name, "Spotted")) l.features |= PlaceholderLook::Spots;
    // Reached with 0 only when neither noun nor word supplied a colour.
    if (l.colour == 0) l.colour = 0xB08AD8;
    // Has to wait until the colour is final, as the accent is a lighter tint of it.
    l.accent = Mix(l.colour, 0xFFFFFF, 0.55f);
    // Rarer pets stand taller; bosses fill their picture.
    l.scale = boss ? 1.0f : rating < 0 ? 0.8f : 0.62f + 0.09f * static_cast<float>(std::clamp(rating, 0, 4));
    return l;
}

// Tests the prefixes from top to bottom. Where a number is required after a prefix and ParseInt
// refuses the text, the path falls through the later tests and usually ends in the default look. n
// is read only after a successful parse.
PlaceholderLook LookOf(const std::string& path) {
    const std::string_view p = path;
    int n = 0;
    if (StartsWith(p, "ItemIcon/")) {
        std::string_view rest = p.substr(9);
        // A number is an item id and anything else a name: 20003 goes to ItemLook, Gold to
        // NamedItemLook.
        return ParseInt(rest, n) ? ItemLook(n) : NamedItemLook(rest);
    }
    if (StartsWith(p, "RuneIcon/") && ParseInt(p.substr(9), n)) {
        // The path names the kind only: all ratings share it, so a pale gem, set on the slot's
        // frame of the rating's colour.
        PlaceholderLook l = RuneLook(n);
        // Replaces the grey that RuneLook gives for rating 0; the label naming the effect stays.
        l.colour = 0xF4F4F4;
        return l;
    }
    // Four neighbouring maps share a colour, and after twenty the five colours start again.
    static constexpr std::array<uint32_t, 5> kLands = {0x5AA84A, 0xC8A050, 0x4A8AC8, 0x8A6A9A, 0xB85A3A};
    // Counts from 0 where MapBG counts from 1: MapIcon/4 and MapBG/5 both give entry 1.
    if (StartsWith(p, "MapIcon/") && ParseInt(p.substr(8), n)) return Look(Shape::Landscape, kLands[static_cast<size_t>((n / 4) % 5)]);
    if (StartsWith(p, "MapBG/")) {
        // A stage's map by its number, as its tile; a dungeon's by the boss it is named after.
        const std::string_view name = p.substr(6);
        // A name is folded into 0 to 4 character by character, so the same name gives the same
        // land in each run. Rex goes 2, 3, 3 and gets entry 3. The cast to unsigned char keeps
        // bytes above 127 from turning negative where char is signed.
        size_t land = 0;
        if (ParseInt(name, n)) land = static_cast<size_t>(((n - 1) / 4) % 5);
        else
            for (char c : name) land = (land * 31 + static_cast<unsigned char>(c)) % 5;
        PlaceholderLook l = Look(Shape::Landscape, kLands[land]);
        l.width = 780;
        l.height = 370;
        return l;
    }
    if (StartsWith(p, "Property/")) {
        // The elements by colour, as the skill and pet cards show them.
        static constexpr std::pair<std::string_view, uint32_t> kElements[] = {
            {"Fire", 0xE8502A}, {"Water", 0x3A8AE8}, {"Lightning", 0xF2D030}, {"Natural", 0x4CB050},
            {"Land", 0x9A6A3A}, {"Light", 0xF8F0C0}, {"Darkness", 0x6A3A9A}, {"None", 0x9A9AA4}};
        // These colours repeat kFire to kNone, so a change to an element has to be made in both
        // places for discs and skill icons to match.
        for (auto [name, colour] : kElements)
            if (p.substr(9) == name) return Look(Shape::Disc, colour);
        return {};
    }
    if (StartsWith(p, "SkillIcon/")) return SkillLook(path);
    if (StartsWith(p, "ShieldIcon/") && ParseInt(p.substr(11), n)) {
        // The shield by its level: from green to gold as it is upgraded.
        static constexpr std::array<uint32_t, 4> kShield = {0x5AC85A, 0x4AA8E8, 0xA070E0, kGold};
        // Ten levels share a colour: 1 to 10 take entry 0, 11 to 20 entry 1, 21 to 30 entry 2, and
        // from 31 on the clamp holds it at gold.
        return Look(Shape::Disc, kShield[static_cast<size_t>(std::clamp((n - 1) / 10, 0, 3))], 0, Mark::Shield);
    }
    if (p == "Effect/Coin") return Look(Shape::Coin, kGold);  // the gold a monster drops
    // What follows PlayerSpriteAsset/ is ignored, so each such path shows the same hero.
    if (p == "Hero/Body" || p == "UI/Hero" || StartsWith(p, "PlayerSpriteAsset/")) {
        // The hero: a tall figure in blue with his weapon, bigger than any pet.
        PlaceholderLook l = Look(Shape::Creature, 0x3A78D8, 0xF0D8B0);
        l.form = Form::Tall;
        l.features = PlaceholderLook::Club;
        return l;
    }
    // Cut from path and not from p, because SpeciesLook takes a std::string.
    if (StartsWith(p, "PetSpriteAsset/")) return SpeciesLook(path.substr(15));
    if (StartsWith(p, "PetIcon/")) return SpeciesLook(path.substr(8));
    if (p == "UI/BoxClose") return Look(Shape::Chest, 0x9A5A2A, kGold);
    if (p == "UI/BoxOpen") return Look(Shape::Chest, 0x6A4A2A, 0x8A8A80);
    // Widgets: a house for Home, the turning wheel and its pointer, the busy sign, the title.
    if (p == "UI/Home") return Look(Shape::House, 0xF0F0F0);
    if (p == "UI/RouletteWheel") {
        PlaceholderLook l = Look(Shape::Wheel, 0x5A3A8A);
        l.width = l.height = 512;
        return l;
    }
    if (p == "UI/RoulettePointer") return Look(Shape::Pointer, 0xF04030);
    if (p == "UI/Lock") return Look(Shape::Padlock, 0xD8DCE4);
    if (p == "UI/Notice") return Look(Shape::Disc, 0xE8323A);
    if (p == "UI/SliderHandle") return Look(Shape::Disc, 0xF4F4F4);
    // Marks the screens tint: a star of a pet's grade, the glow of an awakened pet, the stamp of a
    // day attended, the tick of a claimed reward, the tutorial's "go on".
    if (p == "UI/StarYellow" || p == "UI/StarRed") return Look(Shape::Star, 0xFFFFFF);
    if (p == "UI/PetAura" || p == "UI/SkillCoolDown") return Look(Shape::Disc, 0xFFFFFF);
    if (p == "UI/Stamp") return Look(Shape::Disc, 0xFFFFFF, 0, Mark::Star);
    if (p == "UI/Check") return Look(Shape::Disc, 0x4CAF50, 0, Mark::Check);
    if (p == "UI/Next") return Look(Shape::Pointer, 0xFFFFFF);
    if (p == "UI/PetCounter") return Look(Shape::Counter, 0xFFFFFF);
    if (p == "UI/PetDrawEpic") {
        // The pet draw's star in an Epic frame.
        PlaceholderLook l = Look(Shape::Star, 0xE05CC8);
        // The same orange as the last entry of kItemRating.
        l.frame = 0xFF991A;
        return l;
    }
    if (p == "UI/Loading") return Look(Shape::Spinner, 0xFFFFFF);
    if (p == "UI/GameTitle_Eng" || p == "UI/GameTitle" || p == "UI/GameTitle_Jan") {
        PlaceholderLook l = Look(Shape::Title, 0x3A78D8);
        // The path without a suffix is the Korean title, _Jan the Japanese, and the remaining one,
        // _Eng, the English.
        l.label = p == "UI/GameTitle" ? "쉴드 디펜스" : p == "UI/GameTitle_Jan" ? "シールドディフェンス" : "Shield Defence";
        l.width = 1200;
        l.height = 400;
        return l;
    }
    // The banners carry their own localised word; the picture is only the band behind it.
    if (p == "UI/Defeat" || p == "UI/Victory") {
        PlaceholderLook l = Look(Shape::Panel, p == "UI/Defeat" ? 0x8A8AA0 : 0xFFFFFF);
        l.width = 600;
        l.height = 150;
        return l;
    }
    if (p == "UI/RuneDraw") return Look(Shape::Rune, 0x4DCCFF);
    // The home screen's menu: a picture of what each opens (its word is written under it).
    if (p == "UI/Setting") return Look(Shape::Gear, 0xC8CED8);
    if (p == "UI/Attendance") return Look(Shape::Ticket, 0x4A8AE8, 0, Mark::Star);
    if (p == "UI/Mission") return Look(Shape::Star, kGold);
    if (p == "UI/BattlePass") return Look(Shape::Ticket, 0x9A62D8, 0, Mark::Shield);
    if (p == "UI/MailBox") return Look(Shape::Envelope, 0xF0E6D0);
    if (p == "UI/Roulette") return Look(Shape::Wheel, 0x5A3A8A);
    if (p == "UI/IdleReward") return Look(Shape::Chest, 0x9A5A2A, kGold);
    // Borrows the first tier of armour, so the menu shows the same picture as the item.
    // EquipmentLook sets no frame.
    if (p == "UI/Equipment") return EquipmentLook(Item0(EquipType::Armor));
    if (p == "UI/Upgrade") return EtcLook(static_cast<int>(EtcItemId::UpgradeStone));
    if (p == "UI/Skill") return EtcLook(static_cast<int>(EtcItemId::SkillUpgradeStone));
    // Rating 4 gives the bear the largest scale a pet can have, 0.98.
    if (p == "UI/PetList") return SpeciesLook("BrownBear", 4);
    if (p == "UI/PetSummon") return Look(Shape::Star, 0xE05CC8);
    if (p == "UI/Shop") return EtcLook(static_cast<int>(EtcItemId::Gold));
    if (p == "UI/RuneDrawAdvanced") return Look(Shape::Rune, 0xFF991A);
    // A good shown on a widget (the taming's point price, the mileage balance).
    if (StartsWith(p, "UI/")) return NamedItemLook(p.substr(3));
    return {};
}

// May be called any number of times: the function is set only when another one, or none, is
// registered. SkillIcon relies on this and calls it for each icon.
void Install() {
    if (engine::Resources::PlaceholderLooks() != &LookOf) engine::Resources::SetPlaceholderLooks(&LookOf);
}

}  // namespace placeholderart
