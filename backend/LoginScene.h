#pragma once

namespace engine {
class Transform;
}
class Login;

// Builds the login screen under `canvas`: a full-screen object "loginUI" holding the Login
// component, the title, the three entry buttons and the e-mail login, sign-up and nickname
// windows (hidden until asked for). Texts come from the string table.
Login* BuildLoginScene(engine::Transform* canvas);
