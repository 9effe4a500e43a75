/*
 * Fills one line with a rune's effect text and tints the text and its icon by rating. SetData
 * looks the id up in the rune table and takes the tint from RatingColor, while the builder lays
 * out both widgets from the row's size.
 */
#include "equipment/RuneDetailSlot.h"

#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "data/RuneDatabase.h"

// A copied component still points at the source's widgets. Without the remap, SetData on the clone
// would recolour the original line.
void RuneDetailSlot::OnCloned(const engine::CloneMap& map) {
    imageSlot = map.Remap(imageSlot);
    textDescription = map.Remap(textDescription);
}

engine::Color RuneDetailSlot::RatingColor(int nRuneRating) {
    switch (static_cast<RuneRating>(nRuneRating)) {
        case RuneRating::Normal: return {0, 1, 0, 1};
        case RuneRating::Rare: return {0, 1, 1, 1};
        case RuneRating::Unique: return {1, 0, 1, 1};
        case RuneRating::Legend:
        case RuneRating::Epic: return {1, 0, 0, 1};
        // Rating 6, which the table also holds, ends here and shows white.
        default: return engine::Color::White();
    }
}

void RuneDetailSlot::SetData(int nRuneId) {
    engine::Color color = engine::Color::White();
    std::string text;
    if (nRuneId == 0) {
        text = engine::L("없음");
    } else if (const Rune* row = RuneDatabase::Get().GetRuneData(nRuneId)) {
        text = row->GetRuneEffectString();
        color = RatingColor(static_cast<int>(row->GetRuneRating()));
    } else {
        // An unknown id looks the same as an empty slot on screen; only the log tells them apart.
        engine::Log::Error("RuneDetailSlot::SetData: no rune " + std::to_string(nRuneId));
        text = engine::L("없음");
    }
    if (textDescription) {
        textDescription->SetText(text);
        textDescription->color = color;
    }
    if (imageSlot) imageSlot->color = color;
}

RuneDetailSlot* BuildRuneDetailSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size) {
    using engine::UI;
    auto* root = UI::CreateRect(parent, name, position, size);
    auto* slot = root->gameObject()->AddComponent<RuneDetailSlot>();
    // The icon sits in a square at the left end and the text takes the rest. For a 400 by 60 row,
    // the icon is 42 wide and centred at x = -170, and the text spans -140 to 200.
    slot->imageSlot = UI::CreateImage(root->transform(), "imageSlot", {-size.x / 2 + size.y / 2, 0},
                                      {size.y * 0.7f, size.y * 0.7f});
    slot->imageSlot->raycastTarget = false;
    slot->textDescription = UI::CreateText(root->transform(), "textDescription", {size.y / 2, 0},
                                           {size.x - size.y, size.y}, "", size.y * 0.55f, engine::Color::White(),
                                           engine::TextAnchor::MiddleLeft);
    slot->textDescription->raycastTarget = false;
    return slot;
}
