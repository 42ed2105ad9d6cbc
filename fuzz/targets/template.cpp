// The template reader: an object tree with components, their fields, references and nested templates.
#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "fuzz/FuzzTarget.h"

SLOWMO_FUZZ_TARGET(template) {
    fuzz::Boot();
    const engine::Json json = engine::ParseJson(input);
    if (!json.is_discarded()) engine::Template::FromJson(json, "Fuzz/Input");
}
