#pragma once
// Haptic feedback: one tap through the platform bridge on shots, explosions and deaths, when the
// platform has haptics and the stored vibration switch is on. The kinds differ only in name: every
// one gives the same tap. The desktop has no haptics, so no call reaches the platform there. An
// error from the platform is swallowed: the game goes on without vibration. Main thread only.
class TapticEngine {
public:
    static inline bool hapticSupported = false;
    static inline bool initialized = false;  // the support answer is asked once a run

    static void TriggerWarning() { Tap(); }
    static void TriggerError() { Tap(); }
    static void TriggerSuccess() { Tap(); }
    static void TriggerLight() { Tap(); }
    static void TriggerMedium() { Tap(); }
    static void TriggerHeavy() { Tap(); }
    static void TriggerSelectionChange() { Tap(); }
    // 2: heavy, 1: medium, any other: light.
    static void Trigger(int power);

    static bool isHapticSupported();
    // Forgets the support answer (a new run, a test).
    static void Reset();

private:
    static void Tap();
};
