// Cloud functions: AddLog and BindDevice.
#include "server/Db.h"
#include "server/Envelope.h"
#include "server/RateLimiter.h"
#include "server/Routes.h"
#include "server/ServiceState.h"
#include "server/UserDataStore.h"

namespace server::routes {

json ExecuteCloudScript(Ctx& c) {
    std::string function = ReqString(c.body, "FunctionName");
    OptBool(c.body, "GeneratePlayStreamEvent");
    // The size is measured on the request itself, before anything copies the argument.
    const json* param = Member(c.body, "FunctionParameter");
    const size_t argBytes = param ? Dump(*param).size() : 0;
    const size_t maxBytes = c.service.options.limits.maxCloudArgumentBytes;
    if (argBytes > maxBytes)
        Fail(ErrorCode::CloudScriptFunctionArgumentSizeExceeded,
             "The function argument is larger than " + std::to_string(maxBytes) + " bytes.");

    json result{{"FunctionName", function},
                {"Logs", json::array()},
                {"Revision", 0},
                {"ExecutionTimeSeconds", 0},
                {"ProcessorTimeSeconds", 0},
                {"MemoryConsumedBytes", 0},
                {"APIRequestsIssued", 0},
                {"HttpRequestsIssued", 0}};
    // A function that rejects its argument answers like a script that threw.
    auto scriptError = [&](const std::string& message) {
        result["Error"] = json{{"Error", "JavascriptException"}, {"Message", message}, {"StackTrace", ""}};
        return result;
    };
    auto stringMember = [&](const char* name) -> const std::string* {
        if (!param || !param->is_object()) return nullptr;
        auto it = param->find(name);
        return it != param->end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    if (function == "AddLog") {
        const std::string* text = stringMember("text");
        if (!text) return scriptError("AddLog expects the argument {\"text\": string}.");
        // Each line is kept for the operator: one player may not fill the disk with them.
        int64_t wait = 0;
        if (!c.service.addLogs.TryTake(c.caller, c.now, &wait))
            FailThrottled("Too many AddLog calls; try again later.", wait);
        return c.WriteLast([text = *text, result](Ctx& w) {
            w.db.Prepare("INSERT INTO cloud_log(player_id, time_ms, text) VALUES(?1, ?2, ?3)")
                .Bind(1, w.caller)
                .Bind(2, w.now)
                .Bind(3, text)
                .Run();
            return result;
        });
    }
    if (function == "BindDevice") {
        const std::string* device = stringMember("DeviceId");
        if (!device || device->empty())
            return scriptError("BindDevice expects the argument {\"DeviceId\": non-empty string}.");
        // The caller binds only its own account, and only this key, at the same rate as any key.
        const std::vector<KeyWrite> writes{KeyWrite{"DeviceID", *device}};
        result["FunctionResult"] = json{{"DeviceID", *device}};
        return c.WriteLast([writes, result](Ctx& w) {
            CountKeyWrites(w, w.caller, DataKind::ReadOnly, writes);
            ApplyDataWrite(w, w.caller, DataKind::ReadOnly, writes, "Private");
            return result;
        });
    }
    Fail(ErrorCode::CloudScriptNotFound, "No cloud function is named \"" + function + "\".");
}

}  // namespace server::routes
