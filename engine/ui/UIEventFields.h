/*
 * Turns a JSON list into an event's persistent calls and back, and moves their targets over when a
 * tree is copied. Read checks each entry, stores its method name and queues its target path; the
 * object is filled in later through a pointer to the entry's slot. Until then the event must not
 * be copied or its list changed, as the queued pointers lead into that list's buffer.
 */
#pragma once
// How a UIEvent reads and writes as a template component field: a list of persistent calls,
//     [{"target": "Panel/Close", "method": "UIPanel.Hide"}]
// whose targets resolve once the tree is built. Registration code of a component with an event
// field includes this.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class... Args> struct FieldTraits<UIEvent<Args...>> {
    static constexpr bool kHasRefs = true;
    static bool Read(const Json& j, UIEvent<Args...>& v, FieldReader& r) {
        if (!ExpectType(j, j.is_array(), "a list of {\"target\", \"method\"}", r)) return false;
        // Sized up front and never grown, because the queued callbacks keep pointers to its
        // elements.
        std::vector<PersistentCall> calls(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope scope(r, "[" + std::to_string(i) + "]");
            const Json& e = j[i];
            const auto method = e.is_object() ? e.find("method") : e.end();
            // The tests run in this order so that the iterator is read only when it points at a
            // member. The dot is required because a call is later split there: "UIPanel.Hide"
            // gives the type "UIPanel".
            if (!e.is_object() || method == e.end() || !method->is_string() ||
                method->get<std::string>().find('.') == std::string::npos) {
                r.Fail("expected {\"target\": path, \"method\": \"Type.Method\"}, got " + QuoteJson(e));
                ok = false;
                // Reading goes on after a bad entry, so one pass reports the problems of the whole
                // list.
                continue;
            }
            calls[i].method = method->get<std::string>();
            std::string path;
            if (auto target = e.find("target"); target != e.end()) {
                if (!target->is_string()) {
                    r.Fail("target: expected a path from the template root");
                    ok = false;
                    continue;
                }
                path = target->get<std::string>();
            }
            if (!r.refs) {
                r.Fail("event calls are only allowed in template components");
                return false;
            }
            PersistentCall* slot = &calls[i];
            // An entry without a target is queued too, with an empty path.
            r.refs->push_back({path, r.Where(), [slot](GameObject& o) {
                                   slot->target = Ref<GameObject>(&o);
                                   return true;
                               }});
        }
        v = UIEvent<Args...>();
        v.MutablePersistentCalls() = std::move(calls);  // moves the buffer: the pending slots stay valid
        return ok;
    }
    static Json Write(const UIEvent<Args...>& v) {
        Json a = Json::array();
        for (const PersistentCall& c : v.PersistentCalls()) a.push_back(Json{{"method", c.method}});
        return a;
    }
    // A call whose target is null keeps it; the others get the object the map gives.
    static void Remap(UIEvent<Args...>& v, const RefRemap& m) {
        for (PersistentCall& c : v.MutablePersistentCalls())
            if (GameObject* t = c.target.Get()) c.target = Ref<GameObject>(static_cast<GameObject*>(m.Map(t)));
    }
};

}  // namespace engine
