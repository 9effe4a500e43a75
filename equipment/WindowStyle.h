#pragma once
#include "engine/core/Math.h"

// The colours the rune and equipment windows share, so that one rating looks the same in every
// window.
namespace windowstyle {

inline const engine::Color kSlotBack{0.1f, 0.1f, 0.12f, 1};
inline const engine::Color kWindowBack{0.14f, 0.16f, 0.22f, 1};
inline const engine::Color kPanelBack{0.2f, 0.22f, 0.3f, 1};
inline const engine::Color kDim{0, 0, 0, 0.7f};
inline const engine::Color kButton{0.3f, 0.6f, 1, 1};
inline const engine::Color kCloseButton{0.55f, 0.3f, 0.3f, 1};
inline const engine::Color kTitle{1, 0.85f, 0.35f, 1};
// Rune frames, Normal to Epic.
inline const engine::Color kRatingFrame[5] = {{0.3f, 0.85f, 0.3f, 1}, {0.3f, 0.8f, 1, 1}, {0.9f, 0.3f, 0.9f, 1},
                                              {1, 0.3f, 0.25f, 1}, {1, 0.6f, 0.1f, 1}};
// Item frames, Normal to Epic (items start with a grey Normal).
inline const engine::Color kItemRatingFrame[5] = {{0.75f, 0.75f, 0.75f, 1}, {0.3f, 0.8f, 1, 1}, {0.9f, 0.3f, 0.9f, 1},
                                                  {1, 0.3f, 0.25f, 1}, {1, 0.6f, 0.1f, 1}};
inline const char* const kRatingName[5] = {"Normal", "Rare", "Unique", "Legend", "Epic"};

}  // namespace windowstyle
