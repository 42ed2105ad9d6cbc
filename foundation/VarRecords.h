#pragma once
// The definitions of Var's record templates (LoadData, SaveData, LoadOwnedRecord, ParseJson), with
// the JSON side they need: for the code that reads or writes stored records.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "foundation/SerializableDictionaryFields.h"
#include "foundation/Var.h"

namespace var_detail {

struct ZeroFields {
    template <class F> void operator()(const char*, F& field) {
        if constexpr (engine::HasFields<F>) field.VisitFields(*this);
        else field = F{};
    }
};

}  // namespace var_detail

template <class T> Var::Record<T> Var::EmptyValue() {
    if constexpr (ValueRecord<T>) {
        T record{};
        var_detail::ZeroFields zero;
        record.VisitFields(zero);
        return record;
    } else {
        return std::nullopt;
    }
}

template <class T, class Callback> void Var::ParseJson(std::string_view text, Callback&& callback) {
    ParseRecord<T>(text, "a record", std::forward<Callback>(callback));
}

template <class T, class Callback>
void Var::ParseRecord(std::string_view text, std::string_view what, Callback&& callback) {
    if (text.empty()) {
        callback(EmptyValue<T>(), false);
        return;
    }
    T record{};
    std::string error;
    if (engine::FromJsonText(text, record, &error)) {
        callback(Record<T>(std::move(record)), true);
        return;
    }
    engine::Log::Warning("Var: ", what, " does not read (", error, "): \"", text.substr(0, 120),
                         text.size() > 120 ? "...\"" : "\"");
    T fresh{};
    engine::FromJsonText("{}", fresh);
    callback(Record<T>(std::move(fresh)), false);
}

template <class T> Var::Record<T> Var::LoadData(std::string_view key) {
    // The last good read, with its key and text: a record read again unchanged (a replayed level,
    // a screen opened twice) is not parsed again. A bad read is not kept: it warns every time.
    struct Last {
        std::string key, text;
        Record<T> value;
    };
    static thread_local std::optional<Last> last;
    std::string text = StoredString(key);
    if (last && last->key == key && last->text == text) return last->value;
    T record{};
    std::string error;
    if (!engine::FromJsonText(text, record, &error)) {
        KeepUnreadable(key, error);
        return EmptyValue<T>();
    }
    Record<T> result(std::move(record));
    last = Last{std::string(key), std::move(text), result};
    return result;
}

template <class T> T Var::LoadOwnedRecord(std::string_view key) {
    T record{};
    std::string error;
    if (engine::FromJsonText(StoredString(key), record, &error)) return record;
    KeepUnreadable(key, error);
    T fresh{};
    engine::FromJsonText("{}", fresh);
    return fresh;
}

template <class T> void Var::SaveData(const T& record, std::string_view key) {
    StoreString(key, engine::ToJsonText(record));
}
