#pragma once
// The winter-event record: the stored record the resource catalogue loads and saves at start-up.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldList.h"

class ChristmasEvent {
public:
    // Raised when the winter event becomes active while the game runs.
    static inline engine::Event<> onEventStarted;

    std::int64_t start = 0;       // Unix seconds
    std::int64_t last_start = 0;  // Unix seconds
    std::vector<std::int32_t> collected_gifts;  // one collected count per gift kind
    bool showUI = false;
    ENGINE_FIELDS(start, last_start, collected_gifts, showUI)

    // Copies the stored members from a loaded record.
    void Load(const ChristmasEvent& data);
    // Stores the record as JSON text under Var::christmas_event.
    void Save() const;
};
