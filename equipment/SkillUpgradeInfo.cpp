/*
 * Builds and fills one skill panel. The builder creates the icons, texts and milestone lines as
 * children and stores the pointers that SetData later writes through. The lines themselves are not
 * handed over: GatherSlots finds them under transformDesSlotContents, from Awake or at the latest
 * in the next SetData.
 */
#include "equipment/SkillUpgradeInfo.h"

#include "data/PlayerSkillData.h"
#include "core/LocalizedText.h"
#include "engine/assets/LocaleTable.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "equipment/SkillUpgradeEffectDesSlot.h"

// Searches only while the list is empty, so a call made before the container or its lines exist
// finds nothing and the next SetData tries again. Once lines are found, those added later are not
// picked up.
void SkillUpgradeInfo::GatherSlots() {
    if (!skillUpgradeEffectDesSlots.empty() || !transformDesSlotContents) return;
    for (engine::Transform* child : transformDesSlotContents->children())
        if (auto* slot = child->gameObject()->GetComponent<SkillUpgradeEffectDesSlot>())
            skillUpgradeEffectDesSlots.push_back(slot);
}

void SkillUpgradeInfo::SetData(const PlayerSkillData& d) {
    GatherSlots();
    if (imageSkillIcon) imageSkillIcon->sprite = d.OptionImage();
    if (imageSkillPropertyIcon) imageSkillPropertyIcon->sprite = d.spritePropertyImage;
    if (textSKillCurLevel) textSKillCurLevel->SetText("Lv" + std::to_string(d.nSkillLevel));
    // The damage before the milestone multipliers.
    if (textSkillDamage) textSkillDamage->SetText(engine::L("공격력") + " + " + engine::ToStringN(d.fSkillDamage, 0));
    for (int n = 0; n < PlayerSkillData::kMilestoneCount && n < static_cast<int>(skillUpgradeEffectDesSlots.size()); ++n) {
        const int need = 10 * (n + 1);
        skillUpgradeEffectDesSlots[static_cast<size_t>(n)]->SetData(need, d.GetSkillLevelEffectDescript(n),
                                                                    d.nSkillLevel < need);
    }
}

SkillUpgradeInfo* BuildSkillUpgradeInfo(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                        engine::Vector2 size, const std::string& headingKey) {
    using engine::Color;
    using engine::UI;
    auto* back = UI::CreateImage(parent, name, position, size, Color(0.2f, 0.22f, 0.3f, 1));
    back->raycastTarget = false;
    auto* info = back->gameObject()->AddComponent<SkillUpgradeInfo>();
    engine::Transform* t = back->transform();
    const float top = size.y / 2;
    auto* heading = UI::CreateText(t, "textHeading", {0, top - 45}, {size.x - 40, 60}, "", 36, Color(1, 0.85f, 0.35f, 1));
    heading->raycastTarget = false;
    LocalizedText::Attach(heading, headingKey);
    info->imageSkillIcon = UI::CreateImage(t, "imageSkillIcon", {0, top - 170}, {150, 150});
    info->imageSkillIcon->raycastTarget = false;
    // Created after the skill icon so that it draws over that icon's lower right corner.
    info->imageSkillPropertyIcon = UI::CreateImage(t, "imageSkillPropertyIcon", {60, top - 230}, {50, 50});
    info->imageSkillPropertyIcon->raycastTarget = false;
    info->textSKillCurLevel = UI::CreateText(t, "textSKillCurLevel", {0, top - 290}, {size.x - 40, 56}, "", 38);
    info->textSKillCurLevel->raycastTarget = false;
    info->textSkillDamage = UI::CreateText(t, "textSkillDamage", {0, top - 350}, {size.x - 40, 56}, "", 34);
    info->textSkillDamage->raycastTarget = false;
    auto* list = UI::CreateRect(t, "transformDesSlotContents", {0, top - 500}, {size.x - 40, 240});
    info->transformDesSlotContents = list->transform();
    const engine::Vector2 line{size.x - 40, 54};
    // Creation order is milestone order, because GatherSlots takes the children as they come. The
    // centres run 90, 30, -30, -90, so the 54-high lines stay 6 apart inside the 240-high list.
    for (int n = 0; n < PlayerSkillData::kMilestoneCount; ++n)
        BuildSkillUpgradeEffectDesSlot(list->transform(), "skillUpgradeEffectDesSlot_" + std::to_string(n),
                                       {0, 90.0f - 60.0f * static_cast<float>(n)}, line);
    return info;
}
