#pragma once
#include <vector>

#include "engine/core/Object.h"

// A window the device back key can close.
class IBackButtonHandler {
public:
    virtual ~IBackButtonHandler() = default;
    virtual void OnBackPressed() = 0;
};

// The back-key stack: windows register when they are shown and unregister when they are hidden;
// the back key asks the window registered last to close. While the tutorial panel is showing the
// back key does nothing.
//
// A window stays on the stack until it unregisters itself (its Hide does). One that refuses to
// close when asked (it is busy) therefore stays on top, and the next back key asks it again.
class BackButtonManager : public engine::Component {
public:
    static BackButtonManager* Instance() { return _instance; }

    BackButtonManager() = default;
    BackButtonManager(const BackButtonManager&) = delete;
    ~BackButtonManager() override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Pushes ui on top; a window already on the stack keeps its place ("Contain ui" is logged).
    void RegisterUI(IBackButtonHandler* ui);
    // Removes ui wherever it stands; the others keep their order. Unknown windows are ignored.
    void UnregisterUI(IBackButtonHandler* ui);
    // What the back key does when the tutorial panel is not showing: asks the top window to close.
    void PressBack();

    bool Contains(const IBackButtonHandler* ui) const;
    int Count() const { return static_cast<int>(uiStack.size()); }
    IBackButtonHandler* Top() const { return uiStack.empty() ? nullptr : uiStack.back(); }

private:
    static BackButtonManager* _instance;
    static bool TutorialShowing();
    std::vector<IBackButtonHandler*> uiStack;  // bottom first
};
