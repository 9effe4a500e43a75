/*
 * Shows the result of a draw as cards that pop up in turn, and builds the window for it. Show
 * opens the window and starts the coroutine CoDrawResultShow, which fills one slot after another
 * and brings up the mileage and the OK button only at the end. bIsActive is true from Show to
 * Hide, and PetDrawUI refuses a new draw while it is set.
 */
#include "pets/PetDrawResult.h"

#include <string>

#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "data/PetDatabase.h"
#include "pets/PetSlot.h"

void PetDrawResult::Awake() {
    petSlots.clear();
    if (transformContents)
        for (engine::Transform* t : transformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<PetSlot>()) {
                // Flattened to zero so that the reveal can scale the card up from nothing.
                slot->transform()->SetLocalScale({0, 0, 1});
                slot->gameObject()->SetActive(false);
                petSlots.push_back(slot);
            }
    if (buttonOk) buttonOk->onClick.AddListener([this] { Hide(); });
    bIsActive = false;
    CloseWindow();
}

void PetDrawResult::Show(const std::vector<PetType>& listDrawPetTypeList) {
    if (listDrawPetTypeList.empty()) return;
    bIsActive = true;
    OpenWindow();
    if (objectMileage) objectMileage->SetActive(false);
    if (buttonOk) buttonOk->gameObject()->SetActive(false);
    StartCoroutine(CoDrawResultShow(listDrawPetTypeList));
}

void PetDrawResult::Hide() {
    bIsActive = false;
    nTutorialTalkAfterReveal = -1;  // a reveal cut short shows no talk; its step has moved on already
    CloseWindow();  // stops a running reveal
}

// Takes the list by value: the coroutine can outlive the Show call and the caller's vector.
engine::Routine PetDrawResult::CoDrawResultShow(std::vector<PetType> list) {
    for (PetSlot* slot : petSlots) {
        // A reveal cut short by Hide may have left tweens on these cards; killed first, they can't
        // pull the scale away from zero again.
        engine::Tweens::Kill(slot->transform());
        slot->transform()->SetLocalScale({0, 0, 1});
        slot->gameObject()->SetActive(false);
    }
    if (list.size() > petSlots.size())
        engine::Log::Warning("PetDrawResult: " + std::to_string(list.size()) + " pets for " +
                             std::to_string(petSlots.size()) + " slots; the rest is not shown");
    for (size_t i = 0; i < list.size() && i < petSlots.size(); ++i) {
        PetSlot* slot = petSlots[i];
        slot->gameObject()->SetActive(true);
        if (const PetStat* row = PetDatabase::Get().GetPetInfo(list[i])) slot->DisplaySetPetData(*row);
        engine::Tweens::DOScale(slot->transform(), 1.0f, 0.1f);
        PlayUISound(AudioManager::Sfx::DrawPet);
        // Two waits of 0.1 seconds per pet, so ten pets take about two seconds.
        co_await waitSecondsZeroDotOne;
        engine::Tweens::DOShakeScale(slot->transform(), 0.05f, 0.2f, 10, 90, true);
        co_await waitSecondsZeroDotOne;
    }
    GameManager* hub = GameManager::instance;
    // PetDrawUI zeroes nAddedMileage before the grant, so a positive value comes from this draw;
    // otherwise the box stays hidden as Show left it.
    if (hub && hub->nAddedMileage > 0) {
        if (objectMileage) objectMileage->SetActive(true);
        if (textAddedMileage) textAddedMileage->SetText(engine::ToStringN(static_cast<int64_t>(hub->nAddedMileage), 0));
    }
    // Shown only now, so the button can't cut the reveal short.
    if (buttonOk) buttonOk->gameObject()->SetActive(true);
    if (nTutorialTalkAfterReveal >= 0 && hub && hub->tutorialManager)
        hub->tutorialManager->ShowPastTutorial(nTutorialTalkAfterReveal);
    // Cleared after use, or the next ordinary draw would show the talk again.
    nTutorialTalkAfterReveal = -1;
}

PetDrawResult* BuildPetDrawResult(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "petDrawResult");
    // Inactive until the fields are filled: Awake reads transformContents and buttonOk, and the
    // activation at the end of this function is what lets it run with them set.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<PetDrawResult>();
    engine::Transform* r = root->transform();
    // Opaque: the draw screen's running marquee and its buttons stay out of sight and reach.
    UI::CreateImage(r, "Background", {0, 0}, {2340, 1110}, Color(0.07f, 0.08f, 0.13f, 1));
    auto* title = UI::CreateText(r, "textTitle", {0, 450}, {900, 90}, "", 60, Color(1, 0.85f, 0.35f, 1));
    title->raycastTarget = false;
    LocalizedText::Attach(title, "펫 뽑기 결과");
    // Two rows of five.
    auto* contents = UI::CreateRect(r, "transformContents", {0, 40}, {1600, 700});
    ui->transformContents = contents->transform();
    for (int i = 0; i < 10; ++i) {
        // Column i % 5, with the first five slots in the upper row: slot 7 lies at x = -640 + 320
        // * 2 = 0 and y = -180.
        const float x = -640.0f + 320.0f * static_cast<float>(i % 5);
        const float y = i < 5 ? 180.0f : -180.0f;
        BuildPetSlot(contents->transform(), "petSlot_" + std::to_string(i), {x, y}, 250,
                     PetSlotParts{.lock = false, .aura = true, .burst = true, .summonInfo = false});
    }
    auto* mileage = UI::CreateImage(r, "objectMileage", {-560, -420}, {560, 90}, Color(0.1f, 0.1f, 0.14f, 0.95f));
    mileage->raycastTarget = false;
    auto* mileageTag = UI::CreateText(mileage->transform(), "textMileageTag", {-100, 0}, {320, 80}, "", 34,
                                      Color(0.75f, 0.8f, 0.9f, 1));
    LocalizedText::Attach(mileageTag, "획득 마일리지");
    UI::CreateImage(mileage->transform(), "imageMileageIcon", {110, 0}, {64, 64}, Color::White(), "ItemIcon/Mileage")
        ->raycastTarget = false;
    ui->textAddedMileage = UI::CreateText(mileage->transform(), "textAddedMileage", {210, 0}, {140, 80}, "0", 38,
                                          Color::White());
    ui->objectMileage = mileage->gameObject();
    ui->buttonOk = UI::CreateButton(r, "buttonOk", {0, -420}, {380, 100}, "확인", Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonOk, "확인");
    root->gameObject()->SetActive(true);
    return ui;
}
