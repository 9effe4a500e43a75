// The operator's mail: read, expired ones removed, one deleted by its own key.
#include "account_fixture.h"

namespace {

class MailBox : public AccountScene {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
        ASSERT_TRUE(SavesDone());
    }
    static std::string MailText(int64_t expiration, int gold) {
        return R"({"Title":"Gift","Body":"For you","Expiration":)" + std::to_string(expiration) +
               R"(,"Items":[{"ItemId":"90000","Amount":)" + std::to_string(gold) + "}]}";
    }
    void ReadMails() {
        pm->GetMails();
        ASSERT_TRUE(RunUntil([&] { return pm->bIsFinishReadMail; }));
    }
};

TEST_F(MailBox, ExpiredMailsGoAndEveryOtherStays) {
    const int64_t now = clock->NowMs();
    pm->timeCurTime = engine::DateTime::FromUnixMilliseconds(now);
    const int64_t nowSecond = pm->timeCurTime.ToUnixMilliseconds();
    Op().SendMail(kEmail, "Mail_old", MailText(nowSecond - 1, 1));
    Op().SendMail(kEmail, "Mail_now", MailText(nowSecond, 2));
    Op().SendMail(kEmail, "Mail_later", MailText(nowSecond + 86400000, 3));
    bool notice = false;
    pm->onMailNotice = [&](bool on) { notice = on; };
    ReadMails();
    std::vector<std::string> keys;
    for (const Mail& m : pm->mailList) keys.push_back(m.strKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"Mail_later", "Mail_now"}));
    EXPECT_TRUE(notice);
    ASSERT_EQ(pm->mailList[0].Items.size(), 1u);
    EXPECT_EQ(pm->mailList[0].Items[0].ItemId, "90000");
    EXPECT_EQ(pm->mailList[0].Items[0].Amount, 3);
    EXPECT_EQ(pm->mailList[0].Title, "Gift");
    ASSERT_TRUE(RunUntil([&] { return Op().Mails(kEmail).size() == 2; }));
}

TEST_F(MailBox, AnAcceptedMailIsDeletedByItsOwnKeyAndNothingElse) {
    const int64_t expiry = clock->NowMs() + 86400000;
    Op().SendMail(kEmail, "Mail_a", MailText(expiry, 5));
    Op().SendMail(kEmail, "Mail_b", MailText(expiry, 6));  // the same expiry moment
    ReadMails();
    ASSERT_EQ(pm->mailList.size(), 2u);
    // Deleting by the expiry digits is refused: they are no mail key.
    pm->DeleteMail(std::to_string(expiry));
    EXPECT_TRUE(pm->bIsFinishReadMail);
    pm->DeleteMail("Mail_a");
    EXPECT_FALSE(pm->bIsFinishReadMail);
    ASSERT_TRUE(RunUntil([&] { return pm->bIsFinishReadMail; }));
    auto left = Op().Mails(kEmail);
    EXPECT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.count("Mail_b"));
    // A second deletion finds nothing and ends at once with the flag set.
    pm->DeleteMail("Mail_a");
    ASSERT_TRUE(RunUntil([&] { return pm->bIsFinishReadMail; }));
    // The record beside the mails is untouched: the next start loads it.
    hub->nPlayerLevel = 8;
    const int saves = pm->SavesConfirmed();
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return pm->SavesConfirmed() > saves; }));
    pm->DeleteMail("Mail_b");
    ASSERT_TRUE(RunUntil([&] { return pm->bIsFinishReadMail; }));
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(hub->nPlayerLevel, 8);
    EXPECT_TRUE(Op().Mails(kEmail).empty());
}

}  // namespace
