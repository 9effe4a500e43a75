/*
 * Holds the fixed table that ties each route name to its handler and dispatch flags, and looks
 * routes up in it. Adding a route means adding a row here, since FindRoute knows no other source.
 */
#include "server/Routes.h"

namespace server {

// Built on the first call, which C++ makes safe between threads, and never changed afterwards, so
// pointers into it stay valid. No row sets both readOnly and ownTx. UpdateUserTitleDisplayName
// sets neither, so it runs whole in the writer's transaction. Rows that leave out the last column
// get false for it.
const std::vector<Route>& RouteTable() {
    using namespace routes;
    //                                      handler                       auth                readOnly  ownTx  hash
    static const std::vector<Route> table = {
        {"/Client/LoginWithEmailAddress",     Login,                        Auth::None,          false, true,  true},
        {"/Client/RegisterPlayFabUser",       Register,                     Auth::None,          false, true,  true},
        {"/Client/GetPlayerProfile",          GetPlayerProfile,             Auth::SessionTicket, true,  false},
        {"/Client/UpdateUserTitleDisplayName", UpdateDisplayName,           Auth::SessionTicket, false, false},
        {"/Client/GetUserData",               GetUserData,                  Auth::SessionTicket, true,  false},
        {"/Client/GetUserReadOnlyData",       GetUserReadOnlyData,          Auth::SessionTicket, true,  false},
        {"/Client/UpdateUserData",            UpdateUserData,               Auth::SessionTicket, false, true},
        {"/Server/UpdateUserReadOnlyData",    ServerUpdateUserReadOnlyData, Auth::SecretKey,     false, true},
        {"/Client/GetTitleData",              GetTitleData,                 Auth::SessionTicket, true,  false},
        {"/Client/GetTime",                   GetTime,                      Auth::SessionTicket, true,  false},
        {"/Client/UpdatePlayerStatistics",    UpdatePlayerStatistics,       Auth::SessionTicket, false, true},
        {"/Client/ExecuteCloudScript",        ExecuteCloudScript,           Auth::SessionTicket, false, true},
        {"/Inventory/GetInventoryItems",      GetInventoryItems,            Auth::EntityToken,   true,  false},
        {"/Inventory/AddInventoryItems",      AddInventoryItems,            Auth::EntityToken,   false, true},
        {"/Inventory/SubtractInventoryItems", SubtractInventoryItems,       Auth::EntityToken,   false, true},
    };
    return table;
}

const Route* FindRoute(const std::string& name) {
    // The match is exact, including letter case and the leading slash; an unknown name gives
    // nullptr, which the caller must check.
    for (const auto& r : RouteTable())
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace server
