/*
 * Shows the mails held by PlayfabManager in a fixed set of rows and turns an accepted mail into
 * currency grants. A load waits under the server veil until the list has been read, then redraws
 * the rows through SetData. An accept passes through PushAccept, daily::PayAll, Accepted and
 * Finish, and a fully paid mail goes on to CoMailDeleteAndLoad, which deletes it and redraws.
 * acceptedKeys_ and shownGrants_ remember what this run has already paid and shown, so a repeated
 * accept picks up where the last one stopped.
 */
#include "content/MailBoxUI.h"

#include <charconv>
#include <cstdio>

#include "content/DailyRewards.h"
#include "content/MissionRewardUI.h"
#include "core/WidgetStyle.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "data/Item.h"
#include "data/ItemDatabase.h"
#include "equipment/ItemSlot.h"

namespace {

// Follows the hub's selected locale, or the table's own while there is no hub.
std::string Localized(const std::string& key) {
    const engine::Locale locale = GameManager::instance ? GameManager::instance->currentLocale
                                                        : engine::LocaleTable::Instance().GetLocale();
    return engine::LocaleTable::Instance().Get(key, locale);
}

// A counter word as it stands between numbers: the table may pad it for other uses.
std::string Word(const std::string& key) {
    // Trims both ends, so " 일 " becomes "일" and ExpireText can add single spaces itself; a word of
    // blanks only becomes empty.
    std::string w = Localized(key);
    const auto first = w.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return w.substr(first, w.find_last_not_of(' ') - first + 1);
}

}  // namespace

// ---- MailSlot ----

void MailSlot::Awake() { Init(); }

void MailSlot::Init() {
    // Awake and MailBoxUI::Awake both come here; the flag keeps the later call from hiding cards
    // that SetData has already filled.
    if (bIsInit_) return;
    bIsInit_ = true;
    itemSlots.clear();
    if (transformItemContents)
        for (engine::Transform* t : transformItemContents->children())
            if (auto* slot = t->gameObject()->GetComponent<ItemSlot>()) {
                slot->Hide();
                itemSlots.push_back(slot);
            }
}

std::string MailSlot::ExpireText(int64_t expirationMs, engine::DateTime now) {
    const int64_t span = expirationMs - now.ToUnixMilliseconds();
    // An expiry at exactly this millisecond still gets a text, with 0 minutes.
    if (span < 0) return "";
    constexpr int64_t kMinute = 60000, kHour = 60 * kMinute, kDay = 24 * kHour;
    // Each unit is taken from the remainder of the larger one: 183,900,000 ms gives 2 days, 3
    // hours and 5 minutes, of which the text shows only the days and hours.
    const int64_t days = span / kDay, hours = span % kDay / kHour, minutes = span % kHour / kMinute;
    const std::string head = Localized("만료기간") + " : ";
    if (days >= 1)
        return head + std::to_string(days) + " " + Word("일") + " " + std::to_string(hours) + " " + Word("시간");
    if (hours > 0) return head + std::to_string(hours) + " " + Word("시간");
    // Rounded down, so the last 59 seconds read as 0 minutes.
    return head + std::to_string(minutes) + " " + Word("분");
}

void MailSlot::SetData(const Mail& mailData) {
    Hide();
    if (textMailTitle) textMailTitle->SetText(Localized(mailData.Title));
    // The time left is measured against the manager's clock, not the device's; both load routines
    // call GetCurrentTime before they redraw.
    const engine::DateTime now = PlayfabManager::instance ? PlayfabManager::instance->timeCurTime : engine::DateTime();
    if (textMailExpireTime) textMailExpireTime->SetText(ExpireText(mailData.Expiration, now));
    const std::vector<Item> items = MailBoxUI::MailItems(mailData);
    // Items fill the cards in child order. The cards left over are hidden, or a row reused for a
    // shorter mail would keep showing the previous mail's items.
    for (size_t k = 0; k < itemSlots.size(); ++k) {
        if (k < items.size()) {
            itemSlots[k]->SetData(items[k]);
            itemSlots[k]->ShowItem();
        } else {
            itemSlots[k]->JustHide();
        }
    }
    if (items.size() > itemSlots.size())
        engine::Log::Warning("MailSlot: " + std::to_string(items.size()) + " items for " +
                             std::to_string(itemSlots.size()) + " cards; the rest is not shown");
    Show();
}

void MailSlot::Show() { gameObject()->SetActive(true); }

void MailSlot::Hide() { gameObject()->SetActive(false); }

// ---- MailBoxUI ----

MailBoxUI::~MailBoxUI() { *alive_ = false; }

void MailBoxUI::Awake() {
    mailSlots.clear();
    if (transformMailContents)
        for (engine::Transform* t : transformMailContents->children())
            if (auto* row = t->gameObject()->GetComponent<MailSlot>()) {
                // The index is the row's place in mailSlots, so button i accepts listMailData[i],
                // the mail SetData draws there. Children without a MailSlot use up no index.
                const int index = static_cast<int>(mailSlots.size());
                if (row->buttonAccept) row->buttonAccept->onClick.AddListener([this, index] { PushAccept(index); });
                row->Init();  // the rows are hidden before they would wake
                row->Hide();
                mailSlots.push_back(row);
            }
    listMailData.clear();
    if (buttonOk) buttonOk->onClick.AddListener([this] { Hide(); });
    SetNotice(false);
    CloseWindow();
}

void MailBoxUI::OnDisable() {
    // A routine ends with the window's object: the veil it holds comes down with it.
    GiveVeil();
    // The routine that would have cleared the flag is gone; left set, it would make PushAccept and
    // Hide refuse from then on.
    bIsBusy = false;
}

// bHoldsVeil_ pairs the calls to the hub: taking twice raises the veil once, and without a hub
// nothing is recorded as held.
void MailBoxUI::TakeVeil() {
    if (bHoldsVeil_ || !GameManager::instance) return;
    bHoldsVeil_ = true;
    GameManager::instance->ShowServerLoading();
}

void MailBoxUI::GiveVeil() {
    // Only a veil this window took is lowered, so OnDisable may call this at any time.
    if (!bHoldsVeil_) return;
    bHoldsVeil_ = false;
    if (GameManager::instance) GameManager::instance->HideServerLoading();
}

void MailBoxUI::Show() {
    transform()->SetAsLastSibling();
    OpenWindow();
    SetNotice(false);
    // Started last, once the window is open, because a routine does not outlive the window's
    // active object.
    StartCoroutine(CoMailLoad());
}

void MailBoxUI::Hide() {
    // Tested before the sound, so a refused close is silent.
    if (bIsBusy) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
}

void MailBoxUI::SetNotice(bool bIsActive) {
    if (objectNotice) objectNotice->SetActive(bIsActive);
}

void MailBoxUI::SetData() {
    // Every row is hidden first; a list shorter than the last one would otherwise leave old mails
    // in the lower rows.
    for (MailSlot* row : mailSlots) row->Hide();
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm || pm->mailList.empty()) {
        listMailData.clear();
        if (objectEmptyMailText) objectEmptyMailText->SetActive(true);
        return;
    }
    if (objectEmptyMailText) objectEmptyMailText->SetActive(false);
    // A copy, so a row's index keeps meaning the mail drawn there even if the manager's list
    // changes before the next redraw.
    listMailData = pm->mailList;
    if (listMailData.size() > mailSlots.size())
        engine::Log::Warning("MailBoxUI: " + std::to_string(listMailData.size()) + " mails for " +
                             std::to_string(mailSlots.size()) + " rows; the rest shows once these are taken");
    for (size_t i = 0; i < listMailData.size() && i < mailSlots.size(); ++i) mailSlots[i]->SetData(listMailData[i]);
}

engine::Routine MailBoxUI::CoMailLoad() {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        // Without a manager this clears the list and shows the empty text.
        SetData();
        co_return;
    }
    bIsBusy = true;
    pm->GetCurrentTime();
    pm->GetMails();
    TakeVeil();
    // The wait holds only if the flag is already down when it is first tested, so GetMails has to
    // come before it.
    co_await engine::WaitUntil([pm] { return pm->bIsFinishReadMail; });
    GiveVeil();
    SetData();
    bIsBusy = false;
}

// The mail is taken by value: the routine goes on after its caller has returned, when a reference
// to the caller's mail could be dangling.
engine::Routine MailBoxUI::CoMailDeleteAndLoad(Mail mail) {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        // Finish leaves the flag set when it hands over to this routine, so this early exit has to
        // clear it too.
        bIsBusy = false;
        co_return;
    }
    // Already set when coming from Finish, but not when PushAccept retries a delete.
    bIsBusy = true;
    pm->GetCurrentTime();
    TakeVeil();
    pm->DeleteMail(mail.strKey);
    // The delete is waited for on the same flag as a read. Asking for the list before it ends
    // could bring the deleted mail back into the rows.
    co_await engine::WaitUntil([pm] { return pm->bIsFinishReadMail; });
    pm->GetMails();
    co_await engine::WaitUntil([pm] { return pm->bIsFinishReadMail; });
    GiveVeil();
    SetData();
    bIsBusy = false;
}

std::vector<Item> MailBoxUI::MailItems(const Mail& mail) {
    std::vector<Item> out;
    for (const MailItem& mi : mail.Items) {
        int id = 0;
        const char* end = mi.ItemId.data() + mi.ItemId.size();
        const auto [p, ec] = std::from_chars(mi.ItemId.data(), end, id);
        std::optional<Item> row;
        // The whole string must be the number: "12" is looked up, while "12a" stops before the
        // end, and " 12" or a value too large for int gives an error code.
        if (ec == std::errc() && p == end && !mi.ItemId.empty()) row = ItemDatabase::Get().GetItemInfo(id);
        if (!row) {
            engine::Log::Warning("mail " + mail.strKey + ": item \"" + mi.ItemId + "\" is not in the item table");
            continue;
        }
        Item entry = row->ShallowCopy();
        entry.nItemCount = mi.Amount;
        out.push_back(entry);
    }
    return out;
}

// Key "k7", expiry 5000 and index 2 give "mail-k7-5000-2". The format has to stay stable: a mail
// paid but not yet deleted would get a new id after a change and be paid again.
std::string MailBoxUI::GrantId(const Mail& mail, size_t index) {
    // The expiry tells a new mail under a reused key from the old one.
    std::string id = "mail-" + mail.strKey + "-" + std::to_string(mail.Expiration) + "-" + std::to_string(index);
    constexpr size_t kMaxIdLength = 100;  // the back end's longest idempotency id
    if (id.size() <= kMaxIdLength) return id;
    // Only the key is hashed; expiry and index stay readable. The short form has at most 63
    // characters: 5 for "mail-", 16 hex digits, two dashes and two numbers of up to 20 characters.
    uint64_t h = 1469598103934665603ull;  // FNV-1a: stable across builds and runs
    // Read as unsigned char so that bytes above 127 hash alike whether or not the platform's char
    // is signed.
    for (unsigned char ch : mail.strKey) h = (h ^ ch) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return "mail-" + std::string(hex) + "-" + std::to_string(mail.Expiration) + "-" + std::to_string(index);
}

void MailBoxUI::PushAccept(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (!AcceptTouch() || bIsBusy) return;
    // The index points at no listed mail, so the list is fetched again instead of paying.
    if (nIndex < 0 || nIndex >= static_cast<int>(listMailData.size())) {
        StartCoroutine(CoMailLoad());
        return;
    }
    // Copied because the list may be replaced before the back end answers.
    const Mail mail = listMailData[static_cast<size_t>(nIndex)];
    // The id of place 0 stands for the whole mail, even if that item is not payable; Finish stores
    // the same id.
    if (acceptedKeys_.count(GrantId(mail, 0))) {
        // Paid already; its delete did not go through: only the delete is tried again.
        if (gameObject()->activeInHierarchy()) StartCoroutine(CoMailDeleteAndLoad(mail));
        return;
    }
    // Only what the game can pay is accepted: a mail that pays nothing stays until it expires.
    std::vector<Item> payable;
    // Grows in step with payable: ids[i] belongs to payable[i], which the reply handler relies on.
    std::vector<std::string> ids;
    size_t place = 0;
    for (const MailItem& mi : mail.Items) {
        // Counted for skipped items too, so an id follows the item's place in the mail: if the
        // middle one of three is not payable, the ids end in 0 and 2.
        const size_t index = place++;
        Mail one = mail;
        // MailItems drops unknown items without saying which, so each one is looked up alone to
        // keep its place known.
        one.Items = {mi};
        const std::vector<Item> row = MailItems(one);
        if (row.empty()) continue;
        if (daily::CurrencyOfItem(row[0].nItemID)) {
            payable.push_back(row[0]);
            ids.push_back(GrantId(mail, index));
        } else {
            engine::Log::Warning("mail " + mail.strKey + ": item " + std::to_string(row[0].nItemID) + " is not paid by mail");
        }
    }
    if (payable.empty()) return;
    // Set before the request goes out, so a second tap is refused until Finish has run.
    bIsBusy = true;
    TakeVeil();
    // Each item is paid once under its own id; the mail is deleted only when all are.
    daily::PayAll(
        payable,
        [this, alive = alive_, payable, ids, mail](std::vector<bool> ok) {
            // The flag is shared with the window and outlives it; no member may be touched before
            // this test, as the reply can come after the window is destroyed.
            if (!*alive) return;
            std::vector<Item> paid;
            bool all = true;
            for (size_t i = 0; i < payable.size(); ++i) {
                if (!ok[i]) {
                    all = false;
                    engine::Log::Error("mail " + mail.strKey + ": item " + std::to_string(payable[i].nItemID) +
                                       " was not paid; the mail stays");
                    continue;
                }
                // A grant repeated after an earlier try of this run is not shown twice.
                if (shownGrants_.insert(ids[i]).second) paid.push_back(payable[i]);
            }
            Accepted(mail, paid, all);
        },
        ids);
}

void MailBoxUI::Accepted(const Mail& mail, const std::vector<Item>& paid, bool bAllPaid) {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        Finish(mail, paid, bAllPaid);
        return;
    }
    // A repeated grant is answered as paid without paying: the balances are read back first.
    pm->GetCurrency([this, alive = alive_, mail, paid, bAllPaid](bool) {
        // The callback's bool is not looked at: Finish has to run either way, since it lowers the
        // veil and ends the busy state.
        if (*alive) Finish(mail, paid, bAllPaid);
    });
}

void MailBoxUI::Finish(const Mail& mail, const std::vector<Item>& paid, bool bAllPaid) {
    GiveVeil();
    // Shown even when other items failed, so the player sees what did arrive.
    if (!paid.empty()) {
        if (GameManager* hub = GameManager::instance; hub && hub->missionRewardUI) {
            hub->missionRewardUI->transform()->SetAsLastSibling();
            hub->missionRewardUI->SetData(paid);
        }
    }
    if (!bAllPaid) {
        // The rest stays to be accepted again; what was paid is not paid again.
        bIsBusy = false;
        return;
    }
    // Recorded before the delete is tried: if the mail is listed again, PushAccept goes straight
    // to the delete.
    acceptedKeys_.insert(GrantId(mail, 0));
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(CoMailDeleteAndLoad(mail));  // busy until the list is redrawn
        return;
    }
    // No routine can run on an inactive window, so the delete is sent without waiting; the next
    // Show loads the list afresh.
    if (PlayfabManager* pm = PlayfabManager::instance) pm->DeleteMail(mail.strKey);
    bIsBusy = false;
}

// ---- the window's widgets ----

MailBoxUI* BuildMailBoxUI(engine::Transform* canvas, engine::Transform* mailBoxButton) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "mailBoxUI");
    // Kept inactive while it is built, so that Awake runs only once the rows, buttons and notice
    // dot it reads are in place.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<MailBoxUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1800, 980}, Color(0.13f, 0.15f, 0.21f, 1));
    engine::Transform* b = box->transform();
    auto* title = UI::CreateText(b, "textTitle", {0, 420}, {800, 80}, "", 56, Color(1, 0.85f, 0.35f, 1));
    title->raycastTarget = false;
    LocalizedText::Attach(title, "우편함");
    auto* rows = UI::CreateRect(b, "transformMailContents", {0, 10}, {1700, 720});
    ui->transformMailContents = rows->transform();
    for (int i = 0; i < 5; ++i) {
        // Rows are 144 apart and 132 high, leaving gaps of 12: row 0 sits at y 288, row 2 at 0 and
        // row 4 at -288.
        auto* rowImage = UI::CreateImage(rows->transform(), "mailSlot_" + std::to_string(i),
                                         {0, 288.0f - 144.0f * static_cast<float>(i)}, {1660, 132},
                                         Color(0.22f, 0.27f, 0.38f, 1));
        auto* row = rowImage->gameObject()->AddComponent<MailSlot>();
        engine::Transform* r = rowImage->transform();
        row->textMailTitle = UI::CreateText(r, "textMailTitle", {-560, 22}, {500, 56}, "", 36, engine::Color::White(),
                                            engine::TextAnchor::MiddleLeft);
        row->textMailExpireTime = UI::CreateText(r, "textMailExpireTime", {-560, -34}, {500, 44}, "", 28,
                                                 Color(0.8f, 0.8f, 0.85f, 1), engine::TextAnchor::MiddleLeft);
        for (engine::Text* t : {row->textMailTitle, row->textMailExpireTime}) t->raycastTarget = false;
        auto* items = UI::CreateRect(r, "transformItemContents", {150, 0}, {700, 120});
        row->transformItemContents = items->transform();
        // Five cards of 110 at a step of 120, from x -240 to 240; a mail with more items shows its
        // first five.
        for (int k = 0; k < 5; ++k)
            BuildItemSlot(items->transform(), "itemSlot_" + std::to_string(k), {-240.0f + 120.0f * static_cast<float>(k), 0},
                          110);
        row->buttonAccept = UI::CreateButton(r, "buttonAccept", {690, 0}, {220, 96}, "받기", Color(0.3f, 0.6f, 1, 1));
        LocalizedText::AttachToButton(row->buttonAccept, "받기");
    }
    auto* empty = UI::CreateText(b, "objectEmptyMailText", {0, 10}, {1200, 100}, "", 44, Color(0.8f, 0.8f, 0.85f, 1));
    empty->raycastTarget = false;
    LocalizedText::Attach(empty, "받은 메일이 없습니다.");
    ui->objectEmptyMailText = empty->gameObject();
    ui->objectEmptyMailText->SetActive(false);  // until a load finds no mail
    ui->buttonOk = UI::CreateButton(b, "buttonOk", {0, -420}, {380, 96}, "닫기", Color(0.4f, 0.6f, 0.4f, 1));
    LocalizedText::AttachToButton(ui->buttonOk, "닫기");
    // Without a button there is no dot, and SetNotice then does nothing.
    if (mailBoxButton) {
        auto* dot = widgetstyle::AlertBadge(mailBoxButton, "objectNotice", {80, 50});
        dot->raycastTarget = false;
        ui->objectNotice = dot->gameObject();
    }
    // Wakes the window: Awake collects the rows, connects the buttons and closes it again.
    root->gameObject()->SetActive(true);
    return ui;
}
