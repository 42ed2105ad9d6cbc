// The --script reader: timed finger events as JSON.
#include "engine/input/InputScript.h"
#include "fuzz/FuzzTarget.h"

SLOWMO_FUZZ_TARGET(input_script) {
    std::string error;
    engine::InputScript::Parse(input, "fuzz", error);
}
