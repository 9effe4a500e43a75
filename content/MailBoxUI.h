#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "backend/PlayfabManager.h"
#include "core/UIWindow.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class Item;
class ItemSlot;

// One row of the mailbox: the mail's title, how long it still runs and its reward items.
class MailSlot : public engine::Component {
public:
    MailSlot() = default;
    MailSlot(const MailSlot&) = default;

    engine::Transform* transformItemContents = nullptr;
    std::vector<ItemSlot*> itemSlots;  // collected when the row is created
    engine::Text* textMailTitle = nullptr;
    engine::Text* textMailExpireTime = nullptr;
    engine::Button* buttonAccept = nullptr;

    void Awake() override;
    // Collects and hides the item slots, once.
    void Init();
    void SetData(const Mail& mailData);
    void Show();
    void Hide();

    // "만료기간 : 2 일 5 시간", "... : 5 시간" or "... : 40 분" in the selected locale; empty once
    // the expiry has passed.
    static std::string ExpireText(int64_t expirationMs, engine::DateTime now);

private:
    bool bIsInit_ = false;
};

// The operator's mails: a row per mail, accepting pays its currencies once, shows them and
// deletes the mail by its own key. Each item is granted under an idempotency id of the mail and
// the item's place, so a mail listed again (its delete failed, its reply was lost, the game
// quit before it) pays nothing twice; a mail is deleted only once every item is paid. bIsBusy holds from a load or an accept until the list is
// redrawn; meanwhile the window neither accepts nor closes, so the server veil always comes down.
class MailBoxUI : public UIWindow {
public:
    MailBoxUI() = default;
    MailBoxUI(const MailBoxUI&) = delete;
    ~MailBoxUI() override;

    engine::Transform* transformMailContents = nullptr;
    std::vector<MailSlot*> mailSlots;  // the rows under transformMailContents, in child order
    engine::GameObject* objectEmptyMailText = nullptr;
    engine::Button* buttonOk = nullptr;
    engine::GameObject* objectNotice = nullptr;  // the dot on the home screen's mailbox button
    std::vector<Mail> listMailData;
    bool bIsBusy = false;

    void Awake() override;
    void OnDisable() override;
    void Show() override;
    // Refused while a load or an accept is under way.
    void Hide() override;
    void SetData();
    void PushAccept(int nIndex);
    void SetNotice(bool bIsActive);
    engine::Routine CoMailLoad();
    engine::Routine CoMailDeleteAndLoad(Mail mail);

    // A copy of the item-table row of each item with its amount as the count; items whose id is
    // not a decimal number of the table are left out (and logged).
    static std::vector<Item> MailItems(const Mail& mail);
    // The idempotency id of the grant of the mail's item at `index` (its place in the mail):
    // the same whenever the mail is read, another for a new mail sent under the same key.
    static std::string GrantId(const Mail& mail, size_t index);

private:
    void TakeVeil();
    void GiveVeil();
    void Accepted(const Mail& mail, const std::vector<Item>& paid, bool bAllPaid);
    void Finish(const Mail& mail, const std::vector<Item>& paid, bool bAllPaid);
    bool bHoldsVeil_ = false;
    std::set<std::string> acceptedKeys_;  // mails (by their first grant's id) wholly paid in this run: only the delete is left
    std::set<std::string> shownGrants_;   // grants shown as paid in this run: not shown again
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The mailbox under the canvas, closed, and its notice dot on the home screen's button.
MailBoxUI* BuildMailBoxUI(engine::Transform* canvas, engine::Transform* mailBoxButton);
