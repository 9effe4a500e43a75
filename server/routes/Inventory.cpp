// The economy: one item per currency in a player's collections.
#include <sodium.h>

#include <climits>

#include "server/Crypto.h"
#include "server/Db.h"
#include "server/Routes.h"
#include "server/ServiceState.h"
#include "server/Text.h"

namespace server::routes {

namespace {

// The one entity type Collection accepts; a request that names no type is let through.
const char* const kEntityType = "title_player_account";

// Encodes the last item of a page as the continuation token; only this server reads it back.
std::string HexOf(const std::string& s) {
    // libsodium writes two digits for each byte and then a zero byte, so the buffer needs the
    // extra place, which pop_back then drops: "gold" fills 9 bytes and returns the 8 of
    // "676f6c64".
    std::string out(s.size() * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(s.data()), s.size());
    out.pop_back();
    return out;
}

// Undoes HexOf on text that came from the client, so bad input gives nullopt instead of an
// exception. An empty string is valid and decodes to an empty string.
std::optional<std::string> FromHex(const std::string& hex) {
    std::string out(hex.size() / 2, '\0');
    size_t len = 0;
    const char* end = nullptr;
    // With an end pointer given, the decoder may stop at the first character that is not a digit
    // and still report success. Comparing end with the real end catches that: "67zz" stops after 2
    // of its 4 characters and is refused.
    if (hex.size() % 2 != 0 ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), hex.data(), hex.size(), nullptr,
                       &len, &end) != 0 ||
        end != hex.data() + hex.size())
        return std::nullopt;
    out.resize(len);
    return out;
}

// The collection a request names; its entity must be the token's own.
std::string Collection(Ctx& c) {
    // Entity, its Type and its Id may each be missing, and an empty Id counts as missing. What is
    // given must match, so a request cannot reach another entity's items.
    if (const json* e = Member(c.body, "Entity")) {
        if (!e->is_object()) FailField("Entity", "The Entity field must be an object.");
        auto type = OptString(*e, "Type");
        if (type && *type != kEntityType)
            FailField("Entity", std::string("The entity type must be \"") + kEntityType + "\".");
        auto id = OptString(*e, "Id");
        if (id && !id->empty() && *id != c.entityId)
            Fail(ErrorCode::NotAuthorized, "An entity token gives access to its own entity only.", nullptr, 403);
    }
    std::string collection = "default";
    if (auto coll = OptString(c.body, "CollectionId"); coll && !coll->empty()) {
        // Counts characters, not bytes, so a name in a multi-byte script gets the same length as
        // one in ASCII.
        if (CodePointCount(*coll) > c.service.options.limits.maxKeyLength)
            FailField("CollectionId", "The CollectionId is too long.");
        collection = *coll;
    }
    return collection;
}

// Shared body of adding and subtracting. The request is checked in full first; the balance is
// read, tested and written inside the WriteLast callback, so the test and the update see the same
// row.
json ChangeInventory(Ctx& c, bool add) {
    // Every write call counts against the player's rate, also one refused further on.
    int64_t wait = 0;
    if (!c.service.inventoryWrites.TryTake(c.caller, c.now, &wait))
        FailThrottled("Too many inventory writes; try again later.", wait);
    const std::string collection = Collection(c);
    const size_t maxKeyLength = c.service.options.limits.maxKeyLength;
    const json* item = Member(c.body, "Item");
    if (!item) FailField("Item", "The Item field is required.");
    if (!item->is_object()) FailField("Item", "The Item field must be an object.");
    // Lowered before both the catalog lookup and the storage, so "GOLD" and "gold" name the same
    // row.
    std::string id = AsciiLower(ReqString(*item, "Id"));
    std::string stack = OptString(*item, "StackId").value_or("");
    if (stack.empty()) stack = "default";
    if (CodePointCount(stack) > maxKeyLength) FailField("StackId", "The StackId is too long.");
    // The range takes in zero and negative numbers so that the check below can refuse them with a
    // message of its own.
    auto amount = OptInt(c.body, "Amount", INT32_MIN, INT32_MAX);
    if (!amount) FailField("Amount", "The Amount field is required.");
    if (*amount <= 0) FailField("Amount", "The Amount must be above 0.");
    std::string idempotency = OptString(c.body, "IdempotencyId").value_or("");
    if (CodePointCount(idempotency) > maxKeyLength) FailField("IdempotencyId", "The IdempotencyId is too long.");
    // Only a subtraction can empty a stack, so the field is not read for an addition.
    bool deleteEmpty = add ? false : OptBool(c.body, "DeleteEmptyStacks").value_or(false);
    if (!c.service.catalog.count(id)) Fail(ErrorCode::ItemNotFound, "No catalog item has the id \"" + id + "\".");

    const int64_t amountValue = *amount;
    return c.WriteLast([add, collection, id, stack, amount = amountValue, idempotency, deleteEmpty](Ctx& w) {
        const std::string& player = w.caller;
        if (!idempotency.empty()) {
            auto st = w.db.Prepare("SELECT transaction_id FROM inventory_ops WHERE player_id = ?1 AND idempotency_id = ?2");
            st.Bind(1, player).Bind(2, idempotency);
            // A repeated id is answered as before and changes nothing again.
            if (st.Step()) return json{{"TransactionIds", json::array({st.Text(0)})}, {"IdempotencyId", idempotency}};
        }
        // A missing row counts as balance 0; exists tells it apart from a stored row that holds 0.
        int64_t balance = 0;
        bool exists = false;
        {
            auto st = w.db.Prepare(
                "SELECT amount FROM inventory WHERE player_id = ?1 AND collection = ?2 AND item_id = ?3 AND stack_id = ?4");
            st.Bind(1, player).Bind(2, collection).Bind(3, id).Bind(4, stack);
            if (st.Step()) {
                balance = st.Int(0);
                exists = true;
            }
        }
        // Worked out in 64 bits, so the sum cannot wrap before it is tested: 2147483600 + 100
        // gives 2147483700, which is above INT32_MAX and is refused.
        int64_t next = add ? balance + amount : balance - amount;
        if (add && next > INT32_MAX) FailField("Amount", "The balance would pass " + std::to_string(INT32_MAX) + ".");
        if (!add && next < 0)
            Fail(ErrorCode::InsufficientFunds, "The amount " + std::to_string(amount) + " is more than the balance " +
                                                   std::to_string(balance) + ".");
        // Without DeleteEmptyStacks a stack taken down to 0 keeps its row and is still listed with
        // amount 0.
        if (!add && next == 0 && deleteEmpty) {
            w.db.Prepare("DELETE FROM inventory WHERE player_id = ?1 AND collection = ?2 AND item_id = ?3 AND stack_id = ?4")
                .Bind(1, player)
                .Bind(2, collection)
                .Bind(3, id)
                .Bind(4, stack)
                .Run();
        } else if (exists || next > 0 || add) {
            // The row gets the finished balance, not a difference, so next must come from the read
            // made in this same callback.
            w.db.Prepare(
                    "INSERT INTO inventory(player_id, collection, item_id, stack_id, amount) VALUES(?1, ?2, ?3, ?4, ?5) "
                    "ON CONFLICT(player_id, collection, item_id, stack_id) DO UPDATE SET amount = excluded.amount")
                .Bind(1, player)
                .Bind(2, collection)
                .Bind(3, id)
                .Bind(4, stack)
                .Bind(5, next)
                .Run();
        }
        std::string transaction = RandomHex(16);
        std::string answeredId = idempotency;
        // Only an id the client sent is recorded; one made up here just fills the reply field.
        if (answeredId.empty()) {
            answeredId = RandomHex(16);
        } else {
            // Reached only after the balance checks have passed, so a refused call does not use up
            // its id and the client can send it again.
            w.db.Prepare(
                    "INSERT INTO inventory_ops(player_id, idempotency_id, transaction_id, created_ms) VALUES(?1, ?2, ?3, ?4)")
                .Bind(1, player)
                .Bind(2, idempotency)
                .Bind(3, transaction)
                .Bind(4, w.now)
                .Run();
        }
        return json{{"TransactionIds", json::array({transaction})}, {"IdempotencyId", answeredId}};
    });
}

}  // namespace

// Pages by position in the sort order, not by offset: each token names the last row already sent,
// so rows added or removed between two calls do not shift the next page.
json GetInventoryItems(Ctx& c) {
    const std::string collection = Collection(c);
    int64_t count = OptInt(c.body, "Count", 1, 50).value_or(10);
    std::string afterItem, afterStack;
    bool hasToken = false;
    if (auto token = OptString(c.body, "ContinuationToken"); token && !token->empty()) {
        // Hex text holds no dot, so the first dot separates the item from the stack whatever
        // characters the two names contain.
        size_t dot = token->find('.');
        std::optional<std::string> item, stack;
        if (dot != std::string::npos) {
            item = FromHex(token->substr(0, dot));
            stack = FromHex(token->substr(dot + 1));
        }
        // A token with no dot leaves both values unset and is refused here too.
        if (!item || !stack) FailField("ContinuationToken", "The ContinuationToken is not valid.");
        afterItem = *item;
        afterStack = *stack;
        hasToken = true;
    }
    // The pair is compared as a whole: after ("gold", "s1") come ("gold", "s2") and then
    // ("silver", "a"). ORDER BY must use the same two columns, or pages would skip or repeat rows.
    // ?3 = 0 turns the condition off for a first page.
    auto st = c.db.Prepare(
        "SELECT item_id, stack_id, amount FROM inventory WHERE player_id = ?1 AND collection = ?2 "
        "AND (?3 = 0 OR (item_id, stack_id) > (?4, ?5)) ORDER BY item_id, stack_id LIMIT ?6");
    st.Bind(1, c.caller).Bind(2, collection).Bind(3, hasToken ? 1 : 0).Bind(4, afterItem).Bind(5, afterStack);
    // One row more than asked for shows whether another page follows. With Count 2 and three rows
    // left, two are listed and the third only sets more.
    st.Bind(6, count + 1);
    json items = json::array();
    std::string lastItem, lastStack;
    bool more = false;
    while (st.Step()) {
        if (static_cast<int64_t>(items.size()) == count) {
            more = true;
            break;
        }
        // Set after the check above, so these hold the last row sent, not the extra one, and the
        // next page starts with that extra row.
        lastItem = st.Text(0);
        lastStack = st.Text(1);
        items.push_back(json{{"Id", lastItem}, {"StackId", lastStack}, {"Amount", st.Int(2)}, {"Type", "currency"}});
    }
    json data = json::object();
    // A collection that has never held anything answers without an item list (a new player).
    if (!items.empty() || hasToken) data["Items"] = items;
    if (more) data["ContinuationToken"] = HexOf(lastItem) + "." + HexOf(lastStack);
    return data;
}

json AddInventoryItems(Ctx& c) { return ChangeInventory(c, true); }
json SubtractInventoryItems(Ctx& c) { return ChangeInventory(c, false); }

}  // namespace server::routes
