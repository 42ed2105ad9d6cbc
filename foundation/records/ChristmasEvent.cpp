/*
 * Copies a loaded winter-event record field by field and saves this one under a fixed key.
 */
#include "foundation/records/ChristmasEvent.h"

#include "foundation/Var.h"
#include "foundation/VarRecords.h"

// A new stored field must be copied here too, or loading drops it.
void ChristmasEvent::Load(const ChristmasEvent& data) {
    start = data.start;
    last_start = data.last_start;
    collected_gifts = data.collected_gifts;
    showUI = data.showUI;
}

void ChristmasEvent::Save() const { Var::SaveData(*this, Var::christmas_event); }
