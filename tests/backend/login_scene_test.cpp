// The login scene over the embedded back end: sign-up, login, the automatic login of the next
// start with every member of the record restored, and the messages of each refusal.
#include "account_fixture.h"
#include "battle/Player.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/Inventory.h"
#include "data/RuneDatabase.h"
#include "data/RuneInventory.h"

namespace {

// The game is started twice over one scratch directory and one back end: the first run fills the
// record, the second must load it again. The record is written out as JSON before the save and
// after the load, so members without a check of their own are compared too.
TEST_F(AccountScene, ANewPlayerSignsUpAndTheNextStartLogsInWithEverythingKept) {
    Start();
    EXPECT_TRUE(Shown("loginUI"));
    EXPECT_FALSE(Shown("objectSignIn"));
    SignUpAndEnter();
    // A new account: the starting energy, once, shown as soon as the back end confirmed it.
    EXPECT_EQ(hub->nCurEnergy, 50);
    EXPECT_EQ(hub->textCurEnergy->text(), "50 / 50");
    EXPECT_EQ(hub->strUserName, kNickname);
    EXPECT_EQ(hub->strDeviceId, "deviceA");
    EXPECT_TRUE(hub->bIsLogin);
    // These two entries are what a later start goes by; the tests below write them by hand to make
    // a start log in by itself.
    EXPECT_EQ(engine::ProtectedStorage::Instance().GetInt("AutoLogIn"), 1);
    EXPECT_EQ(engine::ProtectedStorage::Instance().GetString("LoginType"), "Tolvane");

    // Progress of every kind, saved.
    hub->nPlayerLevel = 7;
    hub->bIsOpenSkill[3] = hub->bIsOpenSkill[4] = true;  // what level 7 opens
    hub->nCurPlayerExp = 33;
    hub->nPlayerMaxStage = 12;
    hub->nTutorialTalkIndex = 22;
    hub->petDataInfoList[5].bIsOpenPet = true;
    hub->petDataInfoList[5].nLevel = 9;
    hub->petDataInfoList[5].fStrGrowthRate = 1.25f;
    hub->nSelectSummonPetListIndex = {2, 5, -1, -1, -1};
    hub->bIsClearMission[1] = true;
    hub->nWeeklyPurchaseRestrictions[3] = 2;
    hub->timeLastIdleRewardTime = engine::DateTime(2026, 12, 31, 8, 0, 0);
    ASSERT_TRUE(hub->AddEquipItem(10003, ItemRating::Legend, 1));
    // The id is read from the rune database, not written out, so the test does not depend on the
    // ids in use; the database needs at least four runes.
    const int runeId = RuneDatabase::Get().runeList[3].nRuneId;
    ASSERT_TRUE(hub->runeinventory->AddRune(runeId));
    hub->player->nEquipItemId[1] = 20001;
    hub->player->nPlayerShieldLevel = 4;
    bool granted = false;
    // The grant is answered later through the callback, so the gold is read only after the wait. A
    // refused grant leaves the flag false and the assertion fails.
    hub->AddCurrency(CurrencyType::Gold, 300, [&](bool ok) { granted = ok; });
    ASSERT_TRUE(RunUntil([&] { return granted; }));
    EXPECT_EQ(hub->nCurGold, 300);
    pm->GetData();
    const std::string before = pm->userData->ToJson();
    // The count is taken before UpdateData, so confirmations of earlier saves do not end the wait.
    // Pending must be false as well, or an older save's confirmation could end it while the newest
    // snapshot still waits.
    const int saves = pm->SavesConfirmed();
    hub->UpdateData();
    ASSERT_TRUE(RunUntil([&] { return pm->SavesConfirmed() > saves && !pm->Pump().Pending(); }));
    // With no unsent record left on the device, the values found after the restart cannot have
    // come from that file.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "unsent-record.json"));

    // The game again on this device: no buttons pressed. The record as it was loaded, before the
    // new login's daily check stamps its own date.
    Start();
    ASSERT_TRUE(RunUntil([&] { return hub->bIsFinishInit; }));
    // GetData comes before ToJson here just as it did before the save, so both texts are made in
    // the same way.
    pm->GetData();
    const std::string loaded = pm->userData->ToJson();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_TRUE(PopUps().empty()) << "an automatic login says nothing: " << LastPopUp();
    EXPECT_EQ(hub->nPlayerLevel, 7);
    EXPECT_EQ(hub->nCurPlayerExp, 33);
    EXPECT_EQ(hub->nPlayerMaxStage, 12);
    EXPECT_TRUE(hub->petDataInfoList[5].bIsOpenPet);
    // 1.25 has an exact binary form, so plain equality holds after the trip through JSON.
    EXPECT_EQ(hub->petDataInfoList[5].fStrGrowthRate, 1.25f);
    EXPECT_EQ(hub->nSelectSummonPetListIndex, (std::vector<int>{2, 5, -1, -1, -1}));
    ASSERT_EQ(hub->inventory->itemList.size(), 1u);
    EXPECT_EQ(hub->inventory->itemList[0].nItemID, 10003);
    EXPECT_EQ(hub->inventory->itemList[0].eItemRating, ItemRating::Legend);
    EXPECT_EQ(hub->player->nEquipItemId[1], 20001);
    EXPECT_EQ(hub->player->nPlayerShieldLevel, 4);
    ASSERT_EQ(hub->runeinventory->runeList.size(), 1u);
    EXPECT_EQ(hub->runeinventory->runeList[0].nRuneId, runeId);
    EXPECT_EQ(hub->nCurGold, 300);
    EXPECT_EQ(hub->nCurEnergy, 50) << "the starting energy is granted once per account";
    EXPECT_EQ(hub->strUserName, kNickname);
    // Every member as it was saved (the device's own fields are the login's, and equal here).
    const auto a = nlohmann::json::parse(before), b = nlohmann::json::parse(loaded);
    // Compared key by key, so that a failure names the member. A key found only in the loaded
    // record is not looked at.
    for (auto it = a.begin(); it != a.end(); ++it) EXPECT_EQ(b[it.key()], *it) << it.key();
}

// Each case acts through the login windows and must end in a message of its own, with no account
// made by any of them.
TEST_F(AccountScene, InputIsCheckedBeforeAnythingIsSent) {
    Start();
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    // The lengths lie just outside the limits named in the messages: 5 and 101 against 6 to 100
    // for the password, 2 and 11 against 3 to 10 for the nickname. The lambdas run later, in the
    // loop, each from a screen with its windows closed.
    const Case cases[] = {
        {"login without e-mail", [this] { LogIn("", kPassword); }, "이메일을 입력해주세요."},
        {"login password of 5", [this] { LogIn(kEmail, "12345"); }, "비밀번호는 6~100글자 이내입니다."},
        {"login password of 101", [this] { LogIn(kEmail, std::string(101, 'p')); },
         "비밀번호는 6~100글자 이내입니다."},
        {"sign-up without e-mail", [this] { SignUp("", kPassword); },
         "이메일을 입력해주세요.ex) player@example.com"},
        {"sign-up password of 5", [this] { SignUp(kEmail, "12345"); }, "비밀번호는 6~100글자 이내입니다."},
        {"nickname of 2", [this] { SignUp(kEmail, kPassword, "ab"); },
         "닉네임은 3~10자 이내여야 합니다.ex)닉네임123"},
        {"nickname of 11", [this] { SignUp(kEmail, kPassword, "abcdefghijk"); },
         "닉네임은 3~10자 이내여야 합니다.ex)닉네임123"},
        {"banned word", [this] { SignUp(kEmail, kPassword, "나는운영자"); },
         "입력이 불가능한 단어가 포함되어 있습니다."},
        {"low line", [this] { SignUp(kEmail, kPassword, "my_name"); },
         "입력이 불가능한 단어가 포함되어 있습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // A fixed two frames instead of a RunUntil wait: a message that takes longer fails the
        // case.
        Frame(2);
        EXPECT_EQ(LastPopUp(), En(c.message));
        // The message must be closed, or the next case could read this one's text. All three
        // windows are hidden because the cases stop at different ones.
        CloseAllPopUps();
        login->HideSigninWindow();
        login->HideNickNameWindow();
        login->HideTolvaneLogin();
    }
    // Asked before the last sign-up, whose input gets past the password window and so must not
    // count here.
    EXPECT_TRUE(Op().Players().empty()) << "nothing reached the back end";
    // A password of 101 passes the sign-up window (it checks no upper bound).
    SignUp(kEmail, std::string(101, 'p'), "abc");
    EXPECT_FALSE(Shown("objectSignIn"));
}

// A fault on the registration route makes the back end answer with the code of the case, so each
// refusal is met without building up the state that would cause it.
TEST_F(AccountScene, EachSignUpRefusalShowsItsMessage) {
    Start();
    struct Case {
        int code;
        const char* message;  // key; empty: the generic text with the code
        // Whether the login scene must hold another account id after the refusal.
        bool newAccountId;
    };
    // 1009 and 1123 show the same text, yet only 1009 changes the account id, so the message alone
    // does not tell how a code is handled.
    const Case cases[] = {
        {1000, "이미 사용중이거나, 입력 값이 잘못되었습니다.", true},
        {1001, "계정 아이디가 이메일 형식이 아닙니다.", false},
        {1006, "이미 가입된 계정입니다.", false},
        {1009, "요청량이 많아 지연되고 있습니다.잠시 후 시도해 주세요.", true},
        {1058, "이미 사용중인 닉네임 입니다. 다른 닉네임을 설정해주세요.", false},
        {1123, "요청량이 많아 지연되고 있습니다.잠시 후 시도해 주세요.", false},
        {1142, "이메일 혹은 비밀번호 오류입니다.", false},
        {1234, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Op().AddFault({"/Client/RegisterPlayFabUser", c.code, 0, false, 1});
        SignUp();
        // Read after the sign-up and before its refusal is awaited, so a different id afterwards
        // is the work of the refusal.
        const std::string accountId = login->AccountId();
        ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
        const std::string expected =
            *c.message ? En(c.message) : En("회원가입 실패 ErrorCode :") + std::to_string(c.code);
        EXPECT_EQ(LastPopUp(), expected);
        EXPECT_EQ(login->AccountId() != accountId, c.newAccountId);
        // The windows stay for the player to correct and confirm again.
        EXPECT_TRUE(Shown("objectNickName"));
        CloseAllPopUps();
        // The window was left open on purpose by the refusal; the next sign-up has to begin from
        // the plain login screen.
        login->HideNickNameWindow();
    }
    EXPECT_TRUE(Op().Players().empty());
}

// Two failures that need no injected fault: a wrong password for an account that exists, then a
// remembered account that was never made.
TEST_F(AccountScene, LoginFailuresAndTheAutomaticLoginOfAGoneAccount) {
    Start();
    SignUp();
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    // The sign-up's own message has to go first, because the next wait ends as soon as any message
    // is up.
    CloseAllPopUps();
    LogIn(kEmail, "wrongpass");
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    std::string failed = En("로그인에 실패했습니다. 아이디와 비밀번호를 확인해 주세요. 계속 실패하면 스크린샷과 함께 {0} 로 문의해 주세요. ErrorCode : ");
    // The placeholder is filled in after translation, since its place in the sentence can differ
    // between languages.
    failed.replace(failed.find("{0}"), 3, engine::Config::GetString("SupportEmail"));
    EXPECT_EQ(LastPopUp(), failed + "1142");
    CloseAllPopUps();
    EXPECT_FALSE(hub->bIsLogin);

    // A remembered account that the back end no longer knows: the veil comes down, the buttons
    // are there, and the next start asks again.
    engine::ProtectedStorage::Instance().SetInt("AutoLogIn", 1);
    engine::ProtectedStorage::Instance().SetString("LoginType", "Tolvane");
    engine::ProtectedStorage::Instance().SetString("ID", "gone@example.com");
    engine::ProtectedStorage::Instance().SetString("PW", kPassword);
    Start();
    // The veil is counted. The automatic login raises the count to 1 before any answer is in, and
    // the failure must bring it back to 0, or the veil would go on covering the buttons.
    EXPECT_EQ(hub->ServerLoadingCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    EXPECT_EQ(hub->ServerLoadingCount(), 0);
    EXPECT_FALSE(Shown("objectServerLoading"));
    EXPECT_EQ(engine::ProtectedStorage::Instance().GetInt("AutoLogIn"), 0);
    EXPECT_TRUE(Shown("buttonTolvaneLogin"));
}

// The same button is tapped twice: the first tap finds no account and leads to a sign-up, the
// second logs in to the account just made. A third start then logs in with no tap.
TEST_F(AccountScene, PlatformSignInBecomesASignUpThenLogsInAndIsRemembered) {
    Start();
    Cool();
    Tap("buttonGoogleLogin");
    // No back-end account yet for this platform user: the nickname window.
    ASSERT_TRUE(RunUntil([&] { return Shown("objectNickName"); }));
    EXPECT_EQ(login->AccountId().size(), 19u);
    // Four characters, within the 3 to 10 that the nickname window accepts.
    Type("inputNickName", "구글용사");
    Cool();
    Tap("buttonSetNickName");
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    EXPECT_EQ(LastPopUp(), En("회원가입에 성공했습니다!구글 로그인을 눌러 로그인하세요!"));
    ASSERT_EQ(Op().Players().size(), 1u);
    const std::string uid = engine::PlatformSignIn::GetUserId();
    // The account must carry the e-mail derived from the platform's user id, as the player never
    // types one.
    EXPECT_EQ(Op().Players()[0].email, engine::PlatformSignIn::AccountEmail(uid));
    CloseAllPopUps();
    Cool();
    Tap("buttonGoogleLogin");
    ASSERT_TRUE(RunUntil([&] { return AtHome(); })) << LastPopUp();
    EXPECT_EQ(hub->strUserName, "구글용사");
    // Remembered: the next start logs in without asking the platform.
    engine::PlatformSignIn::SetFailing(true);
    Start();
    // The platform is set to fail by now, so reaching home shows that the stored login was enough.
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(engine::ProtectedStorage::Instance().GetString("LoginType"), "GPGS");
}

}  // namespace

namespace {

TEST_F(AccountScene, AnAutomaticLoginThatFailsQuietlyStillBringsTheLoginButtonsBack) {
    Start();
    SignUpAndEnter();
    // A remembered platform account whose login fails with a passing error.
    engine::ProtectedStorage::Instance().SetString("LoginType", "GPGS");
    Op().AddFault({"/Client/LoginWithEmailAddress", 1123, 0, false, 1});
    Start();
    EXPECT_EQ(hub->ServerLoadingCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    EXPECT_EQ(hub->ServerLoadingCount(), 0);
    EXPECT_FALSE(Shown("objectServerLoading"));
    // Only the code is looked for, so the wording of the message is free to change.
    EXPECT_NE(LastPopUp().find("1123"), std::string::npos) << LastPopUp();
    CloseAllPopUps();
    EXPECT_TRUE(Shown("buttonTolvaneLogin"));
}

TEST_F(AccountScene, OneLoadAndStartHoweverOftenItIsAskedFor) {
    Start();
    SignUpAndEnter();
    Start();
    // The extra calls have to fall inside the first run; made earlier, they would not test a start
    // that is already under way.
    ASSERT_TRUE(RunUntil([&] { return login->IsStartRunning(); }));
    // A second profile reply or a double tap asks again while the first runs.
    login->StartGame();
    login->StartGame();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    // Half a second more lets a late second load or message show before the checks. A start that
    // granted the energy again would move it off 50.
    Settle(0.5);
    EXPECT_EQ(hub->nCurEnergy, 50);
    EXPECT_TRUE(PopUps().empty()) << LastPopUp();
}

// The reconnect flags outlive an attempt, so each new one must clear them before it is answered.
// Two successes are followed by a failure, to catch a flag left over from the attempt before.
TEST_F(AccountScene, EveryRepeatedLoginIsJudgedOnItsOwnAnswer) {
    Start();
    SignUpAndEnter();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pm->ResetLoginData();
        hub->ReConnect();
        // In the second round this flag is still true from the first. If ReConnect did not clear
        // it, the wait below would end at once on the old answer.
        EXPECT_FALSE(login->bIsFinishTryReconnect) << "a new attempt starts unanswered";
        ASSERT_TRUE(RunUntil([&] { return login->bIsFinishTryReconnect; }));
        EXPECT_TRUE(login->bIsSuccessLogin);
        EXPECT_TRUE(pm->CheckClientLogin());
    }
    // A failing attempt after a successful one is seen as failing.
    Op().AddFault({"/Client/LoginWithEmailAddress", 1123, 0, false, 1});
    pm->ResetLoginData();
    hub->ReConnect();
    ASSERT_TRUE(RunUntil([&] { return login->bIsFinishTryReconnect; }));
    // The last round left this true, so false can only come from the failed attempt.
    EXPECT_FALSE(login->bIsSuccessLogin);
}

TEST_F(AccountScene, LoggingOutEndsTheAutomaticLogin) {
    Start();
    SignUpAndEnter();
    hub->Logout();
    Frame();
    CloseAllPopUps();
    // Logging out ends the game, and does so once; the Start below is therefore the next start on
    // the same device.
    EXPECT_EQ(quits, 1);
    Start();
    // There is no event to wait for when nothing should happen, so half a second is given for an
    // unwanted login to show itself.
    Settle(0.5);
    EXPECT_FALSE(hub->bIsLogin);
    EXPECT_TRUE(Shown("buttonTolvaneLogin"));
    EXPECT_EQ(hub->ServerLoadingCount(), 0);
}

// Each window of the login screen is opaque and modal: nothing under it can be pressed (a second
// window cannot open over it), and its hints come from the string table in the game's language.
TEST_F(AccountScene, LoginWindowsAreModalAndTheirHintsSpeakTheGamesLanguage) {
    Start();
    const char* windows[] = {"objectTolvaneLogin", "objectSignIn", "objectNickName"};
    struct Case {
        const char* window;
        std::function<void()> open;
    };
    // The nickname window is opened by its method, without the sign-up or platform answer that
    // leads to it in the other tests.
    const Case cases[] = {
        {"objectTolvaneLogin", [this] { Tap("buttonTolvaneLogin"); }},
        {"objectSignIn", [this] { Tap("buttonTolvaneSignIn"); }},
        {"objectNickName", [this] { login->ShowNickNameWindow(); Frame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Cool();
        c.open();
        engine::GameObject* window = Find(c.window);
        ASSERT_NE(window, nullptr) << "not opened";
        auto* panel = window->transform()->Find("imagePanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->gameObject()->GetComponent<engine::Image>()->color.a, 1.0f) << "the panel is opaque";
        for (const char* button : {"buttonGoogleLogin", "buttonTolvaneLogin", "buttonTolvaneSignIn"}) {
            engine::GameObject* under = Find(button);
            ASSERT_NE(under, nullptr) << button;
            // The point is the centre of a button that lies under the window. The ray cast there
            // tells what a tap would reach, and the tap that follows tries it for real.
            const engine::Vector2 centre = under->GetComponent<engine::RectTransform>()->CanvasRect().Center();
            const auto hits = engine::EventSystem::Current().RaycastAll(centre);
            // The checks below read the first hit, so an empty list has to end the test here.
            ASSERT_FALSE(hits.empty()) << button;
            EXPECT_TRUE(hits[0].gameObject->transform()->IsChildOf(window->transform()))
                << button << " is reachable: the top-most object there is " << hits[0].gameObject->name;
            Cool();
            TapAt(centre);  // may press the window's own button there: its message is closed
            CloseAllPopUps();
            for (const char* other : windows)
                if (std::string(other) != c.window) {
                    EXPECT_FALSE(Shown(other)) << button << " opened " << other;
                }
        }
        // The taps must not have closed the window either; otherwise the later buttons would have
        // been tried with nothing over them.
        EXPECT_TRUE(Shown(c.window));
        // All three are hidden whichever was opened, so that the next case finds its button free.
        login->HideTolvaneLogin();
        login->HideSigninWindow();
        login->HideNickNameWindow();
        Frame();
    }

    struct Hint {
        const char* field;
        const char* key;
    };
    const Hint hints[] = {{"inputLoginId", "이메일"},       {"inputLoginPassword", "비밀번호"},
                          {"inputSigninId", "이메일"},      {"inputSigninPassword", "비밀번호"},
                          {"inputNickName", "닉네임"}};
    // The keys are Korean text, so only other languages can tell a translated hint from a bare
    // key. The scene is not started again between the two, which also catches a hint that keeps
    // its first language.
    for (engine::Locale locale : {engine::Locale::English, engine::Locale::Japanese}) {
        engine::LocaleTable::Instance().SetLocale(locale);
        // All three can be open together here because the hints are only read and nothing is
        // tapped.
        login->ShowTolvaneLogin();
        login->ShowSigninWindow();
        login->ShowNickNameWindow();
        Frame();
        for (const Hint& h : hints) {
            engine::GameObject* field = Find(h.field);
            ASSERT_NE(field, nullptr) << h.field;
            auto* hint = dynamic_cast<engine::Text*>(field->GetComponent<engine::InputField>()->placeholder);
            ASSERT_NE(hint, nullptr) << h.field;
            EXPECT_EQ(hint->text(), engine::LocaleTable::Instance().Get(h.key, locale)) << h.field;
            // Needed beside the check above, which would also pass if the table itself answered
            // with the key.
            EXPECT_NE(hint->text(), h.key) << h.field << " shows the Korean key";
        }
        login->HideTolvaneLogin();
        login->HideSigninWindow();
        login->HideNickNameWindow();
    }
}

}  // namespace
