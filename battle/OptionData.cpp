/*
 * Fills a card from a skill record and remembers the type and option for the later pick.
 */
#include "battle/OptionData.h"

#include "data/PlayerSkillData.h"
#include "engine/assets/LocaleTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void OptionData::SetData(PlayerSkillType type, int option, const PlayerSkillData& source) {
    eType = type;
    nOption = option;
    const auto t = static_cast<size_t>(type);
    // The name table is indexed by the enum value; the size check keeps a type beyond the table
    // from reading past its end.
    if (textOptionName && t < PlayerSkillData::strPlayerSkillNameKr.size())
        textOptionName->SetText(engine::L(PlayerSkillData::strPlayerSkillNameKr[t]));
    if (imageOptionImage) imageOptionImage->sprite = source.OptionImage(false);  // the card names it
    if (imagePropertyImage) imagePropertyImage->sprite = source.spritePropertyImage;
    if (textOptionDescription) textOptionDescription->SetText(engine::L(source.UpgradeOptionInfo(option)));
}
