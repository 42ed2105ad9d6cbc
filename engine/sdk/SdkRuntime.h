#pragma once
#include <cstdint>
#include <string>

#include "engine/data/FieldList.h"

namespace engine {

// The runtime stamp of a remote delivery; also the answer of the runtime endpoint ("/runtime").
struct SdkRuntime {
    std::int64_t timestamp = 0;  // Unix seconds of the server at delivery
    std::string country;         // as the server sees the player
    ENGINE_FIELDS(timestamp, country)
};

}  // namespace engine
