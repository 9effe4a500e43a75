// Title data, the server's time and player statistics.
#include "server/Clock.h"
#include "server/Db.h"
#include "server/Routes.h"
#include "server/ServiceState.h"
#include "server/Text.h"

namespace server::routes {

// With Keys, looks each one up and leaves out those that are not stored; without Keys, returns the
// whole table.
json GetTitleData(Ctx& c) {
    auto keys = OptStringArray(c.body, "Keys", static_cast<size_t>(c.service.options.limits.maxKeysPerRead));
    json data = json::object();
    if (keys) {
        for (const auto& key : *keys) {
            auto st = c.db.Prepare("SELECT value FROM title_data WHERE key = ?1");
            st.Bind(1, key);
            // A missing key gets no member at all, so the client can tell it from an empty value.
            if (st.Step()) data[key] = st.Text(0);
        }
    } else {
        auto st = c.db.Prepare("SELECT key, value FROM title_data ORDER BY key");
        while (st.Step()) data[st.Text(0)] = st.Text(1);
    }
    return json{{"Data", data}};
}

json GetTime(Ctx& c) { return json{{"Time", FormatIsoTime(c.now)}}; }

// Validates the whole list, then applies it in one write callback in the order posted. A name that
// appears twice is applied twice: under Sum both values count, under Last the second one stays.
json UpdatePlayerStatistics(Ctx& c) {
    const size_t maxKeyLength = c.service.options.limits.maxKeyLength;
    const json* stats = Member(c.body, "Statistics");
    if (!stats) FailField("Statistics", "The Statistics field is required.");
    if (!stats->is_array()) FailField("Statistics", "The Statistics field must be an array.");
    const Limits& limits = c.service.options.limits;
    if (stats->size() > static_cast<size_t>(limits.maxStatisticsPerWrite))
        FailField("Statistics", "A call may post at most " + std::to_string(limits.maxStatisticsPerWrite) +
                                    " statistics; this one posts " + std::to_string(stats->size()) + ".");
    // Checked whole before the writer sees any of it.
    std::vector<std::pair<std::string, int64_t>> values;
    values.reserve(stats->size());
    for (const auto& s : *stats) {
        if (!s.is_object()) FailField("Statistics", "Each statistic must be an object.");
        std::string name = ReqString(s, "StatisticName");
        // The length is in characters, not bytes, and the empty name is refused.
        if (name.empty() || CodePointCount(name) > maxKeyLength)
            FailField("StatisticName",
                      "The StatisticName must be 1 to " + std::to_string(maxKeyLength) + " characters long.");
        auto value = OptInt(s, "Value", INT32_MIN, INT32_MAX);
        if (!value) FailField("Value", "The Value field is required.");
        // The version is only checked, not kept: the statements below insert version 0 and leave a
        // stored version as it is.
        OptInt(s, "Version", 0, UINT32_MAX);
        values.emplace_back(std::move(name), *value);
    }
    const auto& aggregation = c.service.options.statisticAggregation;
    // Run before and after the writes in the same callback, so the difference between the two
    // counts is the number of names this call has added.
    auto countNames = [](Ctx& w) {
        auto st = w.db.Prepare("SELECT count(*) FROM statistics WHERE player_id = ?1");
        st.Bind(1, w.caller);
        return st.Step() ? st.Int(0) : 0;
    };
    // The options outlive every request.
    return c.WriteLast([values = std::move(values), &aggregation, &limits, countNames](Ctx& w) {
        const int64_t namesBefore = countNames(w);
        for (const auto& [name, value] : values) {
            auto method = aggregation.find(name);
            // The stored value meets the posted one inside the statement, so posts racing in any
            // order leave what their aggregation says, never the one that happened to come last.
            const char* sql = nullptr;
            // A name with no configured aggregation is treated as Last.
            switch (method == aggregation.end() ? StatisticAggregation::Last : method->second) {
                case StatisticAggregation::Last:
                    sql = "INSERT INTO statistics(player_id, name, value, version, updated_ms) VALUES(?1, ?2, ?3, 0, ?4) "
                          "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value, "
                          "updated_ms = excluded.updated_ms";
                    break;
                // A stored 10 stays 10 when 7 is posted, but updated_ms still moves to the time of
                // the post. The first post is stored as it is.
                case StatisticAggregation::Max:
                    sql = "INSERT INTO statistics(player_id, name, value, version, updated_ms) VALUES(?1, ?2, ?3, 0, ?4) "
                          "ON CONFLICT(player_id, name) DO UPDATE SET value = max(value, excluded.value), "
                          "updated_ms = excluded.updated_ms";
                    break;
                // The sum is held within the 32-bit range instead of failing: 2147483640 plus 10
                // would be 2147483650 and is stored as 2147483647.
                case StatisticAggregation::Sum:
                    sql = "INSERT INTO statistics(player_id, name, value, version, updated_ms) VALUES(?1, ?2, ?3, 0, ?4) "
                          "ON CONFLICT(player_id, name) DO UPDATE SET "
                          "value = min(max(value + excluded.value, -2147483648), 2147483647), "
                          "updated_ms = excluded.updated_ms";
                    break;
            }
            // The three statements take the same four parameters in the same order, which lets one
            // chain of binds serve them all. A new aggregation has to keep that order or bind for
            // itself.
            w.db.Prepare(sql).Bind(1, w.caller).Bind(2, name).Bind(3, value).Bind(4, w.now).Run();
        }
        // Refused after the fact, which undoes the whole call; a player already over the quota
        // (a lowered setting) still posts to the names it has.
        const int64_t namesAfter = countNames(w);
        // With a quota of 3 and 3 names stored, a post to one of them leaves 3 and passes; a new
        // name makes 4 and is refused. Both halves of the test are needed for that.
        if (namesAfter > namesBefore && namesAfter > limits.maxStatisticsPerPlayer)
            FailField("Statistics", "A player may have at most " + std::to_string(limits.maxStatisticsPerPlayer) +
                                        " statistics; this call would make " + std::to_string(namesAfter) + ".");
        return json::object();
    });
}

}  // namespace server::routes
