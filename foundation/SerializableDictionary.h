#pragma once
// A keyed map that keeps its keys in first-insertion order (since the last Clear): every walk and
// every write follows it. Stored by the record mechanism as an object with two parallel arrays,
//     { "m_keys": [k0, k1, ...], "m_values": [v0, v1, ...] }
// and rebuilt on reading only when both arrays are there with the same length; otherwise the map
// stays as it was (a warning says why). Keys: integers, enumerations (stored as numbers) or text.
// The reading and writing are in SerializableDictionaryFields.h, for the code that reads records.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/ValueText.h"

template <class K, class V> class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    SerializableDictionary() = default;
    SerializableDictionary(std::initializer_list<Entry> entries) {
        entries_.reserve(entries.size());
        for (const Entry& e : entries) Add(e.first, e.second);
    }

    int Count() const { return int(entries_.size()); }
    bool ContainsKey(const K& key) const { return Find(key) != kNone; }
    // Throws std::invalid_argument when the key is there already.
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("SerializableDictionary: the key " + ValueText(key) + " is there already");
        entries_.emplace_back(key, std::move(value));
    }
    // Write by key: a new key goes at the end.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    // Read and write by key; a new key is added with the default value.
    V& operator[](const K& key) {
        const std::size_t at = Find(key);
        if (at != kNone) return entries_[at].second;
        return entries_.emplace_back(key, V{}).second;
    }
    // Throws std::out_of_range for a missing key.
    const V& At(const K& key) const {
        const std::size_t at = Find(key);
        if (at == kNone) throw std::out_of_range("SerializableDictionary: no key " + ValueText(key));
        return entries_[at].second;
    }
    bool TryGetValue(const K& key, V& value) const {
        const std::size_t at = Find(key);
        if (at == kNone) return false;
        value = entries_[at].second;
        return true;
    }
    void Clear() {
        entries_.clear();
    }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // A walk that may change the values in place (never the keys).
    template <class F> void ForEachValue(F&& f) {
        for (Entry& e : entries_) f(e.second);
    }

    // Int32 values only: a missing key is first added with 0, then grows by 1. Other values: nothing.
    void IncrementInt(const K& key) {
        if constexpr (std::is_same_v<V, std::int32_t>) ++(*this)[key];
    }
    // The key's value, or the value type's default (0, false, zero vector, none).
    V GetOrDefault(const K& key) const {
        const std::size_t at = Find(key);
        return at == kNone ? V{} : entries_[at].second;
    }
    // "key=value;key=value" in the map's order; "" when empty.
    std::string ToString() const {
        std::string text;
        for (const Entry& e : entries_) {
            if (!text.empty()) text += ';';
            text += ValueText(e.first) + "=" + ValueText(e.second);
        }
        return text;
    }

private:
    // The keys are few (enumerations, a handful of names): a walk of the entries finds one as soon
    // as a tree would, and a map copied with its component (every cloned template) allocates once.
    static constexpr std::size_t kNone = std::size_t(-1);
    std::size_t Find(const K& key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return i;
        return kNone;
    }

    std::vector<Entry> entries_;
};
