#pragma once
// A new player at home over the embedded back end, for the pet windows that spend: balances are
// given and read back on the server, the device binding is the server's.
#include <optional>
#include <string>

#include "backend/account_fixture.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "pet_screens_fixture.h"
#include "server/Operator.h"

class PetServerScreens : public PetWindowsOn<AccountScene> {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
        ASSERT_TRUE(SavesDone());
        WaitUntilQuiet();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);  // a duplicate-login notice stops game time
        AccountScene::TearDown();
    }

    // A player waits until the saves are through and the server-wait veil is gone.
    void WaitUntilQuiet() override {
        ASSERT_TRUE(SavesDone());
        ASSERT_TRUE(RunUntil([&] { return hub->ServerLoadingCount() == 0; })) << "the veil stays up";
    }

    // The balance the back end holds (the cached one is left as it was).
    int ServerBalance(CurrencyType t) {
        std::optional<bool> ok;
        const int before = *hub->CachedBalance(t);
        pm->GetCurrency([&](bool r) { ok = r; });
        EXPECT_TRUE(RunUntil([&] { return ok.has_value(); }));
        EXPECT_TRUE(ok.value_or(false)) << "the balances were not read";
        const int now = *hub->CachedBalance(t);
        *hub->CachedBalance(t) = before;
        return now;
    }
    // Brings the server's balance up to `amount` with the game's own grant; the cached balance
    // follows. Balances only go up here: each test starts on a new account.
    void GiveOnServer(CurrencyType t, int amount) {
        const int now = ServerBalance(t);
        ASSERT_LE(now, amount) << "a lower balance needs a new account";
        *hub->CachedBalance(t) = now;
        if (now < amount) {
            std::optional<bool> ok;
            hub->AddCurrency(t, amount - now, [&](bool r) { ok = r; });
            ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
            ASSERT_TRUE(*ok);
        }
        ASSERT_EQ(*hub->CachedBalance(t), amount);
        WaitUntilQuiet();
    }

    std::string TextOf(const std::string& name) const {
        engine::GameObject* g = Find(name);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text " + name + ">";
    }
    // Taps an object inside a given window (pooled windows share their children's names).
    void TapIn(engine::GameObject* window, const std::string& path) {
        engine::Transform* t = window->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        TapAt(t->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    }
    // The device's back key.
    void Back() {
        engine::InputEvent e{};
        e.type = engine::InputEventType::KeyDown;
        e.key = engine::Key::Escape;
        engine::Input::Push(e);
        Frame();
    }
};
