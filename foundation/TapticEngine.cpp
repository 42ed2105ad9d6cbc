/*
 * Sends each kind of haptic request to one light tap, after checking cached platform support and
 * then the player's setting.
 */
#include "foundation/TapticEngine.h"

#include "engine/platform/Device.h"
#include "foundation/Var.h"

void TapticEngine::Trigger(int power) {
    if (power == 2) TriggerHeavy();
    else if (power == 1) TriggerMedium();
    else TriggerLight();
}

bool TapticEngine::isHapticSupported() {
    if (!initialized) {
        // Set before the question is put, so a platform that throws is not asked again until
        // Reset.
        initialized = true;
        try {
            hapticSupported = engine::Device::HapticsSupported();
        } catch (...) {  // a platform that cannot say has none
            hapticSupported = false;
        }
    }
    return hapticSupported;
}

void TapticEngine::Reset() {
    hapticSupported = false;
    initialized = false;
}

void TapticEngine::Tap() {
    // Support is tested first; without it the vibration setting is not read.
    if (!isHapticSupported() || !Var::GetVibrateEnabled()) return;
    try {
        engine::Device::Haptic(engine::HapticKind::Light);
    } catch (...) {  // the game goes on without vibration
    }
}
