#pragma once
// For a header whose type reads and writes itself as a field (a FieldTraits specialisation with
// its members defined in the type's source file): the names that specialisation declares, without
// the JSON library. engine/data/Fields.h holds the definitions.
#include "engine/data/JsonFwd.h"

namespace engine {
template <class T> struct FieldTraits;
struct FieldReader;
class RefRemap;
}  // namespace engine
