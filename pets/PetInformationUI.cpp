/*
 * Shows one owned pet in detail and carries out its improvements: level-ups for pet experience,
 * awakening for a spare copy, and a growth reset for points. SetData repaints the window from the
 * pet's saved record and its database row and sets nCurIndex, the pet that the buttons act on.
 * Level-ups and resets are sent as a PaidChange and applied in the reply once the price was taken,
 * while awakening changes the record directly. Each successful improvement then repaints and
 * saves. The builders at the end create the widgets and fill the fields that these methods use.
 */
#include "pets/PetInformationUI.h"

#include <string>

#include "data/ContentEnums.h"
#include "content/NoticeUI.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/PaidChanges.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/assets/LocaleTable.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "equipment/PetRuneSlots.h"
#include "data/PetDataInfo.h"
#include "data/PetDatabase.h"
#include "pets/PetListUI.h"
#include "pets/PetSkillButton.h"
#include "pets/PetSlot.h"

namespace {

void SetActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// Null when there is no GameManager or the index is out of range, so a non-null result also proves
// that GameManager::instance is set. The pointer leads into a vector, so it should not be kept
// across a wait; CoPetAwake looks the record up again.
PetDataInfo* Record(int nIndex) {
    GameManager* hub = GameManager::instance;
    if (!hub || nIndex < 0 || nIndex >= static_cast<int>(hub->petDataInfoList.size())) return nullptr;
    return &hub->petDataInfoList[static_cast<size_t>(nIndex)];
}

void RedrawPetList() {
    GameManager* hub = GameManager::instance;
    if (hub && hub->petListUI) hub->petListUI->SetData();
}

void Save() {
    if (GameManager::instance) GameManager::instance->UpdateData();
}

// The awakening bonus stands beside the value in cyan and is not added to it here: 12.3 with a
// bonus of 5 reads as 12.3 followed by +5. A pet that was never awakened shows the plain value.
std::string WithAwake(float value, float awake, bool awakened) {
    std::string s = engine::ToStringF(value, 1);
    if (awakened) s += "<color=cyan>+" + engine::ToStringF(awake, 0) + "</color>";
    return s;
}

}  // namespace

void PetInformationUI::Awake() {
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    if (buttonLevelUp) buttonLevelUp->onClick.AddListener([this] { PushLevelUp(); });
    if (buttonLevelUp_Five) buttonLevelUp_Five->onClick.AddListener([this] { MultiUpgrade(5); });
    if (buttonLevelUp_Ten) buttonLevelUp_Ten->onClick.AddListener([this] { MultiUpgrade(10); });
    if (buttonLeft) buttonLeft->onClick.AddListener([this] { PushLeft(); });
    if (buttonRight) buttonRight->onClick.AddListener([this] { PushRight(); });
    if (buttonAwake) buttonAwake->onClick.AddListener([this] { PushPetAwake(); });
    if (buttonResetStat) buttonResetStat->onClick.AddListener([this] { PushResetStat(); });
    if (buttonHelp) buttonHelp->onClick.AddListener([this] { PushNotice(); });
    CloseWindow();
}

void PetInformationUI::Show(int nIndex) {
    OpenWindow();
    // Step refuses to change pets while this flag is set, so a reopened window can page again even
    // if an earlier level-up has not been answered yet.
    bIsLevelUpTry = false;
    SetData(nIndex);
    UpdatePetExp();
    ShowTutorialAt(TutorialLevel::PetInformation_2);
}

void PetInformationUI::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
}

void PetInformationUI::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    // Closes on a tap whose topmost hit is the dimmed image behind the panel. The test goes by
    // object name, so it depends on the name given in BuildPetInformationUI.
    if (hit && hit->name == "Background") Hide();
}

void PetInformationUI::SetData(int nIndex) {
    const PetDataInfo* record = Record(nIndex);
    const auto& rows = PetDatabase::Get().petList;
    // For a missing record, a pet not yet owned or an index without a database row, the window
    // keeps the pet it shows and nCurIndex stays as it was.
    if (!record || !record->bIsOpenPet || nIndex >= static_cast<int>(rows.size())) return;
    GameManager* hub = GameManager::instance;

    for (auto* g : objectStarList) SetActive(g, false);
    for (auto* g : objectRedStarList) SetActive(g, false);
    nCurIndex = nIndex;
    if (petSlot) petSlot->SetPetData(nIndex);

    // The record's level and growth go into a local copy, so the shared database row keeps its
    // base values.
    PetStat s = rows[static_cast<size_t>(nIndex)].ShallowCopy();
    s.SetPetStat(*record);
    if (textPetName) textPetName->SetText(s.DisplayName());
    const int level = s.nLevel;
    // Entry level - 1 is the price of the step from level to level + 1, so level 1 reads entry 0.
    // A level outside the table shows 0.
    const int need = level >= 1 && level <= static_cast<int>(hub->nNeedExpPet.size())
                         ? hub->nNeedExpPet[static_cast<size_t>(level - 1)]
                         : 0;
    if (textNeedExp) {
        const std::string number = std::to_string(need);
        textNeedExp->SetText(hub->nCurPetExp < need ? "<color=red>" + number + "</color>" : number);
    }
    if (textPetLevel) textPetLevel->SetText(std::to_string(level));

    const bool awakened = record->nAwakeCount > 0;
    // The Stat value is the index of the text, so the order of Stat, of textStatValue and of
    // kStatKeys must agree.
    auto put = [this](Stat stat, const std::string& text) {
        if (engine::Text* t = textStatValue[static_cast<size_t>(stat)]) t->SetText(text);
    };
    put(Stat::STR, WithAwake(s.fStr, s.fAwakeStr, awakened));
    put(Stat::DEX, WithAwake(s.fDex, s.fAwakeDex, awakened));
    put(Stat::INT, WithAwake(s.fInt, s.fAwakeInt, awakened));
    put(Stat::HP, std::to_string(s.nHp));
    put(Stat::ATK, engine::ToStringF(s.fAtk, 1));
    put(Stat::DEF, engine::ToStringF(s.fDef, 1));
    put(Stat::ATKSPD, engine::ToStringF(s.fAtkSpd, 1) + "%");
    put(Stat::MVSPD, engine::ToStringF(s.fMoveSpd, 1));
    put(Stat::SKILLDMG, engine::ToStringF(s.fAddSkillDamage, 1) + "%");
    put(Stat::DEFIG, engine::ToStringF(s.fIgnoreDef, 1) + "%");

    // Both are hidden first, or a pet without a skill would keep the icon of the pet shown before
    // it.
    for (PetSkillButton* b : petSkillButtons)
        if (b) b->gameObject()->SetActive(false);
    if (petSkillButtons[0] && s.petSkillData && s.petSkillData->eSkillType != SkillType::None) {
        petSkillButtons[0]->gameObject()->SetActive(true);
        petSkillButtons[0]->SetData(s.petSkillData->spriteSkillImage, s.petSkillData->strSkillDescription);
    }
    if (petSkillButtons[1] && s.petPassiveSkillData && s.petPassiveSkillData->eSkillType != PassiveSkillType::None) {
        petSkillButtons[1]->gameObject()->SetActive(true);
        petSkillButtons[1]->SetData(s.petPassiveSkillData->spriteSkillImage, s.petPassiveSkillData->strSkillDescription);
    }

    // The rank's number is the index of its badge, as GradeRow built them. All badges of the row
    // go dark before one is lit, and a rank outside the list lights none.
    auto grade = [&s](auto& list, PetStatGrowthRate rate) {
        for (auto* g : list) SetActive(g, false);
        const int r = static_cast<int>(s.GetPetRank(rate));
        if (r >= 0 && r < static_cast<int>(list.size())) SetActive(list[static_cast<size_t>(r)], true);
    };
    grade(objectRateRankListSTR, PetStatGrowthRate::Str);
    grade(objectRateRankListDEX, PetStatGrowthRate::Dex);
    grade(objectRateRankListINT, PetStatGrowthRate::Int);

    if (textPetDuplicateCount)
        textPetDuplicateCount->SetText(engine::L("펫 추가 보유 수 : ") + std::to_string(record->nDuplicateCount));
    // The first five awakenings light yellow stars, the next five red ones: a count of 7 lights
    // yellow 0 to 4 and red 0 and 1. The limit of 10 keeps both indexes inside their lists.
    for (int k = 0; k < record->nAwakeCount && k < 10; ++k) {
        if (k < 5) SetActive(objectStarList[static_cast<size_t>(k)], true);
        else SetActive(objectRedStarList[static_cast<size_t>(k - 5)], true);
    }
    if (petRuneSlots) petRuneSlots->SetData(nIndex);
    // Comes after nCurIndex was set, since the check reads the record through it.
    CheckMultiUpgrade();
}

// SetData doesn't touch this total, so whoever spends experience has to call this as well.
void PetInformationUI::UpdatePetExp() {
    if (textPetExp && GameManager::instance)
        textPetExp->SetText(engine::ToStringN(static_cast<int64_t>(GameManager::instance->nCurPetExp), 0));
}

// An empty result means that the levels can't be bought, which keeps it apart from a cost of zero.
// Level 3 with n 5 adds up entries 2 to 6, so the table needs at least seven entries and
// nPetMaxLevel must be 8 or more.
std::optional<long long> PetInformationUI::LevelUpCost(int level, int n) {
    GameManager* hub = GameManager::instance;
    if (!hub || level < 1 || n < 1 || level + n > hub->nPetMaxLevel) return std::nullopt;
    // Entries L - 1 to L + n - 2: the costs of the n levels from L on.
    if (level + n - 1 > static_cast<int>(hub->nNeedExpPet.size())) return std::nullopt;
    long long sum = 0;
    for (int i = level - 1; i <= level + n - 2; ++i) sum += hub->nNeedExpPet[static_cast<size_t>(i)];
    return sum;
}

bool PetInformationUI::CalculateCanUpgrade(int nUpgradeCount) const {
    const PetDataInfo* record = Record(nCurIndex);
    if (!record) return false;
    const std::optional<long long> cost = LevelUpCost(record->nLevel, nUpgradeCount);
    // An empty cost ends the test before it is read. GameManager::instance needs no check of its
    // own, because Record has already returned a record from it.
    return cost && GameManager::instance->nCurPetExp >= *cost;
}

// Shows the five and ten level buttons just when the pet on display can take and pay for that many
// levels. The single button stays visible, and PushLevelUp itself answers at the top level.
void PetInformationUI::CheckMultiUpgrade() {
    const PetDataInfo* record = Record(nCurIndex);
    GameManager* hub = GameManager::instance;
    if (!record || !hub) return;
    // The cap is tested first, so the cost table is never read past its end.
    const bool five = record->nLevel + 5 <= hub->nPetMaxLevel && CalculateCanUpgrade(5);
    const bool ten = record->nLevel + 10 <= hub->nPetMaxLevel && CalculateCanUpgrade(10);
    if (buttonLevelUp_Five) buttonLevelUp_Five->gameObject()->SetActive(five);
    if (buttonLevelUp_Ten) buttonLevelUp_Ten->gameObject()->SetActive(ten);
}

void PetInformationUI::PushLevelUp() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    // Two guards stand against a second purchase: the flag, which also stops Step from changing
    // pets, and the count of requests still waiting for a reply.
    if (!hub || bIsLevelUpTry || IsLevelUpWaiting() || !AcceptTouch()) return;
    PetDataInfo* record = Record(nCurIndex);
    if (!record) return;
    if (record->nLevel >= hub->nPetMaxLevel) {
        hub->PopUpText(true, engine::L("이미 최대 레벨입니다."), 0, "");
        return;
    }
    const int index = nCurIndex;
    bIsLevelUpTry = true;
    ++nLevelUpsWaiting_;
    PaidChange change;
    change.eKind = PaidChange::Kind::PetLevelUp;
    change.eCurrency = CurrencyType::PetExp;
    // The same entry that SetData shows as the needed experience.
    change.nAmount = hub->nNeedExpPet[static_cast<size_t>(record->nLevel - 1)];
    change.nPetIndex = index;
    change.nLevels = 1;
    // The reply may come after this method has returned, so the change is captured by value. It
    // carries its own pet index, while the repaint uses nCurIndex, the pet on display at that
    // moment.
    hub->SendPaidChange(change, [this, change](bool spent) {
        --nLevelUpsWaiting_;
        if (!spent) {
            // Without this reset, a refused payment would leave the level-up button and both
            // arrows blocked until the window is shown again.
            bIsLevelUpTry = false;
            return;
        }
        // The change has to be applied before SetData and Save, or the window and the saved data
        // would both hold the old level.
        if (GameManager* hub = GameManager::instance) hub->ApplyPaidChange(change);
        if (particleLevelUp) particleLevelUp->Play();
        PlayUISound(AudioManager::Sfx::LevelUp);
        SetData(nCurIndex);
        Save();
        bIsLevelUpTry = false;
        UpdatePetExp();
        RedrawPetList();
    });
}

void PetInformationUI::MultiUpgrade(int nUpgradeCount) {
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    PetDataInfo* record = Record(nCurIndex);
    if (!record || IsLevelUpWaiting()) return;
    // Worked out again at the press, because the record or the experience may have changed since
    // CheckMultiUpgrade showed the button. An empty cost or too little experience ends the call
    // without a message.
    const std::optional<long long> cost = LevelUpCost(record->nLevel, nUpgradeCount);
    if (!cost || hub->nCurPetExp < *cost) return;
    const int index = nCurIndex;
    ++nLevelUpsWaiting_;
    PaidChange change;
    change.eKind = PaidChange::Kind::PetLevelUp;
    change.eCurrency = CurrencyType::PetExp;
    change.nAmount = static_cast<int>(*cost);
    change.nPetIndex = index;
    change.nLevels = nUpgradeCount;
    // This path leaves bIsLevelUpTry alone, so the player can page to another pet during the wait.
    // The reply then repaints whichever pet is on display.
    hub->SendPaidChange(change, [this, change](bool spent) {
        --nLevelUpsWaiting_;
        if (!spent) return;
        PlayUISound(AudioManager::Sfx::LevelUp);
        if (GameManager* hub = GameManager::instance) hub->ApplyPaidChange(change);
        if (particleLevelUp) particleLevelUp->Play();
        SetData(nCurIndex);
        CheckMultiUpgrade();
        UpdatePetExp();
        Save();
    });
}

void PetInformationUI::PushPetAwake() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    const PetDataInfo* record = Record(nCurIndex);
    if (!record) return;
    if (record->nAwakeCount > PetDataInfo::kMaxAwakeCount - 1) {
        hub->PopUpText(true, engine::L("최대 초월 상태입니다."), 0, "");
        return;
    }
    // Awakening uses up a spare copy, so without one no question is asked.
    if (record->nDuplicateCount <= 0) return;
    StartCoroutine(CoPetAwake(nCurIndex));
}

// The index is a parameter fixed at the press, so paging to another pet while the question is open
// doesn't change which pet is awakened.
engine::Routine PetInformationUI::CoPetAwake(int nIndex) {
    GameManager* hub = GameManager::instance;
    const auto answer = hub->PopUpText(false, engine::L("펫의 초월을 진행하시겠습니까? 추가 보유한 펫을 1 소모합니다."), 0, "");
    // A named wait, not a temporary: g++ 12 may destroy a temporary of a co_await expression twice
    // (a captured shared pointer would be released twice). The local `answer` keeps it alive.
    const engine::WaitUntil answered([a = answer.get()] { return !a->bIsActivated; });
    co_await answered;
    if (!answer->GetResult()) co_return;
    PetDataInfo* record = Record(nIndex);
    // The pet may have changed while the question was open.
    if (!record || record->nDuplicateCount <= 0 || record->nAwakeCount >= PetDataInfo::kMaxAwakeCount) co_return;
    // No PaidChange is sent: the spare copy is the whole price and is taken from the record
    // itself. Both steps run without a wait between them, so a copy is not spent without its
    // awakening.
    record->SubDuplicate();
    record->AddAwake();
    const int a = record->nAwakeCount;
    PlayUISound(AudioManager::Sfx::AwakeSfx);
    // Red stars stand in the yellow stars' places.
    const int star = a <= 5 ? a - 1 : a - 6;
    if (particleStarDust && star >= 0 && star < 5 && objectStarList[static_cast<size_t>(star)])
        particleStarDust->transform()->SetPosition(objectStarList[static_cast<size_t>(star)]->transform()->position());
    // Repaints the pet on display, which need not be nIndex if the player paged on during the
    // question.
    SetData(nCurIndex);
    if (particleStarDust) particleStarDust->Play();
    RedrawPetList();
    Save();
}

void PetInformationUI::PushResetStat() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (!AcceptTouch()) return;
    if (!Record(nCurIndex)) return;
    StartCoroutine(CoPetStatReset(nCurIndex));
}

engine::Routine PetInformationUI::CoPetStatReset(int nIndex) {
    GameManager* hub = GameManager::instance;
    // The question and the charge below use the same constant, so the player pays the price that
    // was shown.
    const auto answer = hub->PopUpText(false, engine::L("비용을 지불하고 펫의 스탯을 재설정 하시겠습니까?"), kResetStatPrice, "Point");
    // A named wait, not a temporary: g++ 12 may destroy a temporary of a co_await expression twice
    // (a captured shared pointer would be released twice). The local `answer` keeps it alive.
    const engine::WaitUntil answered([a = answer.get()] { return !a->bIsActivated; });
    co_await answered;
    if (!answer->GetResult()) co_return;
    // The request holds the price and the pet's index but no growth values. The reply applies it
    // before repainting, so that the grades are read from the changed record.
    PaidChange change;
    change.eKind = PaidChange::Kind::PetGrowth;
    change.eCurrency = CurrencyType::Point;
    change.nAmount = kResetStatPrice;
    change.nPetIndex = nIndex;
    hub->SendPaidChange(change, [this, change](bool spent) {
        if (!spent) return;
        if (GameManager* hub = GameManager::instance) hub->ApplyPaidChange(change);
        SetData(nCurIndex);
        if (particleResetStat) particleResetStat->Play();
        Save();
        PlayUISound(AudioManager::Sfx::PetRebirth);
        RedrawPetList();
    });
}

void PetInformationUI::Step(int direction) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!hub || bIsLevelUpTry) return;
    const int count = static_cast<int>(hub->petDataInfoList.size());
    if (count == 0) return;
    int i = nCurIndex;
    // Skips pets that are not owned. After count tries the search is back at its starting pet, so
    // it ends even when that is the one pet owned.
    for (int tries = 0; tries < count; ++tries) {
        // The added count keeps the index from going negative, since % keeps the sign in C++: with
        // 5 pets, going from 0 by -1 gives (-1 + 5) % 5 = 4.
        i = ((i + direction) % count + count) % count;
        if (hub->petDataInfoList[static_cast<size_t>(i)].bIsOpenPet) {
            SetData(i);
            return;
        }
    }
}

// The left arrow goes up the list by index and the right arrow goes down, both wrapping round at
// the ends.
void PetInformationUI::PushLeft() { Step(+1); }

void PetInformationUI::PushRight() { Step(-1); }

void PetInformationUI::PushNotice() {
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (hub->noticeUI) hub->noticeUI->SetPopupText(NoticeType::PetInfo);
}

namespace {

// Locale keys of the stat labels, one for each row. Their order must follow Stat, because SetData
// writes the value of a stat into the row with its number.
const char* const kStatKeys[PetInformationUI::kStatCount] = {"힘",     "민첩",   "지능",        "체력",
                                                             "공격력", "방어력", "공격 속도", "이동 속도",
                                                             "스킬 대미지", "방어 무시"};

// The text serves both as the first label and as the locale key.
engine::Button* ActionButton(engine::Transform* parent, const std::string& name, engine::Vector2 p, engine::Vector2 size,
                             const std::string& key, engine::Color color) {
    engine::Button* b = engine::UI::CreateButton(parent, name, p, size, key, color);
    LocalizedText::AttachToButton(b, key);
    return b;
}

// Stacks one badge per rank on the same spot, all hidden, and stores badge r at index r. The grade
// step in SetData lights one of them, so the list needs as many places as there are ranks to show.
template <size_t N>
void GradeRow(engine::Transform* parent, const std::string& field, engine::Vector2 p,
              std::array<engine::GameObject*, N>& list) {
    for (size_t r = 0; r < N; ++r) {
        engine::Text* badge = engine::UI::CreateText(parent, field + "_" + std::to_string(r), p, {90, 44},
                                                     PetRankLabel(static_cast<PetStatRank>(r)), 34,
                                                     engine::Color(1, 0.85f, 0.35f, 1));
        badge->raycastTarget = false;
        list[r] = badge->gameObject();
        badge->gameObject()->SetActive(false);
    }
}

// An effect needs an object of its own, so that it can be placed on the panel and, for the star
// dust, moved at run time.
engine::ParticleSystem* Particle(engine::Transform* parent, const std::string& name, engine::Vector2 p) {
    auto* rect = engine::UI::CreateRect(parent, name, p, {10, 10});
    return rect->gameObject()->AddComponent<engine::ParticleSystem>();
}

}  // namespace

PetInformationUI* BuildPetInformationUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    const Color kPanel(0.14f, 0.16f, 0.22f, 1);
    const Color kButton(0.25f, 0.5f, 0.9f, 1);
    const Color kLabel(0.75f, 0.8f, 0.9f, 1);

    auto* root = UI::CreateStretched(canvas, "petInformationUI");
    // The root stays inactive while the fields are filled, so that Awake runs at the activation
    // near the end and finds the buttons it adds listeners to.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<PetInformationUI>();
    // Created before the panel, so it lies behind it and receives the taps beside it.
    // OnPointerClick looks for this very name.
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    engine::Transform* p = UI::CreateImage(root->transform(), "objectPanel", {0, -10}, {2000, 1000}, kPanel)->transform();

    // Left: the pet, its stars and awakening.
    ui->petSlot = BuildPetSlot(p, "petSlot", {-720, 180}, 300, PetSlotParts{});
    ui->buttonLeft = UI::CreateButton(p, "buttonLeft", {-940, 180}, {90, 120}, "<", Color(0.3f, 0.34f, 0.45f, 1));
    ui->buttonRight = UI::CreateButton(p, "buttonRight", {-500, 180}, {90, 120}, ">", Color(0.3f, 0.34f, 0.45f, 1));
    widgetstyle::Apply(ui->buttonLeft, widgetstyle::Corner::Back);
    widgetstyle::Apply(ui->buttonRight, widgetstyle::Corner::Next);
    ui->textPetName = UI::CreateText(p, "textPetName", {-720, 440}, {600, 60}, "", 44, Color::White());
    UI::CreateText(p, "textLevelTag", {-790, -60}, {120, 50}, "Lv", 36, kLabel)->raycastTarget = false;
    ui->textPetLevel = UI::CreateText(p, "textPetLevel", {-690, -60}, {160, 50}, "", 40, Color::White(),
                                      TextAnchor::MiddleLeft);
    for (int k = 0; k < 5; ++k) {
        // Places run from x -840 to -600 in steps of 60. The red star takes the same place as the
        // yellow one and is created after it, so it covers it when both are lit.
        const engine::Vector2 at{-840.0f + 60.0f * static_cast<float>(k), -130};
        auto* star = UI::CreateImage(p, "objectStarList_" + std::to_string(k), at, {50, 50}, Color(1, 0.9f, 0.2f, 1),
                                     "UI/StarYellow");
        star->raycastTarget = false;
        ui->objectStarList[static_cast<size_t>(k)] = star->gameObject();
        auto* red = UI::CreateImage(p, "objectRedStarList_" + std::to_string(k), at, {50, 50}, Color(1, 0.2f, 0.2f, 1),
                                    "UI/StarRed");
        red->raycastTarget = false;
        ui->objectRedStarList[static_cast<size_t>(k)] = red->gameObject();
    }
    // Starts at the first star; CoPetAwake moves it to the star just gained before playing it.
    ui->particleStarDust = Particle(p, "particleStarDust", {-840, -130});
    ui->textPetDuplicateCount = UI::CreateText(p, "textPetDuplicateCount", {-720, -200}, {600, 44}, "", 30, kLabel);
    ui->buttonAwake = ActionButton(p, "buttonAwake", {-720, -290}, {360, 100}, "초월", Color(0.85f, 0.45f, 0.2f, 1));

    // Middle: the ten stats and the three growth grades.
    for (int i = 0; i < PetInformationUI::kStatCount; ++i) {
        // Rows go down from 400 in steps of 66, so the tenth stands at -194, clear of the growth
        // title at -290.
        const float y = 400.0f - 66.0f * static_cast<float>(i);
        auto* label = UI::CreateText(p, "textStatName_" + std::to_string(i), {-310, y}, {260, 56}, "", 32, kLabel,
                                     TextAnchor::MiddleLeft);
        label->raycastTarget = false;
        LocalizedText::Attach(label, kStatKeys[i]);
        ui->textStatValue[static_cast<size_t>(i)] =
            UI::CreateText(p, "textStatValue_" + std::to_string(i), {-40, y}, {300, 56}, "", 32, Color::White(),
                           TextAnchor::MiddleRight);
    }
    UI::CreateText(p, "textGrowthTitle", {-180, -290}, {500, 44}, "", 30, kLabel)->raycastTarget = false;
    LocalizedText::Attach(p->Find("textGrowthTitle")->gameObject()->GetComponent<engine::Text>(), "성장 등급");
    const char* const kGrowth[3] = {"STR", "DEX", "INT"};
    for (int g = 0; g < 3; ++g) {
        // Gives x -330, -180 and -30, the same columns as the three badge rows below; move them
        // together.
        const float x = -330.0f + 150.0f * static_cast<float>(g);
        UI::CreateText(p, std::string("textGrowth") + kGrowth[g], {x, -345}, {120, 40}, kGrowth[g], 26, kLabel)
            ->raycastTarget = false;
    }
    GradeRow(p, "objectRateRankListSTR", {-330, -395}, ui->objectRateRankListSTR);
    GradeRow(p, "objectRateRankListDEX", {-180, -395}, ui->objectRateRankListDEX);
    GradeRow(p, "objectRateRankListINT", {-30, -395}, ui->objectRateRankListINT);
    ui->particleResetStat = Particle(p, "particleResetStat", {-180, -395});
    ui->buttonResetStat = ActionButton(p, "buttonResetStat", {-180, -460}, {360, 70}, "스탯 재설정", Color(0.5f, 0.3f, 0.8f, 1));

    // Right: skills, runes, experience and the level-ups.
    UI::CreateText(p, "textSkillTitle", {580, 420}, {380, 44}, "", 30, kLabel)->raycastTarget = false;
    LocalizedText::Attach(p->Find("textSkillTitle")->gameObject()->GetComponent<engine::Text>(), "스킬");
    // Button 0 takes the active skill and button 1 the passive one, as SetData fills them.
    ui->petSkillButtons[0] = BuildPetSkillButton(p, "petSkillButton_0", {500, 320}, 130);
    ui->petSkillButtons[1] = BuildPetSkillButton(p, "petSkillButton_1", {660, 320}, 130);
    UI::CreateText(p, "textPetExpTag", {390, -60}, {300, 50}, "", 30, kLabel, TextAnchor::MiddleLeft)->raycastTarget = false;
    LocalizedText::Attach(p->Find("textPetExpTag")->gameObject()->GetComponent<engine::Text>(), "펫 경험치");
    ui->textPetExp = UI::CreateText(p, "textPetExp", {740, -60}, {340, 50}, "0", 34, Color::White(), TextAnchor::MiddleRight);
    UI::CreateText(p, "textNeedExpTag", {390, -120}, {300, 50}, "", 30, kLabel, TextAnchor::MiddleLeft)->raycastTarget = false;
    LocalizedText::Attach(p->Find("textNeedExpTag")->gameObject()->GetComponent<engine::Text>(), "필요 경험치");
    ui->textNeedExp = UI::CreateText(p, "textNeedExp", {740, -120}, {340, 50}, "", 34, Color::White(), TextAnchor::MiddleRight);
    // Lies over the pet's picture, at the same position as petSlot.
    ui->particleLevelUp = Particle(p, "particleLevelUp", {-720, 180});
    ui->buttonLevelUp = ActionButton(p, "buttonLevelUp", {330, -260}, {240, 110}, "레벨 업", kButton);
    ui->buttonLevelUp_Five = ActionButton(p, "buttonLevelUp_Five", {590, -260}, {240, 110}, "5 레벨 업", kButton);
    ui->buttonLevelUp_Ten = ActionButton(p, "buttonLevelUp_Ten", {850, -260}, {240, 110}, "10 레벨 업", kButton);

    ui->buttonClose = UI::CreateButton(p, "buttonClose", {930, 430}, {90, 90}, "X", Color(0.8f, 0.25f, 0.25f, 1));

    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);
    ui->buttonHelp = UI::CreateButton(p, "buttonHelp", {820, 430}, {90, 90}, "?", Color(0.95f, 0.75f, 0.25f, 1));
    widgetstyle::Apply(ui->buttonHelp, widgetstyle::Corner::Help);
    root->gameObject()->SetActive(true);
    return ui;
}

// Runs after BuildPetInformationUI, whose panel it finds by name, and once the rune inventory
// window exists. SetData passes over the rune slots while petRuneSlots is null.
void AttachPetRuneSlots(PetInformationUI* ui, RuneInventoryUI* runeInventoryUI) {
    engine::Transform* panel = ui->transform()->Find("objectPanel");
    ui->runeInventoryUI = runeInventoryUI;
    ui->petRuneSlots = BuildPetRuneSlots(panel, {580, 110}, {700, 200}, runeInventoryUI);
    ui->transformRuneContents = ui->petRuneSlots->transform();
    // A rune change repaints the window, so that the stats follow it, for the pet on display at
    // that time. SetData calls petRuneSlots->SetData in turn, so that method must not raise
    // onRunesChanged, or the two would call each other without end.
    ui->petRuneSlots->onRunesChanged = [ui](int) { ui->SetData(ui->nCurIndex); };
    // Closing the pet's window leaves the rune window as it is; the scene starts with it closed.
}
