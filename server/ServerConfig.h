#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/HttpServer.h"
#include "server/Service.h"

namespace server {

// Reads the "ServerLimits" object of game-server's configuration into the service's limits and
// the HTTP server's options. Every key is optional (the default stays); an unknown key, a wrong
// type or a value out of range throws std::runtime_error naming the key, so that a typing error
// never passes silently. Keys: see ServerLimitKeys().
void ApplyServerLimits(const nlohmann::json& object, Limits& limits, HttpServerOptions& http);

// Reads the "StatisticAggregation" object of the configuration: statistic name -> "Max", "Last"
// or "Sum". Null gives an empty map; anything else malformed throws std::runtime_error naming it.
std::map<std::string, StatisticAggregation> ReadStatisticAggregation(const nlohmann::json& object);

// The keys ApplyServerLimits understands, in the order the README lists them.
std::vector<std::string> ServerLimitKeys();

}  // namespace server
