// Request throughput of the back end: straight into the handler, and over loopback HTTP. Rates are
// of real (wall-clock) time: the HTTP calls spend most of theirs waiting, not on this thread's processor.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "server/HttpServer.h"
#include "server/Service.h"

namespace {

using nlohmann::json;

// A service with a fresh database and one registered player, whose ticket goes into the headers.
// The benchmarks build it before their timed loop, so opening and registering are not measured.
struct Bed {
    std::filesystem::path dir;
    std::unique_ptr<server::Service> service;
    std::string ticket;

    explicit Bed(bool durable) {
        // The path depends on the process id alone, so two of these alive at once would share a
        // folder, and the second would delete the first one's database.
        dir = std::filesystem::temp_directory_path() / ("bench-server-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        server::ServiceOptions o;
        o.databaseFile = dir / "server.db";
        o.titleId = "BENCH";
        o.currencyIds = {"gold"};
        o.passwordCost = server::PasswordCost::Minimum();
        o.durableWrites = durable;
        o.limits.keyWritesPerWindow = 1 << 30;
        service = std::make_unique<server::Service>(o);
        json reg{{"TitleId", "BENCH"}, {"Email", "b@example.com"}, {"Username", "bench"}, {"Password", "secret1"}};
        auto r = service->Handle("/Client/RegisterPlayFabUser", {{"Content-Type", "application/json"}}, reg.dump());
        ticket = json::parse(r.body)["data"]["SessionTicket"];
    }
    ~Bed() {
        // Members are destroyed only after this body has run, so the service is released by hand
        // first; its database file lies in the folder removed next.
        service.reset();
        std::filesystem::remove_all(dir);
    }
    server::Headers Headers() const { return {{"Content-Type", "application/json"}, {"X-Authorization", ticket}}; }
};

// A player record of about the game's size (28.5 KB).
std::string Record() {
    json r = json::object();
    for (int i = 0; i < 704; ++i) r["member" + std::to_string(i)] = "value-" + std::to_string(i * 7919) + "-xxxxxxxxxxxx";
    return r.dump();
}

void BM_HandleGetTime(benchmark::State& state) {
    Bed bed(false);
    auto h = bed.Headers();
    for (auto _ : state) benchmark::DoNotOptimize(bed.service->Handle("/Client/GetTime", h, "{}"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandleGetTime)->UseRealTime();

void BM_HandleSaveRecord(benchmark::State& state) {
    // Argument 0 or 1 picks the synchronous setting, and the label below names it in the results.
    Bed bed(state.range(0) != 0);
    auto h = bed.Headers();
    // Built once, so generating and escaping the record is not part of the measured time.
    std::string body = json{{"Data", {{"PlayerData", Record()}}}, {"Permission", "Public"}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(bed.service->Handle("/Client/UpdateUserData", h, body));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_HandleSaveRecord)->Arg(0)->Arg(1)->UseRealTime();

void BM_HttpGetTime(benchmark::State& state) {
    Bed bed(false);
    // Declared after the bed, so it is destroyed before the service it refers to.
    server::HttpServer http(*bed.service);
    http.Start();
    // The port is read after Start. One client serves the whole loop with keep-alive, so the cost
    // of connecting isn't paid on each request.
    httplib::Client client("127.0.0.1", http.Port());
    client.set_tcp_nodelay(true);
    client.set_keep_alive(true);
    httplib::Headers h{{"X-Authorization", bed.ticket}};
    for (auto _ : state) {
        auto r = client.Post("/Client/GetTime", h, "{}", "application/json");
        if (!r || r->status != 200) state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HttpGetTime)->UseRealTime();

}  // namespace
