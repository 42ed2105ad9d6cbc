/*
 * Sets up an engine and an audio output for a test, and supplies helpers that turn a description
 * into a clip and measure what comes out of the mixer. A test makes a source, plays it, calls
 * Render for interleaved stereo, picks one side with Left or Right and measures it with Rms or
 * EnergyAbove. Each Render moves playback on, so consecutive calls hear consecutive stretches of a
 * clip, which must be long enough for them all.
 */
#pragma once
// An engine with the loopback output: what the sources play is mixed on request, no sound card needed.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Renders on the calling thread, so the samples exist when the clip is returned. A bad description
// marks the test as failed but does not stop it.
inline std::shared_ptr<AudioClip> Describe(const Json& description) {
    SynthDescription d;
    std::string error;
    EXPECT_TRUE(Synth::Read(description, d, error)) << error;
    return AudioClip::FromFloats("test", Synth::Render(d), 1, d.rate);
}

// Left and right of interleaved stereo, as one channel.
inline std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i];
    return out;
}

inline std::vector<float> Right(const std::vector<float>& stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + 1];
    return out;
}

// Measures the samples from `from` up to but not including `to`, which is cut to the length of the
// block. An empty range gives 0 instead of dividing by zero.
inline float Rms(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
}

// The share of a block's energy above `hz` (a plain FFT over the first power-of-two samples).
inline double EnergyAbove(const std::vector<float>& x, float hz, int rate) {
    // Rounds down to a power of two: 0.2 s at 48000 Hz is 9600 samples, of which 8192 are used.
    std::size_t n = 1;
    while (n * 2 <= x.size()) n *= 2;
    std::vector<std::complex<double>> a(x.begin(), x.begin() + std::ptrdiff_t(n));
    // Puts the input in bit-reversed order, as the in-place passes below need. Here j counts with
    // its bits mirrored: for n = 8, i = 1, 2, 3 give j = 4, 2, 6. Swapping only when i < j keeps a
    // pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins pairs of half-length transforms into one of length len, and z steps through
    // the roots of unity.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const auto w = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> z = 1;
            for (std::size_t k = 0; k < len / 2; ++k, z *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * z;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    // For real input the upper half of the spectrum mirrors the lower, so half is enough. Bin k
    // stands for k * rate / n Hz, about 5.9 Hz per bin for 8192 samples at 48000.
    double energy = 0;
    for (std::size_t k = 0; k < n / 2; ++k)
        if (double(k) * rate / double(n) >= hz) energy += std::norm(a[k]);
    // This is not divided by the total energy, so compare only blocks of equal length and rate.
    return energy / double(n);
}

class AudioFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 48000;
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        Audio::Settings settings;
        settings.output = Audio::Output::Loopback;
        settings.frequency = kRate;
        ASSERT_EQ(Audio::Open(settings), Audio::Output::Loopback);
    }
    void TearDown() override {
        // The engine goes first, so its sources end while the output is still open.
        engine_.reset();
        Audio::Close();
    }
    // Mixes `seconds` after bringing the sources up to date.
    std::vector<float> Render(float seconds) {
        Audio::Update(0);
        return Audio::Render(int(seconds * kRate));
    }
    // The source sits on a new object of its own and stays silent until Play. The object belongs
    // to the engine, so the reference must not be used after TearDown.
    AudioSource& NewSource(const std::shared_ptr<AudioClip>& clip, const char* name = "Source") {
        AudioSource& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.clip = clip;
        return s;
    }
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
