#pragma once
// The load shared by the statistics and the kill tally: a record of counters read from the save
// store, where losing counts is worse than a stale shape. Whatever the stored text, the owner gets
// a usable record (an absent key or "{}": a fresh one), and text the next save would not write
// back the same is first kept aside under "<key>_unreadable" (Var::KeepUnreadable):
//  - text that is not JSON or holds a value of the wrong kind: kept aside, a fresh record;
//  - a key the record does not know (its next save would drop it): kept aside, the rest read;
//  - a dictionary whose two arrays differ in length anywhere in it: kept aside, that dictionary
//    empty and the rest read.
#include <set>
#include <string>
#include <string_view>

#include "engine/data/Fields.h"
#include "engine/data/Json.h"

namespace counter_records {

// The stored text under `key` ("{}" when absent).
std::string StoredText(std::string_view key);
void KeepAside(std::string_view key, std::string_view why);
void StoreText(std::string_view key, const std::string& text);
// Why the parsed text does not fit `known` top-level keys or holds an uneven dictionary; "" when it fits.
std::string Misfit(const engine::Json& j, const std::set<std::string, std::less<>>& known);

struct NameCollector {
    std::set<std::string, std::less<>> names;
    template <class F> void operator()(const char* name, const F&) { names.insert(name); }
};

template <class T> std::set<std::string, std::less<>> KnownKeys() {
    if constexpr (engine::HasFields<T>) {
        NameCollector collector;
        const T record{};
        record.VisitFields(collector);
        return collector.names;
    } else {
        return {"m_keys", "m_values"};  // a dictionary stored at the top
    }
}

}  // namespace counter_records

template <class T> T LoadCounterRecord(std::string_view key) {
    using namespace counter_records;
    const std::string text = StoredText(key);
    std::string why;
    const engine::Json j = engine::ParseJson(text, &why);
    if (j.is_discarded() || !j.is_object()) {
        KeepAside(key, why.empty() ? "it is not a JSON object" : why);
        return T{};
    }
    if (j.empty()) return T{};
    T record{};
    engine::FieldReader reader;
    if (!engine::ReadField(j, record, reader) || !reader.Ok()) {
        KeepAside(key, engine::JoinFieldErrors(reader.errors));
        return T{};
    }
    if (std::string misfit = Misfit(j, KnownKeys<T>()); !misfit.empty()) KeepAside(key, misfit);
    return record;
}

// Writes the record's JSON under `key` (the store is not flushed).
template <class T> void SaveCounterRecord(const T& record, std::string_view key) {
    counter_records::StoreText(key, engine::WriteField(record).dump());
}
