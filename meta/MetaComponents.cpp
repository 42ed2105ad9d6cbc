#include "meta/MetaComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "meta/missions/Contracts.h"
#include "meta/missions/UIContracts.h"
#include "meta/winter/UIChristmasEventHandler.h"

void RegisterMetaComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Contracts>("Contracts");
    ComponentRegistry::Register<UIContracts>("UIContracts");
    ComponentRegistry::Register<UIChristmasEventHandler>("UIChristmasEventHandler");
}

// The stand-ins keep no mutable static yet.
void ResetMetaStatics() {}
