#pragma once

// The answer of one use of a pop-up window. The window is pooled and may be taken again by the
// next request as soon as it closes, so a caller keeps this record, not the window: it stays
// with the use it was made for.
struct PopUpResult {
    bool bIsActivated = true;     // until this use of the window closes
    bool bYesOrNoResult = false;  // true only when closed with Yes
    bool GetResult() const { return bYesOrNoResult; }
};
