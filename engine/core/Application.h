#pragma once

namespace engine {

// Whether the game has the desktop's attention: its window holds the input focus, and it is not
// paused (minimised or hidden, or sent to the background by the system). The window driver
// reports changes; tests report them the same way. A report takes effect at the start of the next
// frame, before the updates: then, if the state really changed, every enabled component of an
// active object hears Component::OnApplicationFocus or OnApplicationPause, in hierarchy order.
// Reports that change nothing (a window restored from maximised) are not delivered.
class Application {
public:
    static bool isFocused();
    static bool isPaused();

    // Main thread only.
    static void ReportFocus(bool focused);
    static void ReportPause(bool paused);

    // Back to focused and not paused, without telling anyone (tests).
    static void Reset();
};

}  // namespace engine
