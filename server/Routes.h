#pragma once
// Every route of the back end and the facts the dispatcher needs about it.
#include <string>
#include <vector>

#include "server/Request.h"

namespace server {

enum class Auth {
    None,           // login and sign-up
    SessionTicket,  // X-Authorization: Ctx::caller is set
    EntityToken,    // X-EntityToken: Ctx::caller and Ctx::entityId are set
    SecretKey,      // X-SecretKey: the title's trusted servers
};

using RouteHandler = json (*)(Ctx&);

struct Route {
    const char* name;
    RouteHandler handler;
    Auth auth;
    // Runs on a reading connection inside one read transaction.
    bool readOnly;
    // Runs outside the writer and hands only its writes to Ctx::Write (work such as password
    // hashing or parsing a large record stays out of the one writer). Otherwise a writing
    // route runs whole inside the writer's transaction.
    bool ownTransaction;
    // Checks or makes a password hash: served from the hash queue, so that no other request
    // waits behind a hash.
    bool hashesPassword = false;
};

const std::vector<Route>& RouteTable();
const Route* FindRoute(const std::string& name);

// The handlers, by route family (server/routes/<Family>.cpp).
namespace routes {
json Login(Ctx& c);
json Register(Ctx& c);
json GetPlayerProfile(Ctx& c);
json UpdateDisplayName(Ctx& c);

json GetUserData(Ctx& c);
json GetUserReadOnlyData(Ctx& c);
json UpdateUserData(Ctx& c);
json ServerUpdateUserReadOnlyData(Ctx& c);

json GetTitleData(Ctx& c);
json GetTime(Ctx& c);
json UpdatePlayerStatistics(Ctx& c);

json ExecuteCloudScript(Ctx& c);

json GetInventoryItems(Ctx& c);
json AddInventoryItems(Ctx& c);
json SubtractInventoryItems(Ctx& c);
}  // namespace routes

}  // namespace server
