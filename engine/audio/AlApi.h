#pragma once
// Inside the audio area only: the OpenAL calls beyond the core (EFX filters, the loopback device,
// device reset), looked up when the output opens, null when the output lacks them; and what the
// open output does with a 2D mono sound.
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
    // AL_SOURCE_SPATIALIZE_SOFT can be switched off per source.
    bool spatializeSwitch = false;
    // A mono source at the listener, unspatialised, reaches each side at OpenAL's centre pan level
    // rather than its own; this gain brings it back up, so that a 2D sound is heard at its volume
    // on both sides (measured when the output opens; 1 when it could not be).
    float centreLift = 1;
};

// The calls of the open output (all null on the null output).
const Api& Calls();

}  // namespace engine::al
