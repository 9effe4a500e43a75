// The mailbox over the embedded back end: rows, expiry labels, accepting pays once and deletes
// the mail by its own key, the notice dot on the home screen's button.
#include "shop_scene_fixture.h"

#include "content/MailBoxUI.h"
#include "equipment/ItemSlot.h"

namespace {

class Mailbox : public ShopScene {
protected:
    static std::string MailText(const std::string& title, int64_t expiration, const std::string& items) {
        return R"({"Title":")" + title + R"(","Body":"-","Expiration":)" + std::to_string(expiration) +
               R"(,"Items":[)" + items + "]}";
    }
    static std::string ItemText(const std::string& id, int amount) {
        return R"({"ItemId":")" + id + R"(","Amount":)" + std::to_string(amount) + "}";
    }
    int64_t Tomorrow() const { return clock->NowMs() + 86400000; }
    void Open() {
        Cool();
        Tap("buttonMailBox");
        ASSERT_TRUE(Shown("mailBoxUI"));
        ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy; }));
    }
    MailBoxUI* ui() const { return hub->mailBoxUI; }
    // The reward pop-up (if any) and the mailbox closed by their own buttons.
    void Close() {
        if (hub->missionRewardUI->bIsActive) hub->missionRewardUI->Hide();
        Cool();
        TapAt(ui()->buttonOk->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center());
        ASSERT_FALSE(Shown("mailBoxUI"));
    }
    int ShownRows() const {
        int n = 0;
        for (MailSlot* row : ui()->mailSlots) n += row->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    int ShownItems(int row) const {
        int n = 0;
        for (ItemSlot* s : ui()->mailSlots[static_cast<size_t>(row)]->itemSlots) n += s->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // The mailbox opened on its one mail, accepted while the back end refuses the first grant.
    void AcceptTheOnlyMailWithItsFirstGrantRefused() {
        Open();
        ASSERT_EQ(ShownRows(), 1);
        Op().AddFault({"/Inventory/AddInventoryItems", 1000, 0, false, 1});
        Cool();
        ui()->PushAccept(0);
        ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy; }));
        Settle(0.5);
    }
    std::string RowTitle(int row) const { return ui()->mailSlots[static_cast<size_t>(row)]->textMailTitle->text(); }
};

TEST_F(Mailbox, WithoutMailOnlyTheEmptyTextShows) {
    Open();
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_TRUE(Shown("objectEmptyMailText"));
    EXPECT_FALSE(ui()->objectNotice->activeSelf());
    Back();
    EXPECT_FALSE(Shown("mailBoxUI"));
}

TEST(MailExpiry, TheLabelShowsDaysAndHoursThenHoursThenMinutes) {
    const engine::Locale saved = engine::LocaleTable::Instance().GetLocale();
    engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
    const engine::DateTime now = engine::DateTime::FromUnixMilliseconds(1767225600000);
    constexpr int64_t kMinute = 60000, kHour = 60 * kMinute, kDay = 24 * kHour;
    struct Case {
        int64_t span;
        const char* label;
    };
    const Case cases[] = {
        {2 * kDay + 5 * kHour, "Expires in : 2 days 5 h"},
        {kDay, "Expires in : 1 days 0 h"},
        {5 * kHour + 59 * kMinute, "Expires in : 5 h"},
        {40 * kMinute + 30000, "Expires in : 40 m"},
        {0, "Expires in : 0 m"},
        {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailSlot::ExpireText(now.ToUnixMilliseconds() + c.span, now), c.label) << c.span;
    engine::LocaleTable::Instance().SetLocale(saved);
}

TEST_F(Mailbox, AcceptingPaysEachItemOnceAndDeletesOnlyThatMail) {
    Op().SendMail(kEmail, "Mail_first", MailText("First", Tomorrow(),
                  ItemText("90000", 500) + "," + ItemText("90001", 30) + "," + ItemText("99999", 7)));
    Op().SendMail(kEmail, "Mail_second", MailText("Second", Tomorrow(), ItemText("99991", 4)));
    hub->UpdateData();  // a save reads the mails: the dot shows that mail waits
    ASSERT_TRUE(RunUntil([&] { return ui()->objectNotice->activeSelf(); }));
    Open();
    ASSERT_EQ(ShownRows(), 2);
    EXPECT_FALSE(Shown("objectEmptyMailText"));
    EXPECT_EQ(RowTitle(0), "First");
    EXPECT_EQ(ShownItems(0), 3);
    EXPECT_EQ(ShownItems(1), 1);
    // Two accepts of the same row before the back end answers pay once (the touch guard left by
    // the opening tap has run out, so the first accept is under way when the second comes).
    Cool();
    ui()->PushAccept(0);
    ASSERT_TRUE(ui()->bIsBusy) << "the first accept did not start";
    hub->fTouchCoolDown = 0;
    ui()->PushAccept(0);
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->bIsActive; }));
    // Shown is what was paid: the account experience is not paid by mail, so it is not shown.
    EXPECT_EQ(RewardCounts(), (std::vector<int>{500, 30}));
    ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy; }));
    EXPECT_EQ(hub->ServerLoadingCount(), 0);
    ASSERT_EQ(ShownRows(), 1);
    EXPECT_EQ(RowTitle(0), "Second");
    EXPECT_EQ(ShownItems(0), 1);
    auto left = Op().Mails(kEmail);
    EXPECT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.count("Mail_second"));
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 500);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 30);
    EXPECT_EQ(hub->nCurGold, 500);
    // A press on a row whose mail has gone reloads instead.
    Tap("buttonOk");
    Cool();
    ui()->PushAccept(1);
    ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy; }));
    EXPECT_EQ(ServerBalance(CurrencyType::SkillUpgradeStone), 0);
    // The last mail taken: the empty text, the dot off.
    Cool();
    ui()->PushAccept(0);
    ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy && Op().Mails(kEmail).empty(); }));
    ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy; }));
    EXPECT_EQ(ServerBalance(CurrencyType::SkillUpgradeStone), 4);
    EXPECT_TRUE(Shown("objectEmptyMailText"));
    EXPECT_FALSE(ui()->objectNotice->activeSelf());
}

TEST_F(Mailbox, AMailWhoseGrantIsRefusedStaysToBeAcceptedAgain) {
    Op().SendMail(kEmail, "Mail_gift", MailText("Gift", Tomorrow(), ItemText("90000", 300)));
    AcceptTheOnlyMailWithItsFirstGrantRefused();
    if (HasFatalFailure()) return;
    EXPECT_EQ(hub->ServerLoadingCount(), 0);
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    EXPECT_TRUE(Op().Mails(kEmail).count("Mail_gift"));
    Cool();
    ui()->PushAccept(0);
    ASSERT_TRUE(RunUntil([&] { return Op().Mails(kEmail).empty() && !ui()->bIsBusy; }));
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 300);
}

TEST_F(Mailbox, AMailListedAgainAfterItsDeleteFailedPaysOnceAlsoAfterARestart) {
    struct Case {
        const char* what;
        server::FaultSpec fault;
    };
    const Case cases[] = {
        {"delete refused", {"/Client/UpdateUserData", 1000, 0, false, 1}},
        {"read before the delete fails", {"/Client/GetUserData", 1000, 0, false, 1}},
    };
    int gold = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Op().SendMail(kEmail, "Mail_gift", MailText("Gift", Tomorrow(), ItemText("90000", 500)));
        Open();
        ASSERT_EQ(ShownRows(), 1);
        Op().AddFault(c.fault);
        Cool();
        ui()->PushAccept(0);
        ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy && ShownRows() == 1; }));
        gold += 500;
        EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold);
        ASSERT_TRUE(Op().Mails(kEmail).count("Mail_gift")) << "the delete went through";
        // Accepted again in this run: only the delete is left.
        Close();
        Open();
        Cool();
        ui()->PushAccept(0);
        ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy && Op().Mails(kEmail).empty(); }));
        EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold);
        Close();

        // The same mail listed again at the next start: paid once all the same.
        Op().SendMail(kEmail, "Mail_gift", MailText("Gift", Tomorrow(), ItemText("90000", 500)));
        Open();
        Op().AddFault(c.fault);
        Cool();
        ui()->PushAccept(0);
        ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy && ShownRows() == 1; }));
        gold += 500;
        ASSERT_TRUE(Op().Mails(kEmail).count("Mail_gift"));
        Close();
        Start();
        ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
        CloseAllPopUps();
        ASSERT_TRUE(SavesDone());
        Open();
        ASSERT_EQ(ShownRows(), 1);
        Cool();
        ui()->PushAccept(0);
        ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy && Op().Mails(kEmail).empty(); }));
        EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold);
        EXPECT_EQ(hub->nCurGold, gold) << "the screen shows what the back end holds";
        Close();
    }
}

TEST_F(Mailbox, AMailPaidInPartStaysAndPaysOnlyTheRestWhenAcceptedAgain) {
    Op().SendMail(kEmail, "Mail_pack", MailText("Pack", Tomorrow(), ItemText("90000", 500) + "," + ItemText("90001", 30)));
    AcceptTheOnlyMailWithItsFirstGrantRefused();
    if (HasFatalFailure()) return;
    const int gold = ServerBalance(CurrencyType::Gold), point = ServerBalance(CurrencyType::Point);
    EXPECT_EQ(gold + point, 500 + 30 - (gold ? 30 : 500)) << "one of the two was refused";
    EXPECT_EQ(RewardCounts(), (std::vector<int>{gold ? 500 : 30})) << "the paid one is shown";
    ASSERT_TRUE(Op().Mails(kEmail).count("Mail_pack")) << "the refused item was not paid: the mail stays";
    EXPECT_EQ(ShownRows(), 1);
    hub->missionRewardUI->Hide();
    Cool();
    ui()->PushAccept(0);
    ASSERT_TRUE(RunUntil([&] { return !ui()->bIsBusy && Op().Mails(kEmail).empty(); }));
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), 500);
    EXPECT_EQ(ServerBalance(CurrencyType::Point), 30);
    EXPECT_EQ(hub->nCurGold, 500);
    EXPECT_EQ(hub->nCurPoint, 30);
}

TEST_F(Mailbox, AMailThatPaysNothingStaysAndAnExpiredOneGoes) {
    Op().SendMail(kEmail, "Mail_odd", MailText("Odd", Tomorrow(), ItemText("12345", 5) + "," + ItemText("99999", 9)));
    Op().SendMail(kEmail, "Mail_old", MailText("Old", clock->NowMs() - 60000, ItemText("90000", 1)));
    // The server time is read with the mails; the next read sees the old mail expired.
    Open();
    Back();
    Open();
    ASSERT_EQ(ShownRows(), 1);
    EXPECT_EQ(RowTitle(0), "Odd");
    EXPECT_EQ(ShownItems(0), 1);  // an id the item table lacks is not shown
    Cool();
    ui()->PushAccept(0);
    Settle();
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    ASSERT_TRUE(RunUntil([&] { return Op().Mails(kEmail).size() == 1; }));
    EXPECT_TRUE(Op().Mails(kEmail).count("Mail_odd"));
    EXPECT_EQ(ShownRows(), 1);
}

}  // namespace
