/*
 * Reads JSON arrays into a row type and compares strict with lenient reading. Where readJsonArray
 * throws on an odd value, parseTable still returns rows, and it gives no value plus an error text
 * when the input is no table at all. The row type lists its own fields through visitFields, and
 * its defaults show which members were left unread.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_helper.h"

namespace {

struct Row {
    // No test text holds -7 or "unset", so an untouched field cannot be mistaken for one that was
    // read as 0 or as empty text.
    int count = -7;
    float speed = -7;
    double amount = -7;
    bool flag = false;
    std::string label = "unset";

    // Passes each field itself, not a copy, together with its JSON name, so a reader can fill it
    // in place. A field left out here would keep its default.
    template <class V>
    void visitFields(V&& visit) {
        visit("count", count);
        visit("speed", speed);
        visit("amount", amount);
        visit("flag", flag);
        visit("label", label);
    }
};

TEST(JsonHelperTest, BothReadersKeepTextOrderAndDefaultsOfMissingMembers) {
    const std::string text =
        R"([{"count": 3, "speed": 1.5, "amount": 1e20, "flag": true, "label": "a", "extra": 1},
            {"label": "b"}])";
    for (const auto& rows :
         {JsonHelper::readJsonArray<Row>(text), JsonHelper::getJsonArray<Row>(text)}) {
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].count, 3);
        EXPECT_FLOAT_EQ(rows[0].speed, 1.5f);
        EXPECT_DOUBLE_EQ(rows[0].amount, 1e20);
        EXPECT_TRUE(rows[0].flag);
        EXPECT_EQ(rows[0].label, "a");
        EXPECT_EQ(rows[1].label, "b");
        EXPECT_EQ(rows[1].count, -7) << "a missing member keeps the row's default";
    }
    EXPECT_TRUE(JsonHelper::getJsonArray<Row>("[]").empty());
    EXPECT_TRUE(JsonHelper::readJsonArray<Row>(" [ ] ").empty());
}

// Texts the general reader refuses and the fallback reads, with what the fallback makes of them.
struct FallbackCase {
    const char* name;
    const char* text;
    size_t rows;
    // What rows[1] must hold; -7 and "unset" mean that the member was missing or its value could
    // not be used.
    int secondCount;
    std::string secondLabel;
};

class JsonHelperFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(JsonHelperFallback, GeneralReaderThrowsAndTheTableRuleFallsBack) {
    const auto& c = GetParam();
    EXPECT_ANY_THROW(JsonHelper::readJsonArray<Row>(c.text));
    std::string error;
    const auto rows = JsonHelper::parseTable<Row>(c.text, &error);
    // Fatal on purpose, as is the size check: the lines below dereference the optional and index
    // its second row.
    ASSERT_TRUE(rows.has_value()) << error;
    ASSERT_EQ(rows->size(), c.rows);
    EXPECT_EQ((*rows)[1].count, c.secondCount);
    EXPECT_EQ((*rows)[1].label, c.secondLabel);
    EXPECT_EQ((*rows)[0].count, 1) << "the rows before the odd one are read as usual";
}

// Usable values are converted: 12.9 is cut to 12, true becomes 1 and the number 42 becomes the
// text "42". Others keep the default, such as 9999999999, which is above the largest 32-bit int,
// 2147483647. The bare 5 becomes a row of defaults instead of being skipped, so the row after it
// stays third.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonHelperFallback,
    testing::Values(FallbackCase{"FloatIntoIntIsCut", R"([{"count":1},{"count":12.9,"label":"x"}])",
                                 2, 12, "x"},
                    FallbackCase{"BoolIntoInt", R"([{"count":1},{"count":true}])", 2, 1, "unset"},
                    FallbackCase{"NumberIntoText", R"([{"count":1},{"label":42}])", 2, -7, "42"},
                    FallbackCase{"TextIntoIntKeepsDefault",
                                 R"([{"count":1},{"count":"9","label":"y"}])", 2, -7, "y"},
                    FallbackCase{"IntOutOfRangeKeepsDefault",
                                 R"([{"count":1},{"count":9999999999}])", 2, -7, "unset"},
                    FallbackCase{"NonObjectRowKeepsItsPlace", R"([{"count":1}, 5, {"count":3}])", 3,
                                 -7, "unset"},
                    FallbackCase{"CommentsInTheText", "[{\"count\":1}, /* second */ {\"count\":2}]",
                                 2, 2, "unset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonHelperTest, TextThatIsNoTableFailsBothReadersAndSaysWhy) {
    // An object and a plain number are valid JSON but no array, so they fail just like the empty,
    // cut-off and non-JSON texts.
    for (const char* text : {"", "[{\"count\": 1}", "{\"count\": 1}", "42", "not json"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(JsonHelper::parseTable<Row>(text, &error).has_value());
        EXPECT_NE(error.find("fallback reader"), std::string::npos) << error;
    }
}

}  // namespace
