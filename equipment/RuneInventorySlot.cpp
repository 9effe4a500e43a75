/*
 * Fills a rune cell from an id, and builds and collects such cells for the windows. SetData resets
 * what the previous rune left, then sets frame, icon and glow from the table row.
 * BuildRuneInventorySlot makes the cell hidden, and GatherRuneSlots later binds its button to its
 * index.
 */
#include "equipment/RuneInventorySlot.h"

#include "engine/base/Log.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "equipment/RatingFrames.h"
#include "data/RuneDatabase.h"
#include "equipment/WindowStyle.h"

// The copied pointers still refer to the source slot's children. Each must move to the clone's
// own, or filling the clone would change the original.
void RuneInventorySlot::OnCloned(const engine::CloneMap& map) {
    for (auto*& g : objectRuneRatingSlots) g = map.Remap(g);
    imageRuneIcon = map.Remap(imageRuneIcon);
    buttonSelect = map.Remap(buttonSelect);
    objectDrawRuneRatingEffect = map.Remap(objectDrawRuneRatingEffect);
    particleDrawEffect = map.Remap(particleDrawEffect);
}

void RuneInventorySlot::SetData(int id) {
    gameObject()->SetActive(true);
    if (objectDrawRuneRatingEffect) objectDrawRuneRatingEffect->SetActive(false);
    // The id is stored before the lookup, so a slot with an unknown id still keeps that id for a
    // later tap.
    nRuneId = id;
    // Slots are reused, so the old frame is cleared before the lookup can fail. The index -1
    // matches none of the five frames.
    ShowRatingFrame(objectRuneRatingSlots, -1);
    const Rune* row = RuneDatabase::Get().GetRuneData(id);
    if (!row) {
        engine::Log::Error("RuneInventorySlot::SetData: no rune " + std::to_string(id));
        if (imageRuneIcon) imageRuneIcon->sprite = {};
        return;
    }
    const int rating = static_cast<int>(row->GetRuneRating());
    ShowRatingFrame(objectRuneRatingSlots, rating - 1);  // rune ratings count from 1
    if (imageRuneIcon) imageRuneIcon->sprite = row->spriteRuneIcon;
    // The comparison relies on the order of RuneRating: Legend and everything above it glows.
    if (objectDrawRuneRatingEffect && rating >= static_cast<int>(RuneRating::Legend))
        objectDrawRuneRatingEffect->SetActive(true);
    if (particleDrawEffect) particleDrawEffect->Play();
}

// nRuneId keeps its old value while the slot is hidden; the next SetData replaces it and shows the
// slot again.
void RuneInventorySlot::Hide() { gameObject()->SetActive(false); }

std::vector<RuneInventorySlot*> GatherRuneSlots(engine::Transform* container, const std::function<void(int)>& onSelect) {
    std::vector<RuneInventorySlot*> slots;
    if (!container) return slots;
    for (engine::Transform* child : container->children())
        if (auto* slot = child->gameObject()->GetComponent<RuneInventorySlot>()) {
            // The index counts slots, not children: for a slot, a label and a slot, the two slots
            // get 0 and 1.
            const int index = static_cast<int>(slots.size());
            slots.push_back(slot);
            // The lambda copies onSelect because the reference may not outlive this call. Every
            // call adds listeners, so gathering the same container twice would make one tap select
            // twice.
            if (slot->buttonSelect && onSelect) slot->buttonSelect->onClick.AddListener([onSelect, index] { onSelect(index); });
        }
    return slots;
}

RuneInventorySlot* BuildRuneInventorySlot(engine::Transform* parent, const std::string& name,
                                          engine::Vector2 position, float size, bool withGlow) {
    using engine::Color;
    using engine::UI;
    engine::Button* button = UI::CreateButton(parent, name, position, {size, size}, "", windowstyle::kSlotBack);
    auto* slot = button->gameObject()->AddComponent<RuneInventorySlot>();
    slot->buttonSelect = button;
    // The glow is created before the frames and the icon, so it comes first among the button's
    // children. At size 170 it is 200.6 wide and reaches 15.3 past each edge.
    if (withGlow) {
        auto* glow = UI::CreateImage(button->transform(), "objectDrawRuneRatingEffect", {0, 0},
                                     {size * 1.18f, size * 1.18f}, Color(1, 0.9f, 0.4f, 0.55f));
        glow->raycastTarget = false;
        glow->gameObject()->SetActive(false);
        slot->objectDrawRuneRatingEffect = glow->gameObject();
    }
    slot->objectRuneRatingSlots = BuildRatingFrames(button->transform(), "objectRuneRatingSlots",
                                                    {size * 0.94f, size * 0.94f}, windowstyle::kRatingFrame);
    slot->imageRuneIcon = UI::CreateImage(button->transform(), "imageRuneIcon", {0, 0}, {size * 0.78f, size * 0.78f});
    // The icon ignores raycasts, so a press on it goes to the button beneath.
    slot->imageRuneIcon->raycastTarget = false;
    button->gameObject()->SetActive(false);
    return slot;
}
