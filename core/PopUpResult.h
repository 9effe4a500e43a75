#pragma once
#include "engine/core/Routine.h"

// The answer of one use of a pop-up window. The window is pooled and may be taken again by the
// next request as soon as it closes, so a caller keeps this record, not the window: it stays
// with the use it was made for.
struct PopUpResult {
    bool bIsActivated = true;     // until this use of the window closes
    bool bYesOrNoResult = false;  // true only when closed with Yes
    bool GetResult() const { return bYesOrNoResult; }
};

// Waits until this use of the window has closed. Name the wait in the routine's frame before
// awaiting it (`const engine::WaitUntil closed = PopUpClosed(p); co_await closed;`): the wait then
// owns nothing that a suspended expression's temporaries could release twice.
inline engine::WaitUntil PopUpClosed(const PopUpResult* popUp) {
    return engine::WaitUntil([popUp] { return !popUp->bIsActivated; });
}
