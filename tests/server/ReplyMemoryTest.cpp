// The whole-data read builds its reply once: the memory it holds at its peak is measured by
// counting this thread's allocations while the call runs.
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "server_fixture.h"
#include "server/Text.h"

#if defined(__SANITIZE_ADDRESS__)
#define COUNTING_ALLOCATIONS 0  // the sanitizer keeps its own allocator
#else
#define COUNTING_ALLOCATIONS 1
#endif

namespace {
thread_local bool tCounting = false;
thread_local int64_t tLive = 0;
thread_local int64_t tPeak = 0;

// Bytes this thread held at most, above what it held when `work` began.
template <class F>
int64_t PeakBytesOf(F&& work) {
    tLive = tPeak = 0;
    tCounting = true;
    work();
    tCounting = false;
    return tPeak;
}
}  // namespace

#if COUNTING_ALLOCATIONS
void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (tCounting) {
        tLive += static_cast<int64_t>(malloc_usable_size(p));
        if (tLive > tPeak) tPeak = tLive;
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p && tCounting) tLive -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#endif

using namespace servertest;

TEST_F(ServiceTest, ReadingAllOfAPlayersDataHoldsLittleMoreThanTheReply) {
    if (!COUNTING_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    auto me = Register("me@example.com");
    // Nine keys of 100 KB shaped like the game's record (JSON text, so quotes to escape), near the
    // player's quota of 1 MiB.
    std::string record;
    while (record.size() < 100000) record += "{\"nLevel\":12345,\"bIsOpenPet\":true,\"nRuneId\":[1,2,3,4,5,6]},";
    for (int k = 0; k < 9; ++k) {
        json data{{"Key" + std::to_string(k), record}};
        ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", data}}, me.ticket).status, 200);
    }
    const server::Headers headers{{"Content-Type", "application/json"}, {"X-Authorization", me.ticket}};
    server::Reply reply;
    const int64_t peak = PeakBytesOf([&] { reply = service->Handle("/Client/GetUserData", headers, "{}"); });
    ASSERT_EQ(reply.status, 200);
    const json body = json::parse(reply.body);
    ASSERT_EQ(body["data"]["Data"].size(), 9u);
    EXPECT_EQ(body["data"]["Data"]["Key8"]["Value"], record);
    const double ratio = static_cast<double>(peak) / static_cast<double>(reply.body.size());
    std::cout << "reply " << reply.body.size() << " bytes, peak held while building it " << peak << " bytes ("
              << ratio << " x)\n";
    // A JSON tree of the values and a copy of it beside the printed reply came to 2.8 x.
    EXPECT_LT(ratio, 1.5);
}

// The reply's strings are printed as the JSON library prints them, so the client reads the same.
TEST(ReplyText, StringsArePrintedAsTheJsonLibraryPrintsThem) {
    static const char kNul[] = "nul \0 bell \a del \x7f";
    const std::vector<std::string> texts = {
        "", "plain", "quote \" backslash \\ slash /", std::string(kNul, sizeof kNul - 1),
        "\b\f\n\r\t\x01\x1f", "한글 日本語 😀 é", "{\"nested\":\"json\",\"n\":[1,2]}",
    };
    for (const auto& t : texts) {
        std::string out;
        server::AppendJsonString(out, t);
        EXPECT_EQ(out, json(t).dump()) << json(t).dump();
    }
    // Bytes that are no UTF-8 come out as U+FFFD, and the text stays readable JSON.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"a\xff" "b", "a\xEF\xBF\xBD" "b"},
        {"\xC3", "\xEF\xBF\xBD"},             // cut short at the end
        {"\xE0\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
        {"\xED\xA0\x80x", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},  // a surrogate
    };
    for (const auto& [in, text] : broken) {
        std::string out;
        server::AppendJsonString(out, in);
        EXPECT_EQ(json::parse(out).get<std::string>(), text) << out;
    }
}
