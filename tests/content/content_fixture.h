#pragma once
// A new player signed up and at home over the embedded back end, for the content windows: the
// device's back key, and balances read back from the back end.
#include <optional>

#include "backend/account_fixture.h"
// Named again so that the build links what the shared fixture uses.
#include "apps/game/Scenes.h"
#include "server/Operator.h"

#include "data/CoreEnums.h"
#include "engine/core/Input.h"

class ContentScene : public AccountScene {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        Start();
        SignUpAndEnter();
        ASSERT_TRUE(SavesDone());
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
