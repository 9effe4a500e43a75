#pragma once
#include <string>
#include <vector>

// The lines of one tutorial step, in order. Each line is a Korean text that is also its key in
// the string table.
struct TutorialScript {
    std::vector<std::string> listTalk;

    // The 22 steps' scripts (index = step, TutorialLevel), 48 lines in all.
    static std::vector<TutorialScript> MakeAll();
};
