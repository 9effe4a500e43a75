/*
 * Builds pet cards and fills them with either an owned pet or a bare species row. BuildPetSlot
 * creates every part the design asks for and leaves the marks, aura and lock hidden. SetPetData
 * and DisplaySetPetData then clear the marks of the last pet, draw the common part through ShowRow
 * and switch on what the new pet needs. Both set petStat_, which points either into the slot's own
 * copy or at the caller's record.
 */
#include "pets/PetSlot.h"

#include "core/GameManager.h"
#include "core/WidgetStyle.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "data/PetDataInfo.h"
#include "data/PetDatabase.h"

namespace {

// Null is allowed, so optional parts need no check at the call.
void SetActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// Null without a hub or for an index outside the player's list. The result points into the hub's
// list, so use it at once and do not store it.
const PetDataInfo* OwnedRecord(int nIndex) {
    GameManager* hub = GameManager::instance;
    if (!hub || nIndex < 0 || nIndex >= static_cast<int>(hub->petDataInfoList.size())) return nullptr;
    return &hub->petDataInfoList[static_cast<size_t>(nIndex)];
}

}  // namespace

// Runs from Awake and at the end of BuildPetSlot; a repeated call only looks the button up again.
void PetSlot::Init() {
    if (gameObject()) buttonSlot = gameObject()->GetComponent<engine::Button>();
}

// The lock cover itself is the state. A card built without parts.lock has no cover, so this is
// false there even for a pet that is not owned.
bool PetSlot::IsLocked() const { return objectLock && objectLock->activeSelf(); }

// Slots are reused, so each fill must clear these first; otherwise a pet with one star would still
// show the stars of the pet before it.
void PetSlot::HideMarks() {
    for (auto* g : objectPetRatingSlots) SetActive(g, false);
    for (auto* g : objectStars) SetActive(g, false);
    for (auto* g : objectRedStars) SetActive(g, false);
    for (auto* g : objectRateRankList) SetActive(g, false);
}

// Turns on one rating frame and hides no others, so HideMarks has to run before it.
void PetSlot::ShowRow(const PetStat& row) {
    const int rating = static_cast<int>(row.ePetRating);
    if (rating >= 0 && rating < static_cast<int>(objectPetRatingSlots.size()))
        SetActive(objectPetRatingSlots[static_cast<size_t>(rating)], true);
    const auto show = [](engine::Image* image, const engine::SpriteRef& sprite) {
        if (!image) return;
        image->sprite = sprite;
        // The images are built with zero alpha; without this the new sprite would stay invisible.
        image->color = engine::Color::White();
    };
    show(imagePetImage, row.spritePet);
    show(imagePetCombatType, row.spritePetCombatType);
    show(imagePetProperty, row.spritePetProperty);
    if (textPetName) textPetName->SetText(row.DisplayName());
    if (textNeedMeatCount) textNeedMeatCount->SetText(std::to_string(row.nSummonCost));
    // One decimal is kept, so a cool-down of 3.5 reads "3.5s".
    if (textSummonCooldown) textSummonCooldown->SetText(engine::ToStringF(row.fSummonCooldown, 1) + "s");
}

void PetSlot::SetPetData(int nIndex) {
    SetActive(objectLock, false);
    SetActive(objectAura, false);
    const PetDataInfo* record = OwnedRecord(nIndex);
    const auto& rows = PetDatabase::Get().petList;
    // One index serves both the player's list and the species table, so it must fit both.
    if (!record || !record->bIsOpenPet || nIndex >= static_cast<int>(rows.size())) {
        // Only the lock: the rest of the card keeps what it showed.
        SetActive(objectLock, true);
        // petStat_ stays as well, so GetPetStat alone does not tell that the card is locked; ask
        // IsLocked.
        return;
    }
    HideMarks();
    // The copy lives in the slot, so petStat_ stays valid after this call and until the next
    // SetPetData replaces the copy's contents.
    ownedCopy_ = rows[static_cast<size_t>(nIndex)].ShallowCopy();
    petStat_ = &*ownedCopy_;
    ShowRow(*ownedCopy_);
    if (textPetLevel) textPetLevel->SetText("Lv" + std::to_string(record->nLevel));
    // With 7 awakenings, k = 0 to 4 light all five yellow stars and k = 5 and 6 light red stars 0
    // and 1 over the first two. Counts above 10 show as 10.
    for (int k = 0; k < record->nAwakeCount && k < 2 * kStarCount; ++k) {
        if (k < kStarCount) SetActive(objectStars[static_cast<size_t>(k)], true);
        else SetActive(objectRedStars[static_cast<size_t>(k - kStarCount)], true);
    }
    const int rank = static_cast<int>(record->GetPetRank(PetStatGrowthRate::Total));
    // A grade outside the list shows no badge.
    if (rank >= 0 && rank < static_cast<int>(objectRateRankList.size()))
        SetActive(objectRateRankList[static_cast<size_t>(rank)], true);
    if (ownedCopy_->ePetRating == PetRating::Epic) SetActive(objectAura, true);
}

// For pets shown without an owner's record, so level, stars and growth badge are emptied or
// hidden.
void PetSlot::DisplaySetPetData(const PetStat& petStatData) {
    SetActive(objectLock, false);
    SetActive(objectAura, false);
    SetActive(objectRatingPanel, false);
    HideMarks();
    // The caller's record must outlive its use here, so never pass a temporary; RemoveData drops
    // the pointer.
    petStat_ = &petStatData;
    ShowRow(petStatData);
    if (textPetLevel) textPetLevel->SetText("");
    // Legend gets the aura here too, while SetPetData gives it to Epic only.
    if (petStatData.ePetRating == PetRating::Legend || petStatData.ePetRating == PetRating::Epic)
        SetActive(objectAura, true);
    if (particleBang) particleBang->Play();
}

// Clears only the pointer; the card's pictures and texts stay as they are.
void PetSlot::RemoveData() { petStat_ = nullptr; }

std::string PetRankLabel(PetStatRank rank) {
    // The order must follow PetStatRank, since the enum value is the index.
    static const char* const kLabels[] = {"SS+", "SS", "S+", "S", "A+", "A", "B+",
                                          "B",   "C+", "C", "D+", "D", "E+", "E"};
    const int i = static_cast<int>(rank);
    return i >= 0 && i < 14 ? kLabels[i] : "?";
}

// Creation order matters, as later parts lie over earlier ones: frames, inner panel, pictures,
// stars, lock.
PetSlot* BuildPetSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size,
                      const PetSlotParts& parts) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    static const Color kRatingColors[5] = {Color(0.75f, 0.75f, 0.75f, 1), Color(0.25f, 0.6f, 1, 1),
                                           Color(0.75f, 0.3f, 0.95f, 1), Color(1, 0.3f, 0.25f, 1),
                                           Color(1, 0.6f, 0.1f, 1)};
    const float w = size;
    const float h = size * 1.3f;
    // Offsets and font sizes are multiplied by u, so a card of size 100 has u = 0.5, a height of
    // 130 and level text of size 12.
    const float u = size / 200.0f;  // the design is drawn for a card 200 wide

    engine::Button* button = UI::CreateButton(parent, name, position, {w, h}, "", Color(0.12f, 0.13f, 0.18f, 1));
    engine::Transform* t = button->transform();
    auto* slot = button->gameObject()->AddComponent<PetSlot>();
    auto image = [&](const std::string& n, engine::Vector2 p, engine::Vector2 s, Color c, const std::string& path = "") {
        engine::Image* i = UI::CreateImage(t, n, p, s, c, path);
        // Pictures and texts must not take the touch, which belongs to the button underneath.
        i->raycastTarget = false;
        return i;
    };
    auto text = [&](const std::string& n, engine::Vector2 p, engine::Vector2 s, float fontSize, TextAnchor a) {
        engine::Text* x = UI::CreateText(t, n, p, s, "", fontSize * u, Color::White(), a);
        x->raycastTarget = false;
        return x;
    };

    // All five frames share one place and size; ShowRow turns on the one whose index is the
    // rating.
    for (int r = 0; r < 5; ++r) {
        engine::Image* frame = image("objectPetRatingSlots_" + std::to_string(r), {0, 0}, {w, h}, kRatingColors[r]);
        slot->objectPetRatingSlots[static_cast<size_t>(r)] = frame->gameObject();
        frame->gameObject()->SetActive(false);
    }
    // Leaves a rim of the rating frame visible, 8 units on each side at size 200.
    image("imageInner", {0, 0}, {w - 16 * u, h - 16 * u}, Color(0.12f, 0.13f, 0.18f, 1));
    if (parts.aura) {
        engine::Image* aura = image("objectAura", {0, 20 * u}, {w * 0.9f, w * 0.9f}, Color(1, 0.85f, 0.4f, 0.35f),
                                    "UI/PetAura");
        slot->objectAura = aura->gameObject();
        aura->gameObject()->SetActive(false);
    }
    // The pictures are clear until a pet is shown: an image without one would be a white box.
    const Color clear(1, 1, 1, 0);
    slot->imagePetImage = image("imagePetImage", {0, 20 * u}, {140 * u, 140 * u}, clear);
    slot->imagePetProperty = image("imagePetProperty", {-70 * u, 100 * u}, {44 * u, 44 * u}, clear);
    slot->imagePetCombatType = image("imagePetCombatType", {70 * u, 100 * u}, {44 * u, 44 * u}, clear);
    slot->textPetLevel = text("textPetLevel", {-50 * u, -62 * u}, {90 * u, 30 * u}, 24, TextAnchor::MiddleLeft);
    slot->textPetName = text("textPetName", {0, -98 * u}, {w - 10 * u, 34 * u}, 26, TextAnchor::MiddleCenter);
    if (parts.summonInfo) {
        slot->textNeedMeatCount = text("textNeedMeatCount", {-55 * u, 62 * u}, {80 * u, 28 * u}, 22, TextAnchor::MiddleLeft);
        slot->textSummonCooldown =
            text("textSummonCooldown", {55 * u, 62 * u}, {80 * u, 28 * u}, 22, TextAnchor::MiddleRight);
    }
    for (int k = 0; k < PetSlot::kStarCount; ++k) {
        // The five stars sit at -48, -24, 0, 24 and 48 design units, centred on the card.
        const engine::Vector2 p{(-48.0f + 24.0f * static_cast<float>(k)) * u, -128 * u};
        engine::Image* star = image("objectStars_" + std::to_string(k), p, {22 * u, 22 * u}, Color(1, 0.9f, 0.2f, 1),
                                    "UI/StarYellow");
        slot->objectStars[static_cast<size_t>(k)] = star->gameObject();
        star->gameObject()->SetActive(false);
        // A red star stands in the place of its yellow one.
        engine::Image* red = image("objectRedStars_" + std::to_string(k), p, {22 * u, 22 * u}, Color(1, 0.2f, 0.2f, 1),
                                   "UI/StarRed");
        slot->objectRedStars[static_cast<size_t>(k)] = red->gameObject();
        red->gameObject()->SetActive(false);
    }
    auto* panel = UI::CreateRect(t, "objectRatingPanel", {60 * u, -62 * u}, {60 * u, 30 * u});
    slot->objectRatingPanel = panel->gameObject();
    // The badges are stacked in one spot and their texts never change; showing a grade means
    // activating its badge.
    for (int r = 0; r < static_cast<int>(PetStatRank::Count); ++r) {
        engine::Text* badge = UI::CreateText(panel->transform(), "objectRateRankList_" + std::to_string(r), {0, 0},
                                             {60 * u, 30 * u}, PetRankLabel(static_cast<PetStatRank>(r)), 24 * u,
                                             Color(1, 0.85f, 0.35f, 1));
        badge->raycastTarget = false;
        slot->objectRateRankList[static_cast<size_t>(r)] = badge->gameObject();
        badge->gameObject()->SetActive(false);
    }
    if (parts.burst) {
        auto* bang = UI::CreateRect(t, "particleBang", {0, 20 * u}, {10, 10});
        slot->particleBang = bang->gameObject()->AddComponent<engine::ParticleSystem>();
    }
    if (parts.lock) {
        engine::Image* lock = widgetstyle::LockCover(t, "objectLock", {0, 0}, {w, h}, Color(0, 0, 0, 0.72f));
        // The cover lets touches through to the button, so a locked card can still be pressed.
        lock->raycastTarget = false;
        slot->objectLock = lock->gameObject();
        lock->gameObject()->SetActive(false);
    }
    // Needs the button on the same object, which CreateButton has made by now.
    slot->Init();
    return slot;
}
