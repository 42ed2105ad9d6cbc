#pragma once
// How a type lists its fields, without what reads and writes them: component and record headers
// include this; the code that reads or writes the fields (registration, template loading, stored
// records) includes engine/data/Fields.h, which holds the JSON side. A type lists its fields once,
// with their JSON names (the member names) in declaration order:
//
//     struct LevelData {
//         int seed = 0;
//         std::vector<std::string> patterns;
//         ENGINE_FIELDS(seed, patterns)
//     };
//
// Where a JSON name cannot be a member name (a keyword, or a key templates use for something
// else), list the field as ("jsonName", member):
//     ENGINE_FIELDS(seed, ("used", usedPatterns))
//
// The field types Fields.h reads and writes are listed there.
#include "engine/core/ForEach.h"

// ---- ENGINE_FIELDS(a, b, c, ...) : up to 342 names (past that it does not compile) ----
#define ENGINE_FIELDS_FOR_EACH(...) ENGINE_FOR_EACH(ENGINE_FIELDS_ONE, __VA_ARGS__)
// One field: a member name, or a parenthesised ("jsonName", member) pair.
#define ENGINE_FIELDS_ONE(f) ENGINE_FIELDS_CAT(ENGINE_FIELDS_ONE_, ENGINE_FIELDS_IS_PAIR(f))(f)
#define ENGINE_FIELDS_ONE_0(f) visitor(#f, f);
#define ENGINE_FIELDS_ONE_1(f) ENGINE_FIELDS_NAMED f
#define ENGINE_FIELDS_NAMED(name, member) visitor(name, member);
#define ENGINE_FIELDS_IS_PAIR(f) ENGINE_FIELDS_SECOND(ENGINE_FIELDS_PROBE f, 0, )
#define ENGINE_FIELDS_PROBE(...) ~, 1
#define ENGINE_FIELDS_SECOND(...) ENGINE_FIELDS_SECOND_I(__VA_ARGS__)
#define ENGINE_FIELDS_SECOND_I(a, b, ...) b
#define ENGINE_FIELDS_CAT(a, b) ENGINE_FIELDS_CAT_I(a, b)
#define ENGINE_FIELDS_CAT_I(a, b) a##b
// ENGINE_FIELDS() lists none: the type is a component templates may name but not set.
#define ENGINE_FIELDS(...)                                                    \
    template <class V> void VisitFields([[maybe_unused]] V& visitor) {        \
        ENGINE_FIELDS_FOR_EACH(__VA_ARGS__)                                   \
    }                                                                         \
    template <class V> void VisitFields([[maybe_unused]] V& visitor) const {  \
        ENGINE_FIELDS_FOR_EACH(__VA_ARGS__)                                   \
    }
// The same for a type whose base has fields of its own: the base's come first.
#define ENGINE_FIELDS_BASE(Base, ...)                                                       \
    template <class V> void VisitFields(V& visitor) {                                       \
        Base::VisitFields(visitor);                                                         \
        ENGINE_FIELDS_FOR_EACH(__VA_ARGS__)                                                 \
    }                                                                                       \
    template <class V> void VisitFields(V& visitor) const {                                 \
        Base::VisitFields(visitor);                                                         \
        ENGINE_FIELDS_FOR_EACH(__VA_ARGS__)                                                 \
    }

