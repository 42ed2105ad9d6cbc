#pragma once
// Readers of the number arrays that remote-configuration keys carry as JSON text: one level
// ("[8,16]"), two levels ("[[50, -0.02], [100, 0]]") and three levels. They never throw: text that
// does not read logs "Failed To parse <json>, with default <fallback>" and gives the caller's
// fallback text read the same way, or nothing (one level: an empty array; two and three levels:
// the rows read before the failure).
//
// The one-level reader goes through the engine's record reader, whose top level is an object, so
// "[1,2]" is read as { "array" : [1,2] }. The deeper readers re-quote the text so that each row
// becomes a string, then read every row on its own; a row must not be empty.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"

namespace QuixUtils {

namespace detail {
// `json` with a quotation mark after its first "[" and before its last "]"; "" when either is missing.
std::string QuoteInner(std::string_view json);
// "[1,2],[3,4]" to "\"[1,2]\",\"[3,4]\"": each "[" up to the next "]" becomes a string.
std::string QuoteRows(std::string text);
// The same by depth: each top-level group "[[..],[..]]" becomes a string.
std::string QuoteTables(std::string_view text);
void WarnFailed(std::string_view json, std::string_view fallback);
}  // namespace detail

template <class T> struct JsonWrap {
    std::vector<T> array;
    ENGINE_FIELDS(array)

    // An empty fallback means none.
    static std::vector<T> FromJson(std::string_view json, std::string_view fallback = {});
};

// The record of the re-quoting step: the rows (or tables) as texts.
struct JsonWrapIntermediate {
    std::vector<std::string> array;
    ENGINE_FIELDS(array)

    // Each text followed by "  :  "; for debugging.
    std::string ToString() const;
};

template <class T> struct JsonWrap2 {
    using Intermediate = JsonWrapIntermediate;
    std::vector<std::vector<T>> array;  // the record's declared shape; FromJson does not use it
    ENGINE_FIELDS(array)

    static std::vector<std::vector<T>> FromJson(std::string_view json, std::string_view fallback = {});
};

template <class T> struct JsonWrap3 {
    using Intermediate = JsonWrapIntermediate;
    std::vector<std::vector<std::vector<T>>> array;  // as above
    ENGINE_FIELDS(array)

    static std::vector<std::vector<std::vector<T>>> FromJson(std::string_view json, std::string_view fallback = {});
};

// ---- definitions ----

template <class T> std::vector<T> JsonWrap<T>::FromJson(std::string_view json, std::string_view fallback) {
    if (json.empty()) return {};  // the record reader makes no record of nothing
    JsonWrap record;
    if (engine::FromJsonText(json, record)) return std::move(record.array);
    record = JsonWrap();
    if (engine::FromJsonText("{ \"array\" : " + std::string(json) + " }", record)) return std::move(record.array);
    detail::WarnFailed(json, fallback);
    if (fallback.empty()) return {};
    return FromJson(fallback, {});
}

namespace detail {

// The two- and three-level readers differ only in how they quote the groups and read one group.
template <class Row, class Quote, class ReadGroup>
std::vector<Row> ReadGroups(std::string_view json, std::string_view fallback, Quote quote, ReadGroup readGroup) {
    std::vector<Row> rows;
    auto failed = [&]() -> std::vector<Row> {
        WarnFailed(json, fallback);
        if (fallback.empty()) return rows;
        return ReadGroups<Row>(fallback, {}, quote, readGroup);
    };
    JsonWrapIntermediate inner;
    if (!engine::FromJsonText("{ \"array\" : " + QuoteInner(json) + " }", inner) || inner.array.size() != 1) return failed();
    const std::vector<std::string> groups = JsonWrap<std::string>::FromJson("[" + quote(std::move(inner.array[0])) + "]");
    if (groups.empty()) return failed();  // "Bad Parse"
    for (const std::string& group : groups) {
        Row row = readGroup(group);
        if (row.empty()) return failed();  // "BAD PARSE"
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace detail

template <class T>
std::vector<std::vector<T>> JsonWrap2<T>::FromJson(std::string_view json, std::string_view fallback) {
    return detail::ReadGroups<std::vector<T>>(
        json, fallback, [](std::string text) { return detail::QuoteRows(std::move(text)); },
        [](const std::string& group) { return JsonWrap<T>::FromJson(group); });
}

template <class T>
std::vector<std::vector<std::vector<T>>> JsonWrap3<T>::FromJson(std::string_view json, std::string_view fallback) {
    return detail::ReadGroups<std::vector<std::vector<T>>>(
        json, fallback, [](std::string text) { return detail::QuoteTables(text); },
        [](const std::string& group) { return JsonWrap2<T>::FromJson(group); });
}

}  // namespace QuixUtils
