#pragma once
// ENGINE_FIELDS for a component that extends another registered one: the base's fields first, in
// its order, then the listed ones, so a template sets both with one flat list of keys.
#include "engine/data/Fields.h"

#define WIDGET_FIELDS_WITH_BASE(Base, ...)                                                    \
    template <class V> void VisitFields(V& visitor) {                                         \
        Base::VisitFields(visitor);                                                           \
        ENGINE_FIELDS_FOR_EACH(__VA_ARGS__)                                                   \
    }                                                                                         \
    template <class V> void VisitFields(V& visitor) const {                                   \
        Base::VisitFields(visitor);                                                           \
        ENGINE_FIELDS_FOR_EACH(__VA_ARGS__)                                                   \
    }
