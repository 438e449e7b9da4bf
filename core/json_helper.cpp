/*
 * Converts single JSON values into the fields of a table row, and parses the text for the tolerant
 * reader. The readMember overloads share one pattern: take a value whose type fits, otherwise
 * throw when strict, otherwise convert what can be converted and leave the field alone if nothing
 * can. A strict throw makes parseTable read the same text again with the tolerant reader.
 */
#include "core/json_helper.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

[[noreturn]] void wrongType(const char* key, const char* wanted) {
    throw std::invalid_argument(std::string("member \"") + key + "\" is not " + wanted);
}

// A JSON number or boolean as a double; empty for every other kind.
std::optional<double> numberOf(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    return std::nullopt;
}

}  // namespace

nlohmann::json JsonHelper::parseWrapped(std::string_view text) {
    std::string wrapped;
    wrapped.reserve(text.size() + 16);
    wrapped.append("{ \"array\": ").append(text).append("}");
    // The last two flags make bad text throw and let comments through.
    return nlohmann::json::parse(wrapped, nullptr, true, true);
}

void JsonHelper::readMember(const nlohmann::json& value, int& field, bool strict, const char* key) {
    if (value.is_number_integer()) {
        const auto wide = value.get<long long>();
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(wide);
            return;
        }
        if (strict) wrongType(key, "an int in range");
        return;
    }
    // Strict refuses 12.0 as well, since it is parsed as a floating-point number; the tolerant
    // path then reads 12.
    if (strict) wrongType(key, "an integer");
    const auto number = numberOf(value);
    if (!number || !std::isfinite(*number)) return;
    const double cut = std::trunc(*number);
    // The range test precedes the cast because casting a double outside int's range is undefined;
    // -12.7 is cut to -12.
    if (cut >= std::numeric_limits<int>::min() && cut <= std::numeric_limits<int>::max())
        field = static_cast<int>(cut);
}

void JsonHelper::readMember(const nlohmann::json& value, double& field, bool strict,
                            const char* key) {
    if (value.is_number()) {
        field = value.get<double>();
        return;
    }
    if (strict) wrongType(key, "a number");
    if (const auto number = numberOf(value)) field = *number;
}

void JsonHelper::readMember(const nlohmann::json& value, float& field, bool strict,
                            const char* key) {
    // Starts from the field's own value, so a member that cannot be converted writes the same
    // value back.
    double wide = field;
    readMember(value, wide, strict, key);
    field = static_cast<float>(wide);
}

void JsonHelper::readMember(const nlohmann::json& value, bool& field, bool strict,
                            const char* key) {
    if (value.is_boolean()) {
        field = value.get<bool>();
        return;
    }
    if (strict) wrongType(key, "a boolean");
    if (value.is_number()) field = value.get<double>() != 0.0;
}

void JsonHelper::readMember(const nlohmann::json& value, std::string& field, bool strict,
                            const char* key) {
    if (value.is_string()) {
        field = value.get<std::string>();
        return;
    }
    if (strict) wrongType(key, "a string");
    // Only whole numbers become text; 1.5 or true leaves the field alone.
    if (value.is_number_integer()) field = std::to_string(value.get<long long>());
}
