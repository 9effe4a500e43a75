/*
 * Exercises sign-up, login, session credentials, renaming and the request envelope by posting JSON
 * to the service and checking the HTTP status and error code of the answer. Registration or login
 * yields two credentials: a session ticket, which the /Client calls take, and an entity token,
 * which the /Inventory calls take. Expiry is tested by moving the fixture's clock, not by waiting.
 */
#include "server_fixture.h"

using namespace servertest;

namespace {

struct SignUpCase {
    const char* name;
    json body;
    // The expected error code, with 0 for success.
    int code;
    const char* detailField;  // the field errorDetails must name, or ""
};

// GoogleTest finds this overload by argument type and uses it to print a failing parameter by its
// name instead of dumping its contents.
void PrintTo(const SignUpCase& c, std::ostream* os) { *os << c.name; }

class SignUpRules : public ServiceTest, public ::testing::WithParamInterface<SignUpCase> {};

// Repeats a whole string, so n counts characters even when one takes several bytes.
std::string Chars(size_t n, const std::string& c = "a") {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += c;
    return s;
}

// Starts from a body that signs up successfully and lets the case alter it, so a refusal can be
// traced to that alteration.
json Body(std::function<void(json&)> change) {
    json b{{"TitleId", kTitle}, {"Email", "new@example.com"}, {"Username", "newuser"}, {"Password", "secret1"},
           {"DisplayName", "Newbie"}};
    change(b);
    return b;
}

}  // namespace

TEST_P(SignUpRules, AnswersTheRightCode) {
    // Every case runs with this account already present; the cases that expect 1006, 1009 or 1058
    // collide with its email, username or display name.
    Register("taken@example.com", "takenuser", "secret1", "TakenName");
    const SignUpCase& c = GetParam();
    auto a = Call("/Client/RegisterPlayFabUser", c.body);
    EXPECT_EQ(a.ErrorCode(), c.code) << a.body.dump();
    if (c.code == 0) {
        EXPECT_EQ(a.status, 200);
    } else {
        // The body's code field repeats the HTTP status and is separate from the service's own
        // error code compared above.
        EXPECT_EQ(a.body["code"], a.status);
        EXPECT_FALSE(a.body.value("error", "").empty());
    }
    // Tests the first character: an empty string starts with its terminator, so cases without a
    // field to name skip the check.
    if (*c.detailField) {
        EXPECT_TRUE(a.body["errorDetails"].contains(c.detailField)) << a.body.dump();
    }
}

// Limits are probed on both sides where it matters: passwords of 6 and 100 characters pass, 5 and
// 101 fail. Email and username clashes are found regardless of case. The last argument turns each
// case name into part of the test name, so names must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SignUpRules,
    ::testing::Values(
        SignUpCase{"Valid", Body([](json&) {}), 0, ""},
        SignUpCase{"Password6", Body([](json& b) { b["Password"] = Chars(6); }), 0, ""},
        SignUpCase{"Password100", Body([](json& b) { b["Password"] = Chars(100); }), 0, ""},
        SignUpCase{"Password5", Body([](json& b) { b["Password"] = Chars(5); }), 1000, "Password"},
        SignUpCase{"Password101", Body([](json& b) { b["Password"] = Chars(101); }), 1000, "Password"},
        // Length counts characters, not bytes: 6 Hangul syllables are 18 bytes.
        SignUpCase{"PasswordHangul6", Body([](json& b) { b["Password"] = Chars(6, "비"); }), 0, ""},
        SignUpCase{"NoPassword", Body([](json& b) { b.erase("Password"); }), 1000, "Password"},
        SignUpCase{"NoEmail", Body([](json& b) { b.erase("Email"); }), 1000, "Email"},
        SignUpCase{"BadEmail", Body([](json& b) { b["Email"] = "not-an-address"; }), 1000, "Email"},
        SignUpCase{"EmailWithBlank", Body([](json& b) { b["Email"] = "a b@example.com"; }), 1000, "Email"},
        SignUpCase{"NoUsername", Body([](json& b) { b.erase("Username"); }), 1000, "Username"},
        SignUpCase{"NoUsernameNotRequired",
                   Body([](json& b) {
                       // Leaving out the username is accepted only together with the flag below;
                       // the case before this one omits it without the flag and gets 1000.
                       b.erase("Username");
                       b["RequireBothUsernameAndEmail"] = false;
                   }),
                   0, ""},
        SignUpCase{"Username2", Body([](json& b) { b["Username"] = "ab"; }), 1000, "Username"},
        SignUpCase{"Username21", Body([](json& b) { b["Username"] = Chars(21); }), 1000, "Username"},
        SignUpCase{"UsernameBlank", Body([](json& b) { b["Username"] = "new user"; }), 1000, "Username"},
        SignUpCase{"DisplayName2", Body([](json& b) { b["DisplayName"] = "ab"; }), 1000, "DisplayName"},
        SignUpCase{"DisplayName26", Body([](json& b) { b["DisplayName"] = Chars(26); }), 1000, "DisplayName"},
        SignUpCase{"EmailTaken", Body([](json& b) { b["Email"] = "taken@example.com"; }), 1006, ""},
        SignUpCase{"EmailTakenOtherCase", Body([](json& b) { b["Email"] = "TAKEN@Example.com"; }), 1006, ""},
        SignUpCase{"UsernameTaken", Body([](json& b) { b["Username"] = "TakenUser"; }), 1009, ""},
        SignUpCase{"DisplayNameTaken", Body([](json& b) { b["DisplayName"] = "TakenName"; }), 1058, ""},
        SignUpCase{"WrongTitle", Body([](json& b) { b["TitleId"] = "OTHER"; }), 1004, ""},
        SignUpCase{"NoTitle", Body([](json& b) { b.erase("TitleId"); }), 1000, "TitleId"},
        SignUpCase{"PasswordNotText", Body([](json& b) { b["Password"] = 123456; }), 1000, "Password"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three fields break a rule at once, and all three must be named: validation gathers the faults
// instead of stopping at the first.
TEST_F(ServiceTest, SignUpNamesEveryFaultyFieldAtOnce) {
    auto a = Call("/Client/RegisterPlayFabUser",
                  json{{"TitleId", kTitle}, {"Email", "x"}, {"Username", "ab"}, {"Password", "123"}});
    ASSERT_EQ(a.ErrorCode(), 1000);
    EXPECT_TRUE(a.body["errorDetails"].contains("Email"));
    EXPECT_TRUE(a.body["errorDetails"].contains("Username"));
    EXPECT_TRUE(a.body["errorDetails"].contains("Password"));
}

TEST_F(ServiceTest, SignUpAnswersASessionAndCreatesTheAccessFlags) {
    auto a = Call("/Client/RegisterPlayFabUser", RegisterBody("me@example.com", "meuser", "secret1", "Me Myself"));
    ASSERT_EQ(a.status, 200) << a.body.dump();
    const json& d = a.Data();
    EXPECT_EQ(d["Username"], "meuser");
    EXPECT_EQ(d["EntityToken"]["Entity"]["Type"], "title_player_account");
    // The entity has an id of its own, so the two ids cannot be used interchangeably.
    EXPECT_NE(d["EntityToken"]["Entity"]["Id"], d["PlayFabId"]);
    std::string ticket = d["SessionTicket"];

    auto ro = Call("/Client/GetUserReadOnlyData", json::object(), ticket);
    ASSERT_EQ(ro.status, 200);
    // The flags are stored as the texts "True" and "False", not as JSON booleans.
    EXPECT_EQ(ro.Data()["Data"]["PlayerAccess"]["Value"], "True");
    EXPECT_EQ(ro.Data()["Data"]["PlayerBan"]["Value"], "False");
    // Only the owner and the operator read the flags.
    EXPECT_EQ(ro.Data()["Data"]["PlayerAccess"]["Permission"], "Private");
    EXPECT_EQ(ro.Data()["Data"]["PlayerBan"]["Permission"], "Private");

    auto profile = Call("/Client/GetPlayerProfile",
                        json{{"PlayFabId", d["PlayFabId"]}, {"ProfileConstraints", {{"ShowDisplayName", true}}}}, ticket);
    EXPECT_EQ(profile.Data()["PlayerProfile"]["DisplayName"], "Me Myself");
    EXPECT_EQ(profile.Data()["PlayerProfile"]["PlayerId"], d["PlayFabId"]);
}

TEST_F(ServiceTest, ProfileWithoutDisplayNameHasNone) {
    auto p = Register("plain@example.com");
    auto profile = Call("/Client/GetPlayerProfile",
                        json{{"PlayFabId", p.id}, {"ProfileConstraints", {{"ShowDisplayName", true}}}}, p.ticket);
    ASSERT_EQ(profile.status, 200);
    // Without a display name the key is absent altogether, not null or empty, even though the
    // request asks for it.
    EXPECT_FALSE(profile.Data()["PlayerProfile"].contains("DisplayName"));
    auto unknown = Call("/Client/GetPlayerProfile", json{{"PlayFabId", "0000000000000000"}}, p.ticket);
    EXPECT_EQ(unknown.ErrorCode(), 1001);
}

TEST_F(ServiceTest, LoginTellsUnknownAccountFromWrongPassword) {
    Register("me@example.com", "meuser", "right-password");
    EXPECT_EQ(Login("nobody@example.com", "right-password").ErrorCode(), 1001);
    EXPECT_EQ(Login("me@example.com", "wrong-password").ErrorCode(), 1142);
    // Five characters are below the minimum of 6, so this is answered as invalid input (1000) and
    // not as a wrong password (1142).
    EXPECT_EQ(Login("me@example.com", "short").ErrorCode(), 1000);
    auto ok = Login("ME@example.com", "right-password");
    ASSERT_EQ(ok.status, 200) << ok.body.dump();
    EXPECT_FALSE(ok.Data()["NewlyCreated"].get<bool>());
    EXPECT_EQ(Call("/Client/GetTime", json::object(), ok.Data()["SessionTicket"]).status, 200);
    // The right email and password do not help under another title.
    EXPECT_EQ(Call("/Client/LoginWithEmailAddress",
                   json{{"TitleId", "OTHER"}, {"Email", "me@example.com"}, {"Password", "right-password"}})
                  .ErrorCode(),
              1004);
}

// Both credentials last 86400 seconds. They work at 86399 and are refused at 86401, and their use
// at 86399 did not extend them. An expired ticket gives 1074, an expired entity token 1336.
TEST_F(ServiceTest, TicketsAndTokensExpireAndALoginRenewsThem) {
    auto p = Register("me@example.com", "meuser", "secret1");
    clock->AdvanceSeconds(86400 - 1);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), p.ticket).status, 200);
    EXPECT_EQ(Call("/Inventory/GetInventoryItems", json::object(), "", p.entityToken).status, 200);
    clock->AdvanceSeconds(2);
    auto expired = Call("/Client/GetTime", json::object(), p.ticket);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.ErrorCode(), 1074);
    EXPECT_EQ(Call("/Inventory/GetInventoryItems", json::object(), "", p.entityToken).ErrorCode(), 1336);

    auto again = Login("me@example.com", "secret1");
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), again.Data()["SessionTicket"]).status, 200);
    EXPECT_EQ(Call("/Inventory/GetInventoryItems", json::object(), "", again.Data()["EntityToken"]["EntityToken"]).status,
              200);
}

// A /Client call answers 1074 whether the ticket is missing, altered or of the wrong kind. An
// /Inventory call tells the cases apart: 1334 for no token, 1335 for one that is not valid.
TEST_F(ServiceTest, CredentialsThatAreMissingOrForgedAreRefused) {
    auto p = Register("me@example.com");
    EXPECT_EQ(Call("/Client/GetTime", json::object()).ErrorCode(), 1074);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), p.ticket + "0").ErrorCode(), 1074);
    // A ticket is not an entity token, nor the other way round.
    EXPECT_EQ(Call("/Client/GetTime", json::object(), p.entityToken).ErrorCode(), 1074);
    EXPECT_EQ(Call("/Inventory/GetInventoryItems", json::object()).ErrorCode(), 1334);
    EXPECT_EQ(Call("/Inventory/GetInventoryItems", json::object(), "", p.ticket).ErrorCode(), 1335);
}

TEST_F(ServiceTest, DisplayNameRulesOnRename) {
    auto a = Register("a@example.com", "userone", "secret1", "Alpha");
    auto b = Register("b@example.com", "usertwo", "secret1");
    // Names are compared without regard to case, so "alpha" collides with the other player's
    // "Alpha".
    EXPECT_EQ(Call("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", "alpha"}}, b.ticket).ErrorCode(), 1058);
    EXPECT_EQ(Call("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", "ab"}}, b.ticket).ErrorCode(), 1000);
    auto ok = Call("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", "Bravo"}}, b.ticket);
    ASSERT_EQ(ok.status, 200);
    EXPECT_EQ(ok.Data()["DisplayName"], "Bravo");
    // Renaming to one's own name (in another case) is no clash.
    EXPECT_EQ(Call("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", "ALPHA"}}, a.ticket).status, 200);
}

// Raw is used in place of Call where the test must control the headers or send a body that is not
// proper JSON.
TEST_F(ServiceTest, EnvelopeErrors) {
    auto p = Register("me@example.com");
    auto wrongType = Raw("/Client/GetTime", "{}", {{"Content-Type", "text/plain"}, {"X-Authorization", p.ticket}});
    EXPECT_EQ(wrongType.ErrorCode(), 1144);
    auto notJson = Raw("/Client/GetTime", "{nope", {{"Content-Type", "application/json"}, {"X-Authorization", p.ticket}});
    EXPECT_EQ(notJson.ErrorCode(), 1000);
    // An empty array is valid JSON, but the request body must be an object.
    auto array = Raw("/Client/GetTime", "[]", {{"Content-Type", "application/json"}, {"X-Authorization", p.ticket}});
    EXPECT_EQ(array.ErrorCode(), 1000);
    auto unknown = Call("/Client/DeleteEverything", json::object(), p.ticket);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body["code"], 404);
    // Header names are matched in any case, and a charset may follow the media type.
    auto lower = Raw("/Client/GetTime", "", {{"content-type", "application/json; charset=utf-8"}, {"x-authorization", p.ticket}});
    // The body sent here is empty rather than {}, and that is accepted as well.
    EXPECT_EQ(lower.status, 200);
}
