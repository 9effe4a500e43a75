#pragma once
#include <string>
#include <vector>

namespace engine {

// The order of the sorting layers, back to front. Names compare without regard to case
// ("default" is "Default"); a name that is not defined sorts as "Default" (logged once).
class SortingLayers {
public:
    static void Define(const std::vector<std::string>& backToFront);  // "Default" is added if missing
    static const std::vector<std::string>& Names();
    static int IndexOf(const std::string& name);
};

}  // namespace engine
