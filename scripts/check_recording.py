#!/usr/bin/env python3
"""Checks a sound recording of the game (slowmo --record-audio FILE.wav) for clipping and silence.

Prints its length, peak, loudness and the number of sound onsets, and exits 1 when the mix clips
(its peak reaches full scale, 1.0) or is silent (no stretch of 50 ms louder than -50 dBFS).

Run: python3 scripts/check_recording.py FILE.wav [MORE.wav ...]
"""
import array
import math
import sys
import wave

FULL_SCALE = 32767
WINDOW_SECONDS = 0.05
SILENT_DBFS = -50.0


def check(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            print(f"{path}: {8 * w.getsampwidth()}-bit samples; only 16-bit PCM is read")
            return False
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    if not samples:
        print(f"{path}: no samples")
        return False
    peak = max(abs(s) for s in samples) / FULL_SCALE
    clipped = sum(1 for s in samples if abs(s) >= FULL_SCALE)
    window = max(1, int(rate * WINDOW_SECONDS)) * channels
    levels = []
    for start in range(0, len(samples) - window + 1, window):
        chunk = samples[start:start + window]
        rms = math.sqrt(sum(s * s for s in chunk) / len(chunk)) / FULL_SCALE
        levels.append(20 * math.log10(rms) if rms > 0 else -120.0)
    loud = sum(1 for db in levels if db > SILENT_DBFS)
    # An onset: a window at least 12 dB louder than the one before and above the silence line.
    onsets = sum(1 for a, b in zip(levels, levels[1:]) if b > SILENT_DBFS and b - a >= 12)
    seconds = len(samples) / channels / rate
    ok = peak < 1.0 and clipped == 0 and loud > 0
    print(f"{path}: {seconds:.1f} s, {channels} channels at {rate} Hz; peak {peak:.3f} "
          f"({20 * math.log10(peak) if peak > 0 else -120:.1f} dBFS), {clipped} samples at full scale; "
          f"{loud} of {len(levels)} 50 ms stretches above {SILENT_DBFS:.0f} dBFS, loudest "
          f"{max(levels):.1f} dBFS; {onsets} onsets: {'ok' if ok else 'CLIPS' if peak >= 1.0 or clipped else 'SILENT'}")
    return ok


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip())
        return 2
    results = [check(path) for path in sys.argv[1:]]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
