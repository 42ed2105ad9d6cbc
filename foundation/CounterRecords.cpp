/*
 * Does the parts of the counter-record load and save that do not depend on the record's type:
 * store access, setting aside unreadable text, and comparing parsed JSON with the expected shape.
 * LoadCounterRecord asks Misfit for a reason after a successful read, and a non-empty answer makes
 * it keep the stored text aside.
 */
#include "foundation/CounterRecords.h"

#include "engine/core/Engine.h"
#include "engine/data/KeyValueStore.h"
#include "foundation/Var.h"

namespace counter_records {

std::string StoredText(std::string_view key) { return engine::Engine::Store().GetString(key, "{}"); }

void StoreText(std::string_view key, const std::string& text) { engine::Engine::Store().SetString(key, text); }

void KeepAside(std::string_view key, std::string_view why) { Var::KeepUnreadable(key, why); }

namespace {

// The path of the first dictionary whose arrays differ in length; "" when none.
std::string UnevenDictionary(const engine::Json& j, const std::string& path) {
    // An object counts as a dictionary when it holds both arrays. Its children are searched too,
    // with the path growing on the way down, such as ".a.m_values[2]".
    if (j.is_object()) {
        const auto k = j.find("m_keys"), v = j.find("m_values");
        if (k != j.end() && v != j.end() && k->is_array() && v->is_array() && k->size() != v->size())
            return path.empty() ? "the top" : path;
        for (const auto& [name, value] : j.items())
            if (std::string found = UnevenDictionary(value, path + "." + name); !found.empty()) return found;
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            if (std::string found = UnevenDictionary(j[i], path + "[" + std::to_string(i) + "]"); !found.empty())
                return found;
    }
    return "";
}

}  // namespace

std::string Misfit(const engine::Json& j, const std::set<std::string, std::less<>>& known) {
    // Unknown keys are looked for first, so an uneven dictionary is reported only when every
    // top-level key is known.
    for (const auto& [name, value] : j.items())
        if (!known.count(name)) return "it has the unknown key \"" + name.substr(0, 40) + "\"";
    if (std::string uneven = UnevenDictionary(j, ""); !uneven.empty())
        return "the dictionary at " + uneven + " has unequal key and value lists and reads as empty";
    return "";
}

}  // namespace counter_records
