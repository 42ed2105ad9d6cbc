#pragma once
// Inside the audio area only: the OpenAL calls beyond the core (EFX filters, the loopback device,
// device reset), looked up when the output opens. Null when the output lacks them.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace engine::al {

struct Api {
    LPALGENFILTERS GenFilters = nullptr;
    LPALDELETEFILTERS DeleteFilters = nullptr;
    LPALFILTERI Filteri = nullptr;
    LPALFILTERF Filterf = nullptr;
    LPALCRENDERSAMPLESSOFT RenderSamples = nullptr;
    LPALCRESETDEVICESOFT ResetDevice = nullptr;
    bool HasFilters() const { return GenFilters && DeleteFilters && Filteri && Filterf; }
};

// The calls of the open output (all null on the null output).
const Api& Calls();

}  // namespace engine::al
