#pragma once
// Serialised event lists: the click of a button, the change of a toggle. An event holds persistent
// calls (wired in a template: a method of a component on an object of the same tree) and runtime
// listeners (added in code). Invoke runs the persistent calls in order, then the listeners in the
// order they were added. Copying an event (instantiating a template) copies its persistent calls
// only.
//
// Template form:  "onClick": [{"target": "Panel/Close", "method": "UIPanel.Hide"}]
// where the method is "<registered component type>.<method>" registered with EventMethods; a
// method may take no argument or the event's one argument. ENGINE_METHODS(T, A, B) registers
// "T.A" and "T.B" for T's methods A and B. How an event reads and writes as a component field is in
// UIEventFields.h, for the registration code.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/ForEach.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

class EventMethods {
public:
    template <class T> static void Register(std::string_view type, std::string_view method, void (T::*fn)()) {
        Table()[Key(type, method)] = {std::type_index(typeid(void)), [fn](Component& c, const void*) {
                                          if (auto* t = dynamic_cast<T*>(&c)) (t->*fn)();
                                      }};
    }
    template <class T, class A> static void Register(std::string_view type, std::string_view method, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        Table()[Key(type, method)] = {std::type_index(typeid(Arg)), [fn](Component& c, const void* arg) {
                                          if (auto* t = dynamic_cast<T*>(&c)) (t->*fn)(*static_cast<const Arg*>(arg));
                                      }};
    }

    struct Entry {
        std::type_index argument = std::type_index(typeid(void));
        std::function<void(Component&, const void*)> call;
    };
    static const Entry* Find(const std::string& key) {
        auto it = Table().find(key);
        return it == Table().end() ? nullptr : &it->second;
    }

private:
    static std::string Key(std::string_view type, std::string_view method) {
        return std::string(type) + "." + std::string(method);
    }
    static std::map<std::string, Entry>& Table() {
        static std::map<std::string, Entry> table;
        return table;
    }
};

struct PersistentCall {
    Ref<GameObject> target;
    std::string method;  // "Type.Method"
};

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
    UIEvent& operator=(const UIEvent& other) {
        persistent_ = other.persistent_;
        listeners_.clear();
        return *this;
    }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++nextId_, std::move(listener));
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return int(listeners_.size()); }
    int PersistentCount() const { return int(persistent_.size()); }
    int Count() const { return ListenerCount() + PersistentCount(); }

    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }
    std::vector<PersistentCall>& MutablePersistentCalls() { return persistent_; }

    void Invoke(Args... args) {
        for (const PersistentCall& call : std::vector<PersistentCall>(persistent_)) RunPersistent(call, args...);
        // A copy: a listener may add or remove listeners.
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) listener(args...);
    }

private:
    static void RunPersistent(const PersistentCall& call, Args... args) {
        GameObject* target = call.target.Get();
        const EventMethods::Entry* entry = EventMethods::Find(call.method);
        if (!target || !entry) {
            Log::Error("UIEvent: the call '", call.method, "' has ", !target ? "no target object" : "no registered method",
                       "; skipped");
            return;
        }
        const auto dot = call.method.find('.');
        const std::string type = call.method.substr(0, dot);
        for (int i = 0; i < target->ComponentCount(); ++i) {
            Component* c = target->GetComponentAt(i);
            const ComponentType* t = ComponentRegistry::Find(std::type_index(typeid(*c)));
            if (!t || t->name != type) continue;
            if (entry->argument == std::type_index(typeid(void))) {
                entry->call(*c, nullptr);
                return;
            }
            if constexpr (sizeof...(Args) == 1) {
                using First = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
                if (entry->argument == std::type_index(typeid(First))) {
                    const First value(args...);
                    entry->call(*c, &value);
                    return;
                }
            }
            Log::Error("UIEvent: '", call.method, "' takes an argument this event does not give; skipped");
            return;
        }
        Log::Error("UIEvent: '", target->Path(), "' has no ", type, " for the call '", call.method, "'; skipped");
    }

    std::vector<PersistentCall> persistent_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

}  // namespace engine

#define ENGINE_METHODS_ONE(T, method) ::engine::EventMethods::Register<T>(#T, #method, &T::method);
#define ENGINE_METHODS(T, ...) ENGINE_FOR_EACH_WITH(ENGINE_METHODS_ONE, T, __VA_ARGS__)
