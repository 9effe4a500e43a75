#pragma once
#include <nlohmann/json.hpp>

#include "server/HttpServer.h"
#include "server/Service.h"

namespace server {

// Reads the "ServerLimits" object of game-server's configuration into the service's limits and
// the HTTP server's options. Every key is optional (the default stays); an unknown key, a wrong
// type or a value out of range throws std::runtime_error naming the key, so that a typing error
// never passes silently. Keys: see ServerLimitKeys().
void ApplyServerLimits(const nlohmann::json& object, Limits& limits, HttpServerOptions& http);

// The keys ApplyServerLimits understands, in the order the README lists them.
std::vector<std::string> ServerLimitKeys();

}  // namespace server
