#pragma once
#include <memory>
#include <string>

#include "backend/client/BackendClient.h"

namespace game {

// Builds the back-end client the game plays against. The address is `addressOverride` when given
// (the --backend option), else the setting "BackendAddress": empty or "embedded" runs the server
// inside the game on <data folder>/server.db, anything else is a server's base address (HTTP).
// "TitleId", "CurrencyID" and the optional "BackendLatencyMs" come from the configuration. In
// lockstep (engine::MainThreadQueue) the embedded server's clock follows the frame time, from
// 2027-01-01 08:00 UTC or from the optional setting "EmbeddedClockStartMs".
// Null (with the reason in `error`, also logged) when the configuration is unusable.
std::unique_ptr<BackendClient> CreateBackendClient(const std::string& addressOverride = "", std::string* error = nullptr);

}  // namespace game
