/*
 * Turns the JSON form of a controller into parameters, layers, states and transitions, and looks
 * them up by hash or name. Loading runs from file to text to parsed JSON to a Reader that fills a
 * new controller in place. The Reader works in dependency order: parameters and named clips come
 * before layers, because states and conditions are resolved against them as they are read. Names
 * become indexes into the controller's lists, so later lookups by index need no strings. A broken
 * element is logged and dropped or given defaults; a root that is not an object, or one without
 * layers, fails the load.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace engine {

// Reads the JSON form; every problem is logged with the file and the element it concerns.
class AnimatorController::Reader {
public:
    // Holds a reference to the controller, which must outlive the reader, but its own copy of the
    // path for the messages.
    Reader(AnimatorController& out, std::string_view path) : c_(out), path_(path) {}

    // The order matters: speedParameter and conditions look up parameters_, and a state's "clip"
    // may name an entry of clips_, so both must be filled before the first layer is read.
    bool Read(const Json& root) {
        if (!root.is_object()) return Fail("", "expected an object with \"layers\"");
        if (const Json* params = List(root, "parameters", ""))
            for (std::size_t i = 0; i < params->size(); ++i) ReadParameter((*params)[i], "parameter " + std::to_string(i));
        if (const Json* clips = List(root, "clips", ""))
            for (std::size_t i = 0; i < clips->size(); ++i) ReadNamedClip((*clips)[i], "clip " + std::to_string(i));
        const Json* layers = List(root, "layers", "");
        // An absent, mistyped or empty list ends the load. Layers that are themselves broken do
        // not, since ReadLayer adds one layer for each entry whatever it holds.
        if (!layers || layers->empty()) return Fail("", "has no layers; nothing can play");
        for (std::size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], int(i));
        return true;
    }

private:
    // Returns false so that a reader can log and give up in one statement. An empty `where` means
    // the problem concerns the whole document, and its separator is dropped.
    bool Fail(const std::string& where, std::string_view message) {
        Log::Error("AnimatorController '", path_, "'", where.empty() ? "" : ": ", where, ": ", message);
        return false;
    }

    // A member that must be a list when present; null when absent or wrong (logged).
    const Json* List(const Json& obj, const char* key, const std::string& where) {
        auto it = obj.find(key);
        // An explicit null counts as absent here, without a message; the scalar readers below
        // reject null as a wrong type.
        if (it == obj.end() || it->is_null()) return nullptr;
        if (!it->is_array()) {
            Fail(where, std::string("\"") + key + "\" should be a list, got " + QuoteJson(*it));
            return nullptr;
        }
        return &*it;
    }
    // The contract shared by the four scalar readers: an absent key succeeds and leaves `out`
    // alone, so the caller's default stands; a wrong value is logged, returns false and also
    // leaves `out` alone.
    bool Number(const Json& obj, const char* key, float& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // Compared as a double before narrowing, so 1e39, which no float can hold, is refused
        // instead of becoming infinity. The negated <= also refuses NaN.
        if (!it->is_number() || !(std::fabs(it->get<double>()) <= std::numeric_limits<float>::max()))
            return Fail(where, std::string("\"") + key + "\" should be a number, got " + QuoteJson(*it));
        out = it->get<float>();
        return true;
    }
    bool Integer(const Json& obj, const char* key, int& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // Unsigned values need their own upper check: 18446744073709551615 reads as -1 when taken
        // as long long and would pass as a small number. A value written as 2.0 is not an integer
        // here and is refused.
        if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
            (it->is_number_unsigned() ? it->get<unsigned long long>() > unsigned(std::numeric_limits<int>::max())
                                      : it->get<long long>() > std::numeric_limits<int>::max()))
            return Fail(where, std::string("\"") + key + "\" should be an integer, got " + QuoteJson(*it));
        out = it->get<int>();
        return true;
    }
    bool Boolean(const Json& obj, const char* key, bool& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return Fail(where, std::string("\"") + key + "\" should be true or false, got " + QuoteJson(*it));
        out = it->get<bool>();
        return true;
    }
    bool Text(const Json& obj, const char* key, std::string& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) return Fail(where, std::string("\"") + key + "\" should be text, got " + QuoteJson(*it));
        out = it->get<std::string>();
        return true;
    }

    // `where` is taken by value because it starts as a position in the list and is reworded to the
    // parameter's name once that is known.
    void ReadParameter(const Json& j, std::string where) {
        if (!j.is_object()) {
            Fail(where, "expected an object, got " + QuoteJson(j));
            return;
        }
        Parameter p;
        std::string type;
        Text(j, "name", p.name, where);
        Text(j, "type", type, where);
        if (p.name.empty()) {
            Fail(where, "has no \"name\"; left out");
            return;
        }
        where = "parameter '" + p.name + "'";
        // There is no default type: a missing "type" leaves the text empty, matches none of these
        // and drops the parameter.
        if (type == "float") p.type = ParameterType::Float;
        else if (type == "int") p.type = ParameterType::Int;
        else if (type == "bool") p.type = ParameterType::Bool;
        else if (type == "trigger") p.type = ParameterType::Trigger;
        else {
            Fail(where, "\"type\" should be \"float\", \"int\", \"bool\" or \"trigger\", got \"" + type + "\"; left out");
            return;
        }
        // The default is read according to the type, with triggers sharing the bool field. A bad
        // default is logged, but the parameter is kept with its initial value.
        if (p.type == ParameterType::Float) Number(j, "default", p.defaultFloat, where);
        else if (p.type == ParameterType::Int) Integer(j, "default", p.defaultInt, where);
        else Boolean(j, "default", p.defaultBool, where);
        p.hash = AnimatorHash(p.name);
        // Tested by hash rather than by name, because lookups have nothing but the hash; two names
        // with the same id could not be told apart later.
        if (c_.parameterIndex_.count(p.hash)) {
            Fail(where, "is declared twice (or shares its id with another name); the first is kept");
            return;
        }
        // The size before push_back is the slot the parameter is about to take, so these two lines
        // must stay in this order.
        c_.parameterIndex_[p.hash] = int(c_.parameters_.size());
        c_.parameters_.push_back(std::move(p));
    }

    // Fills length, loop and events but never the name, which the caller sets beforehand. After a
    // problem the clip stays usable with whatever was read.
    void ReadClip(const Json& j, Clip& clip, const std::string& where) {
        if (!j.is_object()) {
            Fail(where, "a clip should be an object, got " + QuoteJson(j));
            return;
        }
        // Read into a copy so that a zero or negative length can be rejected without losing the
        // default held in the clip.
        float length = clip.length;
        Number(j, "length", length, where);
        if (length > 0) clip.length = length;
        else Fail(where, "\"length\" should be above 0 seconds; playing it as " + std::to_string(clip.length) + " s");
        Boolean(j, "loop", clip.loop, where);
        if (const Json* events = List(j, "events", where)) {
            for (std::size_t i = 0; i < events->size(); ++i) {
                const Json& e = (*events)[i];
                const std::string at = where + ", event " + std::to_string(i);
                if (!e.is_object()) {
                    Fail(at, "expected an object, got " + QuoteJson(e));
                    continue;
                }
                Event ev;
                Text(e, "function", ev.function, at);
                if (ev.function.empty()) {
                    Fail(at, "has no \"function\"; left out");
                    continue;
                }
                Number(e, "time", ev.time, at);
                Text(e, "string", ev.stringParameter, at);
                Number(e, "float", ev.floatParameter, at);
                Integer(e, "int", ev.intParameter, at);
                // Needs the final clip.length, so it must follow the length check. In a clip of 2
                // seconds an event at 2.5 moves to 2 and one at -1 moves to 0; an event exactly at
                // the end is accepted.
                if (ev.time < 0 || ev.time > clip.length) {
                    Fail(at, "\"time\" " + std::to_string(ev.time) + " lies outside the clip; moved to its nearer end");
                    ev.time = std::clamp(ev.time, 0.0f, clip.length);
                }
                clip.events.push_back(std::move(ev));
            }
            // Leaves the events in time order however the file lists them. The sort is stable, so
            // events at the same time keep their order in the file.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
        }
    }

    // An entry that is not an object never gets a name, so it is reported and dropped by the same
    // check as a nameless one.
    void ReadNamedClip(const Json& j, std::string where) {
        Clip clip;
        if (j.is_object()) Text(j, "name", clip.name, where);
        if (clip.name.empty()) {
            Fail(where, "has no \"name\"; left out");
            return;
        }
        where = "clip '" + clip.name + "'";
        ReadClip(j, clip, where);
        // emplace does not overwrite an existing key, which is what keeps the first clip. The
        // duplicate has been read in full by then, so its own problems are logged too.
        if (!clips_.emplace(clip.name, clip).second) Fail(where, "is declared twice; the first is kept");
    }

    // Adds exactly one layer on every path, even for a broken entry, so layer indexes match
    // positions in the file. The steps run in order: state names, state contents, default state,
    // any-state transitions, then exit targets.
    void ReadLayer(const Json& j, int index) {
        Layer layer;
        layer.name = "Layer " + std::to_string(index);
        std::string where = "layer " + std::to_string(index);
        if (!j.is_object()) {
            Fail(where, "expected an object, got " + QuoteJson(j) + "; it plays nothing");
            c_.layers_.push_back(std::move(layer));
            return;
        }
        Text(j, "name", layer.name, where);
        where = "layer '" + layer.name + "'";
        Number(j, "weight", layer.weight, where);
        layer.behaviours = Behaviours(j, where);

        // Names first, so transitions may point forward.
        std::map<std::string, int, std::less<>> names;
        // Runs parallel to layer.states and points into the JSON, which outlives this call. With
        // entries A, a nameless one and B, B is state 1 but entry 2, so the position in the file
        // cannot be used to find its contents.
        std::vector<const Json*> stateEntries;
        if (const Json* states = List(j, "states", where)) {
            for (std::size_t i = 0; i < states->size(); ++i) {
                const Json& s = (*states)[i];
                State state;
                if (s.is_object()) Text(s, "name", state.name, where);
                if (state.name.empty()) {
                    Fail(where + ", state " + std::to_string(i), "has no \"name\"; left out");
                    continue;
                }
                if (names.count(state.name)) {
                    Fail(where + ", state '" + state.name + "'", "is declared twice; the first is kept");
                    continue;
                }
                names[state.name] = int(layer.states.size());
                state.nameHash = AnimatorHash(state.name);
                // State "Run" of layer "Base" gets the hash of "Base.Run". The layer's name must
                // therefore be read before its states.
                state.fullPathHash = AnimatorHash(layer.name + "." + state.name);
                layer.states.push_back(std::move(state));
                stateEntries.push_back(&s);
            }
        }
        if (layer.states.empty()) Fail(where, "has no states; it plays nothing");

        // Second pass: `names` is complete and layer.states no longer grows, so the reference to
        // the state stays valid throughout the loop body.
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            State& state = layer.states[i];
            const Json& s = *stateEntries[i];
            const std::string at = where + ", state '" + state.name + "'";
            std::string tag;
            Text(s, "tag", tag, at);
            state.tagHash = AnimatorHash(tag);
            Number(s, "speed", state.speed, at);
            std::string speedParameter;
            Text(s, "speedParameter", speedParameter, at);
            if (!speedParameter.empty()) {
                // Stored as an index into parameters_, after checking that it is a float.
                // Otherwise the state keeps its initial speedParameter and is still loaded.
                const int p = c_.FindParameter(AnimatorHash(speedParameter));
                if (p < 0 || c_.parameters_[std::size_t(p)].type != ParameterType::Float)
                    Fail(at, "\"speedParameter\" '" + speedParameter + "' is not a float parameter; ignored");
                else state.speedParameter = p;
            }
            // A text value names a shared clip, which is copied into the state; anything else is
            // read as a clip written in place.
            if (auto clip = s.find("clip"); clip != s.end()) {
                if (clip->is_string()) {
                    auto found = clips_.find(clip->get<std::string>());
                    if (found == clips_.end()) Fail(at, "no clip '" + clip->get<std::string>() + "'; it plays an empty clip");
                    else state.clip = found->second;
                } else {
                    // A clip written in place takes the state's name; ReadClip does not look at a
                    // "name" inside it.
                    state.clip.name = state.name;
                    ReadClip(*clip, state.clip, at);
                }
            }
            state.behaviours = Behaviours(s, at);
            if (const Json* transitions = List(s, "transitions", at))
                for (std::size_t t = 0; t < transitions->size(); ++t)
                    ReadTransition((*transitions)[t], names, state.transitions, at + ", transition " + std::to_string(t));
        }

        // Looked up among the names that were kept, so a state dropped in the first pass cannot be
        // the default.
        std::string defaultState;
        Text(j, "defaultState", defaultState, where);
        if (!defaultState.empty()) {
            auto it = names.find(defaultState);
            if (it == names.end()) Fail(where, "no default state '" + defaultState + "'; the first state is the default");
            else layer.defaultState = it->second;
        }
        if (const Json* any = List(j, "anyState", where))
            for (std::size_t t = 0; t < any->size(); ++t)
                ReadTransition((*any)[t], names, layer.anyState, where + ", any-state transition " + std::to_string(t));
        // Exit transitions get their target here because the default state is not known while
        // transitions are read. With states Idle and Run and "defaultState" Run, each exit gets
        // `to` = 1, just as if it had named Run.
        for (auto& state : layer.states)
            for (auto& t : state.transitions)
                if (t.exit) t.to = layer.defaultState;
        for (auto& t : layer.anyState)
            if (t.exit) t.to = layer.defaultState;
        c_.layers_.push_back(std::move(layer));
    }

    // Appends to `out` only when the whole transition is good: one bad value drops it, since a
    // half-read one might fire at the wrong moment.
    void ReadTransition(const Json& j, const std::map<std::string, int, std::less<>>& names, std::vector<Transition>& out,
                        const std::string& where) {
        if (!j.is_object()) {
            Fail(where, "expected an object, got " + QuoteJson(j));
            return;
        }
        Transition t;
        bool ok = true;
        // &= does not short-circuit, so reading goes on after a bad value and several problems can
        // be logged in one load.
        ok &= Boolean(j, "exit", t.exit, where);
        // With "exit" true, "to" is not read at all, and t.to stays unset until ReadLayer fills it
        // in.
        if (!t.exit) {
            std::string to;
            ok &= Text(j, "to", to, where);
            auto it = names.find(to);
            if (it == names.end()) {
                Fail(where, to.empty() ? "needs \"to\" (a state) or \"exit\": true; left out" : "no state '" + to + "' to go to; left out");
                return;
            }
            t.to = it->second;
        }
        ok &= Boolean(j, "hasExitTime", t.hasExitTime, where);
        ok &= Number(j, "exitTime", t.exitTime, where);
        ok &= Number(j, "duration", t.duration, where);
        ok &= Number(j, "offset", t.offset, where);
        ok &= Boolean(j, "canTransitionToSelf", t.canTransitionToSelf, where);
        // Negative times are raised to 0 without a message: a duration of -0.5 becomes an
        // immediate switch.
        t.duration = std::max(0.0f, t.duration);
        t.offset = std::max(0.0f, t.offset);
        if (const Json* conditions = List(j, "conditions", where)) {
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                Condition c;
                // A bad condition drops the transition rather than just the condition, because
                // with fewer conditions it would fire more readily than written.
                if (!ReadCondition((*conditions)[i], c, where + ", condition " + std::to_string(i))) {
                    Fail(where, "left out for its bad condition");
                    return;
                }
                t.conditions.push_back(c);
            }
        }
        // Checked after the conditions so that their problems are reported as well.
        if (!ok) {
            Fail(where, "left out for its bad values");
            return;
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            Fail(where, "has neither conditions nor an exit time, so it would fire every frame; left out");
            return;
        }
        out.push_back(std::move(t));
    }

    // Fills `c` and returns true only if the parameter exists and the mode suits its type. On
    // false the contents of `c` may be partly set and must not be used.
    bool ReadCondition(const Json& j, Condition& c, const std::string& where) {
        if (!j.is_object()) return Fail(where, "expected an object, got " + QuoteJson(j));
        // The mode defaults to "true", so a bool or trigger condition needs just its "parameter";
        // an int or float one must state a mode or it fails the check below.
        std::string parameter, mode = "true";
        bool ok = Text(j, "parameter", parameter, where) && Text(j, "mode", mode, where) && Number(j, "threshold", c.threshold, where);
        if (!ok) return false;
        c.parameter = c_.FindParameter(AnimatorHash(parameter));
        if (c.parameter < 0) return Fail(where, "no parameter '" + parameter + "'");
        static const std::map<std::string, ConditionMode, std::less<>> modes = {
            {"true", ConditionMode::True},       {"false", ConditionMode::False},   {"greater", ConditionMode::Greater},
            {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
        auto m = modes.find(mode);
        if (m == modes.end()) return Fail(where, "unknown \"mode\" '" + mode + "'");
        c.mode = m->second;
        const ParameterType type = c_.parameters_[std::size_t(c.parameter)].type;
        // Triggers take only "true", bools "true" or "false", floats "greater" or "less", and ints
        // the four comparisons. For example, "equals" is refused on a float and accepted on an
        // int.
        const bool fits = type == ParameterType::Trigger ? c.mode == ConditionMode::True
                        : type == ParameterType::Bool    ? c.mode == ConditionMode::True || c.mode == ConditionMode::False
                        : type == ParameterType::Float   ? c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less
                                                         : c.mode != ConditionMode::True && c.mode != ConditionMode::False;
        if (!fits) return Fail(where, "mode '" + mode + "' does not apply to parameter '" + parameter + "'");
        return true;
    }

    // Used for both layers and states. Entries for which Create gives null are skipped, so
    // positions in the result may differ from those in the file.
    std::vector<std::shared_ptr<const StateMachineBehaviour>> Behaviours(const Json& j, const std::string& where) {
        std::vector<std::shared_ptr<const StateMachineBehaviour>> out;
        if (const Json* list = List(j, "behaviours", where))
            for (const Json& entry : *list)
                if (auto b = StateMachineBehaviour::Create(entry, "AnimatorController '" + path_ + "': " + where)) out.push_back(std::move(b));
        return out;
    }

    AnimatorController& c_;
    std::string path_;
    std::map<std::string, Clip, std::less<>> clips_;
};

// Returns null when the file cannot be opened, does not parse, or is refused by FromJson. `file`
// is what gets opened; `resourcePath` labels the messages and becomes the controller's path.
std::shared_ptr<AnimatorController> AnimatorController::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    // Binary mode keeps the bytes as they are, with no newline translation on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("AnimatorController '", resourcePath, "': cannot open ", file.string());
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    Json json = ParseJson(text, &error);
    if (json.is_discarded()) {
        Log::Error("AnimatorController '", resourcePath, "': ", file.string(), " is ", error);
        return nullptr;
    }
    return FromJson(json, resourcePath);
}

// Null means that Read refused the root or found no layers, and the partly filled controller is
// dropped. A non-null result may still lack elements that were logged and left out.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string_view path) {
    auto controller = std::shared_ptr<AnimatorController>(new AnimatorController());
    controller->path_ = path;
    Reader reader(*controller, path);
    if (!reader.Read(json)) return nullptr;
    return controller;
}

// Gives the index into parameters_, the same number that conditions and speedParameter store, or
// -1 for an unknown hash.
int AnimatorController::FindParameter(int hash) const {
    auto it = parameterIndex_.find(hash);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// Exact match on the name. Loading does not reject repeated layer names, so the first layer with
// the name wins.
int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return int(i);
    return -1;
}

// Accepts the hash of either the short name or the "layer.state" path, and returns the index that
// transitions use in `to`. A layer out of range gives -1, as an unknown state does, so callers
// need not check it first.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= int(layers_.size())) return -1;
    const auto& states = layers_[std::size_t(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return int(i);
    return -1;
}

}  // namespace engine
