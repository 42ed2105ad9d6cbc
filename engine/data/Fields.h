#pragma once
// Reading and writing the fields a type lists with ENGINE_FIELDS (engine/data/FieldList.h): the
// one mechanism behind stored records, the remote-configuration record and the serialised fields of
// template components. Component and record headers include FieldList.h only; this header, with
// the JSON library, is for the code that reads or writes fields (component registration, template
// loading, stored and remote records).
//
// Supported field types: bool, integers, floats, enums (as ints), std::string, vectors and colours
// (JSON arrays), quaternions ([x, y, z, w]), std::vector, std::map<std::string, T>, nested records,
// Json (kept as is), Ref<T> (template components: a path from the template root) and
// std::shared_ptr<Asset> (a resource path).
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/FieldTraitsFwd.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace engine {

class GameObject;
// Points `ref` at `object` or at its component of type T; false when it has none (in GameObject.h).
template <class T, class G> bool AssignRef(Ref<T>& ref, G& object);

// What a read reports: every field that failed, with where it was.
struct FieldReader {
    struct PendingRef {
        std::string path;                             // from the template root
        std::string where;                            // for the error message
        std::function<bool(GameObject&)> assign;      // false: the object lacks the wanted type
    };

    std::vector<std::string> errors;
    std::vector<std::string> where;          // the field path being read
    std::vector<PendingRef>* refs = nullptr;  // null: references are not allowed here

    void Fail(std::string_view message);
    std::string Where() const;
    bool Ok() const { return errors.empty(); }
};

// Maps objects of a template tree to their copies when a tree is cloned.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual Object* Map(Object* original) const = 0;  // the original when it lies outside the tree
};

struct CountingVisitor {
    int count = 0;
    template <class F> void operator()(const char*, const F&) { ++count; }
};

template <class T>
concept HasFields = requires(T& t, CountingVisitor& v) { t.VisitFields(v); };

template <class T> struct FieldTraits;  // a field of a type not listed above does not compile

template <class T> bool ReadField(const Json& j, T& value, FieldReader& r) { return FieldTraits<T>::Read(j, value, r); }
template <class T> Json WriteField(const T& value) { return FieldTraits<T>::Write(value); }

template <class T> constexpr bool FieldHasRefs() {
    if constexpr (requires { FieldTraits<T>::kHasRefs; }) return FieldTraits<T>::kHasRefs;
    else return false;
}
template <class T> void RemapField(T& value, const RefRemap& remap) {
    if constexpr (FieldHasRefs<T>()) FieldTraits<T>::Remap(value, remap);
}

bool ExpectType(const Json& j, bool ok, std::string_view expected, FieldReader& r);
// The first few errors, "; "-separated, then "and N more".
std::string JoinFieldErrors(const std::vector<std::string>& errors);

template <> struct FieldTraits<bool> {
    static bool Read(const Json& j, bool& v, FieldReader& r) {
        if (!ExpectType(j, j.is_boolean(), "true or false", r)) return false;
        v = j.get<bool>();
        return true;
    }
    static Json Write(bool v) { return v; }
};

template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
struct FieldTraits<T> {
    static bool Read(const Json& j, T& v, FieldReader& r) {
        if (!ExpectType(j, j.is_number(), "an integer", r)) return false;
        long long x = 0;
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if constexpr (std::is_unsigned_v<T>) {  // all of an unsigned field's range, past that of long long
                if (u > std::uint64_t(std::numeric_limits<T>::max())) return OutOfRange(j, r);
                v = T(u);
                return true;
            }
            if (u > std::uint64_t(std::numeric_limits<long long>::max())) return OutOfRange(j, r);
            x = (long long)u;
        } else if (j.is_number_float()) {
            const double d = j.get<double>();  // 3.0 is an integer; 3.5 is not
            if (!(d >= -9.2e18 && d <= 9.2e18) || d != double((long long)d)) {
                r.Fail("expected an integer, got " + QuoteJson(j));
                return false;
            }
            x = (long long)d;
        } else {
            x = j.get<long long>();
        }
        const bool fits = std::is_unsigned_v<T> ? x >= 0 && std::uint64_t(x) <= std::uint64_t(std::numeric_limits<T>::max())
                                                : x >= (long long)std::numeric_limits<T>::min() && x <= (long long)std::numeric_limits<T>::max();
        if (!fits) return OutOfRange(j, r);
        v = T(x);
        return true;
    }
    static Json Write(T v) { return v; }

private:
    static bool OutOfRange(const Json& j, FieldReader& r) {
        r.Fail("the integer " + QuoteJson(j) + " is out of range");
        return false;
    }
};

// A number that is not finite once it is a T (1e39 as a float, NaN, infinity) is refused like an
// integer out of range: taken as infinity it would stall whatever counts or waits by it.
template <std::floating_point T> bool ReadFinite(const Json& j, T& v, FieldReader& r) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || d > double(std::numeric_limits<T>::max()) || d < -double(std::numeric_limits<T>::max())) {
        r.Fail("the number " + QuoteJson(j) + " is out of range");
        return false;
    }
    v = T(d);
    return true;
}

template <std::floating_point T> struct FieldTraits<T> {
    static bool Read(const Json& j, T& v, FieldReader& r) {
        if (!ExpectType(j, j.is_number(), "a number", r)) return false;
        return ReadFinite(j, v, r);
    }
    static Json Write(T v) { return v; }
};

template <class T>
    requires std::is_enum_v<T>
struct FieldTraits<T> {
    using Int = std::underlying_type_t<T>;
    static bool Read(const Json& j, T& v, FieldReader& r) {
        Int i{};
        if (!FieldTraits<Int>::Read(j, i, r)) return false;
        v = T(i);
        return true;
    }
    static Json Write(T v) { return Int(v); }
};

template <> struct FieldTraits<std::string> {
    static bool Read(const Json& j, std::string& v, FieldReader& r) {
        if (!ExpectType(j, j.is_string(), "text", r)) return false;
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

template <> struct FieldTraits<Json> {
    static bool Read(const Json& j, Json& v, FieldReader&) {
        v = j;
        return true;
    }
    static Json Write(const Json& v) { return v; }
};

// Vectors and colours: [x, y(, z(, w))]; shorter arrays leave the rest as they were.
template <glm::length_t N> struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool Read(const Json& j, V& v, FieldReader& r) {
        if (!ExpectType(j, j.is_array() && j.size() <= std::size_t(N), "an array of up to " + std::to_string(N) + " numbers", r)) return false;
        V out = v;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                r.Fail("expected numbers, got " + QuoteJson(j));
                return false;
            }
            if (!ReadFinite(j[i], out[glm::length_t(i)], r)) return false;
        }
        v = out;
        return true;
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

template <> struct FieldTraits<Quaternion> {
    static bool Read(const Json& j, Quaternion& q, FieldReader& r) {
        if (!ExpectType(j, j.is_array() && j.size() == 4, "[x, y, z, w]", r)) return false;
        for (const auto& e : j)
            if (!e.is_number()) return ExpectType(j, false, "[x, y, z, w]", r);
        float x = 0, y = 0, z = 0, w = 0;
        if (!ReadFinite(j[0], x, r) || !ReadFinite(j[1], y, r) || !ReadFinite(j[2], z, r) || !ReadFinite(j[3], w, r)) return false;
        q = Quaternion(w, x, y, z);
        return true;
    }
    static Json Write(const Quaternion& q) { return Json::array({q.x, q.y, q.z, q.w}); }
};

// Forgets the references queued since `first` (their slots are being thrown away); false.
bool DropRefsFrom(FieldReader& r, std::size_t first);

struct FieldScope {
    FieldReader& r;
    FieldScope(FieldReader& reader, std::string name) : r(reader) { r.where.push_back(std::move(name)); }
    ~FieldScope() { r.where.pop_back(); }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static constexpr bool kHasRefs = FieldHasRefs<T>();
    static bool Read(const Json& j, std::vector<T>& v, FieldReader& r) {
        if (!ExpectType(j, j.is_array(), "a list", r)) return false;
        const std::size_t firstRef = r.refs ? r.refs->size() : 0;
        std::vector<T> out(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope scope(r, "[" + std::to_string(i) + "]");
            if constexpr (std::is_same_v<T, bool>) {  // vector<bool> hands out proxies, not references
                bool e = false;
                ok = ReadField(j[i], e, r) && ok;
                out[i] = e;
            } else {
                ok = ReadField(j[i], out[i], r) && ok;
            }
        }
        // A list with a bad element stays as it was; its pending references go with `out`.
        if (!ok) return DropRefsFrom(r, firstRef);
        v = std::move(out);  // moves the buffer: pending references into it stay valid
        return true;
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(WriteField(e));
        return a;
    }
    static void Remap(std::vector<T>& v, const RefRemap& m) {
        if constexpr (kHasRefs)
            for (T& e : v) RemapField(e, m);
    }
};

template <class T> struct FieldTraits<std::map<std::string, T>> {
    static constexpr bool kHasRefs = FieldHasRefs<T>();
    static bool Read(const Json& j, std::map<std::string, T>& v, FieldReader& r) {
        if (!ExpectType(j, j.is_object(), "an object", r)) return false;
        const std::size_t firstRef = r.refs ? r.refs->size() : 0;
        std::map<std::string, T> out;
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldScope scope(r, "." + it.key());
            ok = ReadField(it.value(), out[it.key()], r) && ok;
        }
        if (!ok) return DropRefsFrom(r, firstRef);
        v = std::move(out);  // moves the nodes: pending references into them stay valid
        return true;
    }
    static Json Write(const std::map<std::string, T>& v) {
        Json o = Json::object();
        for (const auto& [k, e] : v) o[k] = WriteField(e);
        return o;
    }
    static void Remap(std::map<std::string, T>& v, const RefRemap& m) {
        for (auto& [k, e] : v) RemapField(e, m);
    }
};

// ---- records ----

struct RecordReadVisitor {
    const Json& j;
    FieldReader& r;
    bool ok = true;
    template <class F> void operator()(const char* name, F& field) {
        auto it = j.find(name);
        if (it == j.end()) return;  // missing: keep the default
        FieldScope scope(r, std::string(r.where.empty() ? "" : ".") + name);
        ok = ReadField(*it, field, r) && ok;
    }
};

struct RecordWriteVisitor {
    Json& j;
    template <class F> void operator()(const char* name, const F& field) { j[name] = WriteField(field); }
};

struct RecordRemapVisitor {
    const RefRemap& m;
    template <class F> void operator()(const char*, F& field) { RemapField(field, m); }
};

template <HasFields T> struct FieldTraits<T> {
    static constexpr bool kHasRefs = true;  // a visit; RemapField on plain fields is a no-op
    static bool Read(const Json& j, T& v, FieldReader& r) {
        if (!ExpectType(j, j.is_object(), "an object", r)) return false;
        RecordReadVisitor visitor{j, r};
        v.VisitFields(visitor);
        return visitor.ok;
    }
    static Json Write(const T& v) {
        Json j = Json::object();
        RecordWriteVisitor visitor{j};
        v.VisitFields(visitor);
        return j;
    }
    static void Remap(T& v, const RefRemap& m) {
        RecordRemapVisitor visitor{m};
        v.VisitFields(visitor);
    }
};

// Reads a record from JSON. Missing keys keep their defaults, unknown keys are ignored; a value of
// the wrong type leaves that field at its default (a list or map with one bad element is kept
// whole) and makes the read fail, with the failures in `error` ("seed: expected an integer, got \"x\"";
// past the first few, only their count: a list of a million bad elements makes one short line).
template <HasFields T> bool FromJson(const Json& j, T& record, std::string* error = nullptr) {
    FieldReader r;
    const bool ok = FieldTraits<T>::Read(j, record, r) && r.Ok();
    if (!ok && error) *error = JoinFieldErrors(r.errors);
    return ok;
}

// The same from text; text that is not JSON, or nested too deep, fails with the reason (ParseJson).
template <HasFields T> bool FromJsonText(std::string_view text, T& record, std::string* error = nullptr) {
    std::string why;
    Json j = ParseJson(text, &why);
    if (j.is_discarded()) {
        if (error) *error = why;
        return false;
    }
    return FromJson(j, record, error);
}

template <HasFields T> Json ToJson(const T& record) { return FieldTraits<T>::Write(record); }
template <HasFields T> std::string ToJsonText(const T& record) { return ToJson(record).dump(); }

// ---- references and assets (template components) ----

template <class T> struct FieldTraits<Ref<T>> {
    static constexpr bool kHasRefs = true;
    // A path from the template root ("" or "." is the root itself); resolved once the tree is built.
    static bool Read(const Json& j, Ref<T>& v, FieldReader& r) {
        v.Reset();
        if (j.is_null()) return true;
        if (!ExpectType(j, j.is_string(), "a path from the template root", r)) return false;
        if (!r.refs) {
            r.Fail("object references are only allowed in template components");
            return false;
        }
        Ref<T>* slot = &v;
        r.refs->push_back({j.get<std::string>(), r.Where(), [slot](GameObject& o) { return AssignRef(*slot, o); }});
        return true;
    }
    static Json Write(const Ref<T>&) { return Json(); }  // paths are not kept once resolved
    static void Remap(Ref<T>& v, const RefRemap& m) {
        T* target = v.Get();
        if (!target) return;
        Object* original = AsObject(target);
        Object* mapped = m.Map(original);
        if (mapped == original) return;
        if constexpr (std::is_base_of_v<Object, T>) v = Ref<T>(static_cast<T*>(mapped));
        else v = Ref<T>(dynamic_cast<T*>(mapped));
    }
    static Object* AsObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) return target;
        else return dynamic_cast<Object*>(target);
    }
};

template <AssetType T> struct FieldTraits<std::shared_ptr<T>> {
    static bool Read(const Json& j, std::shared_ptr<T>& v, FieldReader& r) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (!ExpectType(j, j.is_string(), "a resource path", r)) return false;
        std::shared_ptr<T> asset = Resources::Load<T>(j.get<std::string>());
        if (!asset) {
            r.Fail("no asset '" + j.get<std::string>() + "'");
            return false;
        }
        v = std::move(asset);
        return true;
    }
    static Json Write(const std::shared_ptr<T>& v) {
        if constexpr (requires { v->Path(); }) return v ? Json(std::string(v->Path())) : Json();
        else return Json();
    }
};

}  // namespace engine
