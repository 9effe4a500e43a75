#include "apps/game/BackendConnection.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "backend/client/HttpTransport.h"
#include "backend/client/InProcessTransport.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Config.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "server/Clock.h"
#include "server/ServerConfig.h"
#include "server/Service.h"

namespace game {

namespace {

// In lockstep the embedded server keeps the game's time: it moves with the frames (1/60 s each under
// --fast), so that its rate windows, token ages and stamps count the same seconds as the game's save
// pump and timers. It starts at one fixed morning, not at the wall clock: fast frames outrun the
// wall clock, and a long script started in the evening would otherwise meet a new day (attendance,
// daily resets) on some runs only. The setting "EmbeddedClockStartMs" (Unix milliseconds) moves
// the start.
constexpr int64_t kLockstepClockStartMs = 1798790400000;  // 2027-01-01 08:00 UTC
class FrameClock : public server::Clock {
public:
    explicit FrameClock(int64_t startMs) : startMs_(startMs - FrameMs()) {}
    int64_t NowMs() const override { return startMs_ + FrameMs(); }

private:
    static int64_t FrameMs() { return std::llround(engine::MainThreadQueue::FrameTime() * 1000.0); }
    int64_t startMs_;
};

}  // namespace

std::unique_ptr<BackendClient> CreateBackendClient(const std::string& addressOverride, std::string* error) {
    using nlohmann::json;
    auto fail = [&](const std::string& why) -> std::unique_ptr<BackendClient> {
        engine::Log::Error("backend: " + why);
        if (error) *error = why;
        return nullptr;
    };
    BackendClientSettings settings;
    settings.titleId = engine::Config::GetString("TitleId");
    if (settings.titleId.empty()) return fail("the configuration has no \"TitleId\"");
    const std::string address = addressOverride.empty() ? engine::Config::GetString("BackendAddress") : addressOverride;
    if (address.empty() || address == "embedded") {
        server::ServiceOptions options;
        options.databaseFile = engine::Paths::DataDir() / "server.db";
        options.titleId = settings.titleId;
        json ids = engine::Config::Get("CurrencyID");
        if (!ids.is_array() || ids.empty()) return fail("the configuration has no \"CurrencyID\" list");
        for (const auto& id : ids) {
            if (!id.is_string()) return fail("every \"CurrencyID\" entry must be a string");
            options.currencyIds.push_back(id.get<std::string>());
        }
        try {
            options.statisticAggregation = server::ReadStatisticAggregation(engine::Config::Get("StatisticAggregation"));
        } catch (const std::exception& e) {
            return fail(e.what());
        }
        if (engine::MainThreadQueue::Lockstep()) {
            json start = engine::Config::Get("EmbeddedClockStartMs");
            if (!start.is_null() && !(start.is_number_integer() && start.get<int64_t>() > 0))
                return fail("\"EmbeddedClockStartMs\" must be a positive whole number of Unix milliseconds");
            options.clock = std::make_shared<FrameClock>(start.is_null() ? kLockstepClockStartMs : start.get<int64_t>());
        }
        InProcessTransportOptions transportOptions;
        json latency = engine::Config::Get("BackendLatencyMs");
        if (latency.is_number_integer() && latency.get<int>() >= 0) transportOptions.latencyMs = latency.get<int>();
        try {
            auto service = std::make_shared<server::Service>(std::move(options));
            auto transport = std::make_shared<InProcessTransport>(service, transportOptions);
            engine::Log::Info("backend: embedded server on " + (engine::Paths::DataDir() / "server.db").string());
            return std::make_unique<BackendClient>(transport, settings);
        } catch (const std::exception& e) {
            return fail(std::string("the embedded server could not start: ") + e.what());
        }
    }
    engine::Log::Info("backend: server at " + address);
    return std::make_unique<BackendClient>(std::make_shared<HttpTransport>(address), settings);
}

}  // namespace game
