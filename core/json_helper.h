#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// Readers of the game's data tables: a JSON array of row objects whose keys are the row's field
// names. A row type lists its members once:
//
//     template <class V> void visitFields(V&& visit) { visit("name", name); visit("gift", gift); }
//
// Members missing from a row keep the row's default value and unknown members are ignored, in
// both readers. They differ in what they accept as a value:
//   readJsonArray (the general reader) wants every present member to have the field's JSON type
//   (an integer for an int, a string for a text) and every element to be an object; anything else
//   throws.
//   getJsonArray (the tolerant fallback) converts what it can (12.7 into an int reads 12, true
//   into a number reads 1), leaves a member it cannot convert at its default, reads an element
//   that is not an object as a default row (so later rows keep their positions), and accepts
//   comments in the text. It throws only when the text is not JSON or not an array.
class JsonHelper {
  public:
    template <class T>
    static std::vector<T> readJsonArray(std::string_view text) {
        const nlohmann::json rows = nlohmann::json::parse(text);
        if (!rows.is_array()) throw std::invalid_argument("the table text is not a JSON array");
        std::vector<T> out;
        out.reserve(rows.size());
        for (const auto& element : rows) out.push_back(readRow<T>(element, true));
        return out;
    }

    // The text is read as the member "array" of a wrapper object, { "array": <text>}.
    template <class T>
    static std::vector<T> getJsonArray(std::string_view text) {
        const nlohmann::json wrapper = parseWrapped(text);
        const nlohmann::json& rows = wrapper.at("array");
        if (!rows.is_array()) throw std::invalid_argument("the table text is not a JSON array");
        std::vector<T> out;
        out.reserve(rows.size());
        for (const auto& element : rows) out.push_back(readRow<T>(element, false));
        return out;
    }

    // The table rule: the general reader first and, when it fails for any reason, the tolerant
    // reader on the same text. Empty when both fail; `error` then receives both reasons.
    template <class T>
    static std::optional<std::vector<T>> parseTable(std::string_view text,
                                                    std::string* error = nullptr) {
        std::string generalError;
        try {
            return readJsonArray<T>(text);
        } catch (const std::exception& e) {
            generalError = e.what();
        }
        try {
            return getJsonArray<T>(text);
        } catch (const std::exception& e) {
            if (error) *error = generalError + "; fallback reader: " + e.what();
        }
        return std::nullopt;
    }

  private:
    static nlohmann::json parseWrapped(std::string_view text);

    template <class T>
    static T readRow(const nlohmann::json& element, bool strict) {
        T row{};
        if (!element.is_object()) {
            if (strict) throw std::invalid_argument("a table row is not a JSON object");
            return row;
        }
        row.visitFields([&](const char* key, auto& field) {
            auto it = element.find(key);
            if (it == element.end()) return;
            readMember(*it, field, strict, key);
        });
        return row;
    }

    template <class E>
    requires std::is_enum_v<E>
    static void readMember(const nlohmann::json& value, E& field, bool strict, const char* key) {
        std::underlying_type_t<E> raw = static_cast<std::underlying_type_t<E>>(field);
        readMember(value, raw, strict, key);
        field = static_cast<E>(raw);
    }
    static void readMember(const nlohmann::json& value, int& field, bool strict, const char* key);
    static void readMember(const nlohmann::json& value, float& field, bool strict, const char* key);
    static void readMember(const nlohmann::json& value, double& field, bool strict,
                           const char* key);
    static void readMember(const nlohmann::json& value, bool& field, bool strict, const char* key);
    static void readMember(const nlohmann::json& value, std::string& field, bool strict,
                           const char* key);
};
