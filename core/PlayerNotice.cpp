/*
 * Holds one teller for the whole program and passes messages for the player to it. When none is
 * installed, or the teller answers false, the text goes to the log as a warning.
 */
#include "data/PlayerNotice.h"

#include <utility>

#include "engine/base/Log.h"

namespace playernotice {

namespace {
Teller& Installed() {
    static Teller teller;
    return teller;
}
}  // namespace

void Install(Teller teller) { Installed() = std::move(teller); }

void Tell(const std::string& text) {
    const Teller& teller = Installed();
    if (teller && teller(text)) return;
    engine::Log::Warning(text);
}

}  // namespace playernotice
