/*
 * Lets the engine's field mechanism read, write and remap a SerializableDictionary. Reading
 * gathers both arrays in temporaries and changes the map only once they are accepted. Writing puts
 * each key and its value at the same index, in the map's order, and reading inserts them in that
 * order, so the order survives a round trip.
 */
#pragma once
// How a SerializableDictionary reads and writes as a record field: { "m_keys": [...], "m_values": [...] }.
// Code that reads or writes a record holding one (registration, stored records) includes this.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "foundation/SerializableDictionary.h"

namespace engine {

template <class K, class V> struct FieldTraits<SerializableDictionary<K, V>> {
    // Only the values count here, as Remap visits no keys.
    static constexpr bool kHasRefs = FieldHasRefs<V>();

    static bool Read(const Json& j, SerializableDictionary<K, V>& map, FieldReader& r) {
        if (!ExpectType(j, j.is_object(), "an object with m_keys and m_values", r)) return false;
        std::vector<K> keys;
        std::vector<V> values;
        bool ok = true;
        const auto k = j.find("m_keys");
        const auto v = j.find("m_values");
        if (k != j.end()) {
            FieldScope scope(r, ".m_keys");
            ok = ReadField(*k, keys, r) && ok;
        }
        if (v != j.end()) {
            FieldScope scope(r, ".m_values");
            // The call stands before ok, so the values are read and their errors gathered even
            // when the keys failed.
            ok = ReadField(*v, values, r) && ok;
        }
        if (!ok) return false;
        if (k == j.end() || v == j.end() || keys.size() != values.size()) {
            Log::Warning("A stored dictionary", r.where.empty() ? "" : " at ", r.Where(), " has ", keys.size(), " keys and ",
                         values.size(), " values; it is left as it was");
            // Reported as success, unlike an unreadable element, so mismatched arrays alone do not
            // fail the surrounding record.
            return true;
        }
        map.Clear();
        // Set accepts a repeated key where Add would throw: keys 1, 2, 1 with values a, b, c give
        // 1=c, 2=b.
        for (std::size_t i = 0; i < keys.size(); ++i) map.Set(keys[i], std::move(values[i]));
        return true;
    }

    static Json Write(const SerializableDictionary<K, V>& map) {
        Json keys = Json::array(), values = Json::array();
        for (const auto& [key, value] : map) {
            keys.push_back(WriteField(key));
            values.push_back(WriteField(value));
        }
        Json stored = Json::object();
        stored["m_keys"] = std::move(keys);
        stored["m_values"] = std::move(values);
        return stored;
    }

    static void Remap(SerializableDictionary<K, V>& map, const RefRemap& m) {
        map.ForEachValue([&](V& value) { RemapField(value, m); });
    }
};

}  // namespace engine
