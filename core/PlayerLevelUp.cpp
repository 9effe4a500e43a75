/*
 * Pays the level-up rewards and shows them with the new level in a window that waits its turn.
 * Awake prepares the reward list and collects the slots, Show pays at once and asks for a turn,
 * and Display fills the window from the same list when the turn comes. Reward and slot are matched
 * by position throughout. The builder wires the fields while the window is inactive, then
 * activates it so that Awake finds them set.
 */
#include "core/PlayerLevelUp.h"

#include <string>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "data/ItemDatabase.h"
#include "equipment/ItemSlot.h"

void LevelUpAfterImage::SetInit() {
    images = gameObject()->GetComponentsInChildren<engine::Image>(true);
    gameObject()->SetActive(false);
}

// Undoes what the previous run left behind, a scale of 5 and blank images, so the burst can be
// played again at each level-up.
void LevelUpAfterImage::StartEffect() {
    gameObject()->SetActive(true);
    transform()->SetLocalScale({1, 1, 0});
    for (engine::Image* i : images) i->color = color_Origin;
    StartCoroutine(CoEffect());
}

// The two waits add up to the length of the tweens: 0.3 s until the particles, then 0.5 s more,
// makes 0.8 s. Change one of these times and the others must follow, or the burst is cut off or
// lingers at full size.
engine::Routine LevelUpAfterImage::CoEffect() {
    engine::Tweens::DOScale(transform(), engine::Vector3{5, 5, 5}, 0.8f).SetEase(engine::Ease::InOutBack);
    for (engine::Image* i : images) engine::Tweens::DOColor(i, color_Blank, 0.8f);
    co_await engine::WaitForSeconds(0.3f);
    if (particleBang) particleBang->Play();
    co_await engine::WaitForSeconds(0.5f);
    gameObject()->SetActive(false);
}

void PlayerLevelUp::Awake() {
    if (levelUpAfterImage) levelUpAfterImage->SetInit();
    listItem.clear();
    const ItemDatabase& table = ItemDatabase::Get();
    // The order matters: Show pays the first entry as energy and the second as points, and Display
    // puts them into the slots in the same order. The count is set on a copy of the table's row.
    for (auto [id, count] : {std::pair{90002, 50}, std::pair{90001, 3000}}) {
        if (auto row = table.GetItemInfo(id)) {
            Item reward = row->ShallowCopy();
            reward.nItemCount = count;
            listItem.push_back(reward);
        }
    }
    itemSlotList.clear();
    // Slots are collected in child order, which ties itemSlot_0 to the first reward; children
    // without an ItemSlot are passed over.
    if (transformItemList)
        for (engine::Transform* t : transformItemList->children())
            if (auto* slot = t->gameObject()->GetComponent<ItemSlot>()) itemSlotList.push_back(slot);
    if (buttonOK) buttonOK->onClick.AddListener([this] { Hide(); });
    gameObject()->SetActive(false);
}

void PlayerLevelUp::Show() {
    GameManager* hub = GameManager::instance;
    if (hub) {
        // Paid from the counts themselves, not from what the slots show (a daily dungeon's
        // result multiplies the shown counts); paid at once, also while the window still waits
        // for another one to close.
        if (listItem.size() > 0) hub->GrantOwed(CurrencyType::Energy, listItem[0].nItemCount);
        if (listItem.size() > 1) hub->GrantOwed(CurrencyType::Point, listItem[1].nItemCount);
        hub->UpdateData();
    }
    // A further level gained while the window is still queued has been paid above, and it needs no
    // second place in the queue.
    if (hub && hub->windowQueue.IsWaiting(this)) return;  // it shows the newest level when its turn comes
    // The level text is read inside Display, so it shows the level at the time of opening, not at
    // the time of this call.
    OpenInTurn([this] { Display(); });
}

void PlayerLevelUp::Display() {
    OpenWindow();
    PlayUISound(AudioManager::Sfx::LevelUp);
    GameManager* hub = GameManager::instance;
    // Bounded by both lists, so a missing reward or slot shortens the row instead of reading past
    // its end.
    for (size_t i = 0; i < listItem.size() && i < itemSlotList.size(); ++i) itemSlotList[i]->SetData(listItem[i]);
    if (textPlayerLevel && hub) textPlayerLevel->SetText(std::to_string(hub->GetPlayerLevel()));
    for (size_t i = 0; i < listItem.size() && i < itemSlotList.size(); ++i) itemSlotList[i]->ShowItem();
    if (levelUpAfterImage) levelUpAfterImage->StartEffect();
}

void PlayerLevelUp::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    for (size_t i = 0; i < listItem.size() && i < itemSlotList.size(); ++i) itemSlotList[i]->Hide();
    CloseWindow();
}

PlayerLevelUp* BuildPlayerLevelUp(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "playerLevelUp");
    // Kept inactive until every field is set: Awake needs the burst, the slot parent and the
    // button, and skips whichever is null.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<PlayerLevelUp>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    auto* burst = UI::CreateRect(root->transform(), "levelUpAfterImage", {0, 230}, {220, 220});
    UI::CreateImage(burst->transform(), "imageAfterImage", {0, 0}, {220, 220}, Color(1, 1, 1, 0.42f))
        ->raycastTarget = false;
    ui->levelUpAfterImage = burst->gameObject()->AddComponent<LevelUpAfterImage>();
    auto* title = UI::CreateText(root->transform(), "textTitle", {0, 380}, {1000, 100}, "", 72, Color(1, 0.9f, 0.3f, 1));
    LocalizedText::Attach(title, "레벨 업");
    ui->textPlayerLevel = UI::CreateText(root->transform(), "textPlayerLevel", {0, 230}, {400, 160}, "", 120);
    auto* list = UI::CreateRect(root->transform(), "transformItemList", {0, -40}, {600, 220});
    ui->transformItemList = list->transform();
    BuildItemSlot(list->transform(), "itemSlot_0", {-120, 0}, 200);
    BuildItemSlot(list->transform(), "itemSlot_1", {120, 0}, 200);
    ui->buttonOK = UI::CreateButton(root->transform(), "buttonOK", {0, -320}, {380, 110}, "확인", Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonOK, "확인");
    // Lets Awake run with the finished tree; Awake ends by deactivating the object again, so the
    // window is returned closed.
    root->gameObject()->SetActive(true);
    return ui;
}
