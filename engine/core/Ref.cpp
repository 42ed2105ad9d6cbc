#include "engine/core/Ref.h"

namespace engine {
// The tables are never destroyed: an object a static keeps to the end of the program (a loaded
// template, a cached page of variants) releases its handle during exit, after the statics made
// before it are gone.
namespace {
std::vector<std::uint32_t>& FreeList() {
    static auto* free = new std::vector<std::uint32_t>;
    return *free;
}
}  // namespace

std::vector<Handles::Slot>& Handles::Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 is never handed out
    return *slots;
}

Handles::Id Handles::Acquire(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = std::uint32_t(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void Handles::Release(Id id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    FreeList().push_back(id.index);
}

}  // namespace engine
