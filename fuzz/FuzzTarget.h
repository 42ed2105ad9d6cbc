#pragma once
// A fuzz target: one entry that takes any bytes and must neither crash nor leak, whatever they are.
//
//     SLOWMO_FUZZ_TARGET(input_script) { std::string error; engine::InputScript::Parse(input, "fuzz", error); }
//
// Built alone with libFuzzer (SLOWMO_FUZZ=ON) the entry is the program's LLVMFuzzerTestOneInput;
// in the ordinary build every target is listed by name, and a test replays each target's corpus
// (fuzz/corpus/<name>/) through it, so an input that once crashed stays fixed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

using Entry = void (*)(std::string_view input);

inline std::map<std::string, Entry>& Targets() {
    static std::map<std::string, Entry> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, Entry entry) { Targets()[name] = entry; }
};

// The process's game host, made and started on the first call and kept: the shipped asset root and
// settings, every component type of the engine and the game registered, an in-memory store, no
// sound output, and no log on standard error (most fuzz inputs are meant to be refused, each with
// its logged line).
void Boot();

}  // namespace fuzz

#if defined(SLOWMO_LIBFUZZER)
#define SLOWMO_FUZZ_TARGET(name)                                                                  \
    static void FuzzEntry_##name(std::string_view input);                                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {           \
        FuzzEntry_##name(std::string_view(reinterpret_cast<const char*>(data), size));            \
        return 0;                                                                                 \
    }                                                                                             \
    static void FuzzEntry_##name(std::string_view input)
#else
#define SLOWMO_FUZZ_TARGET(name)                                                                  \
    static void FuzzEntry_##name(std::string_view input);                                         \
    static const fuzz::Registration fuzzRegistration_##name(#name, FuzzEntry_##name);            \
    static void FuzzEntry_##name(std::string_view input)
#endif
