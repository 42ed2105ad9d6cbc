/*
 * Keeps the table of behaviour types and makes instances from it. Create() looks up the JSON
 * "type", runs that entry's create function and ties the new object to the entry; Clone() goes
 * back through that tie to copy the object as its real class. Registration therefore has to come
 * before any controller is loaded.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace engine {
namespace {
// Keyed by name; entries never move, so behaviours keep a pointer to theirs.
template <class Type> std::map<std::string, std::unique_ptr<Type>, std::less<>>& Registry() {
    // A local static is built on first call, so a registration run by another file's static
    // initialiser finds the map ready. The function is a template because Type is private to the
    // class and cannot be named here.
    static std::map<std::string, std::unique_ptr<Type>, std::less<>> types;
    return types;
}
}  // namespace

void StateMachineBehaviour::Add(Type type) {
    auto& types = Registry<Type>();
    auto it = types.find(type.name);
    if (it != types.end()) {
        // The same create pointer means the same class registered twice, which passes silently.
        if (it->second->create != type.create)
            Log::Error("StateMachineBehaviour: '", type.name, "' is already registered for another type; kept the first");
        return;
    }
    // The key is copied first, since moving type into the entry empties its name.
    std::string name = type.name;
    types.emplace(std::move(name), std::make_unique<Type>(std::move(type)));
}

const std::string& StateMachineBehaviour::TypeName() const {
    static const std::string unregistered = "StateMachineBehaviour";
    return type_ ? type_->name : unregistered;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const Json& entry, std::string_view where) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        Log::Error(where, ": a behaviour needs a \"type\" naming a registered behaviour, got ", QuoteJson(entry));
        return nullptr;
    }
    const std::string name = entry["type"].get<std::string>();
    auto& types = Registry<Type>();
    auto it = types.find(name);
    if (it == types.end()) {
        Log::Error(where, ": no behaviour type '", name, "' is registered; the behaviour is left out");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<StateMachineBehaviour> b = it->second->create(entry, &error);
    if (!error.empty()) Log::Error(where, ": behaviour '", name, "': ", error, " (those fields keep their defaults)");
    // Set after create, which knows only the class and leaves type_ null.
    b->type_ = it->second.get();
    return b;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Clone() const {
    // Needs an object that came from Create() or Clone(); type_ is null on one constructed
    // directly.
    std::unique_ptr<StateMachineBehaviour> b = type_->clone(*this);
    // Set again in case the class has its own copy constructor that does not copy the base.
    b->type_ = type_;
    return b;
}

}  // namespace engine
