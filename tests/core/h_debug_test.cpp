/*
 * Checks that secrets are masked before text reaches the engine's log. A table of texts goes
 * through HDebug::Mask alone; then whole messages go in through HDebug::Log and engine::Log::write
 * and are looked for in the stored lines. Those lines are shared state, so each test that reads
 * them clears them first.
 */
#include "core/h_debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace {

TEST(HDebug, LogsClassNameSeparatorAndText) {
    engine::Log::clear();
    HDebug::Log("Daily", "claimed day 3");
    ASSERT_FALSE(engine::Log::lines().empty());
    EXPECT_EQ(engine::Log::lines().back(), "Daily --- claimed day 3");
}

struct MaskCase {
    std::string in;
    std::string out;
};

TEST(HDebug, MasksSecretsAndKeepsTheRest) {
    // Only the value becomes ***; the key, the spacing and the quotes around it stay. An
    // Authorization value is hidden up to the closing quote or line end, scheme included, so
    // "Bearer abc.def" gives a single ***. An escaped quote does not end a password: p\"q is
    // masked whole.
    const std::vector<MaskCase> cases = {
        {"Bearer abc.def-ghi", "Bearer ***"},
        {"header bearer   eyJ0eXAi.x.y done", "header bearer   *** done"},
        {"Authorization: Bearer abc.def", "Authorization: ***"},
        {"Authorization: x\nAccept: */*", "Authorization: ***\nAccept: */*"},
        {"{\"Authorization\":\"Bearer abc\",\"n\":1}", "{\"Authorization\":\"***\",\"n\":1}"},
        {"user=ada&password=s3cr3t&x=1", "user=ada&password=***&x=1"},
        {"{\"password\": \"p\\\"q\"}", "{\"password\": \"***\"}"},
        {"Password : hunter2", "Password : ***"},
        {"{\"token\":\"eyJhbGci\",\"exp\":5}", "{\"token\":\"***\",\"exp\":5}"},
        {"token=abc", "token=***"},
        // Not secrets: prose, longer names, other fields.
        {"Token expired, logging in again", "Token expired, logging in again"},
        {"TokenExpTime: 5", "TokenExpTime: 5"},
        {"passwordless login", "passwordless login"},
        {"Bearer", "Bearer"},
        {"password=", "password="},
        {"coins 100 --- diamonds 3", "coins 100 --- diamonds 3"},
    };
    for (const auto& c : cases) EXPECT_EQ(HDebug::Mask(c.in), c.out) << c.in;
}

TEST(HDebug, NeverWritesATokenToTheLog) {
    engine::Log::clear();
    HDebug::Log("WebReq", "GET /config Authorization: Bearer SECRET123");
    HDebug::Log("WebReq", "login reply {\"token\":\"SECRET456\"}");
    HDebug::Log("WebReq", "form password=SECRET789");
    EXPECT_FALSE(engine::Log::contains("SECRET"));
    // Three calls must leave three lines, so a secret is absent because it was masked and not
    // because its line was dropped.
    EXPECT_EQ(engine::Log::lines().size(), 3u);

    // Lines written to the engine's log directly pass the same mask, and so does a secret at the
    // end of a line too long to keep whole.
    engine::Log::write("LocalNotifications", "scheduled: Bearer SECRET000");
    engine::Log::write("CarRepository", std::string(280, 'x') + " token=SECRET111");
    // The quote opened here is never closed, so a value without an end must be hidden too.
    engine::Log::write("CarRepository", std::string(260, 'x') + " token=\"SECRET222" +
                                            std::string(1000, 'y'));
    EXPECT_FALSE(engine::Log::contains("SECRET")) << engine::Log::lines().back();
}

}  // namespace
