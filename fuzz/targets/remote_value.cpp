// The readers of remote values delivered as text: JSON number tables, JSON records and comma lists.
#include <exception>

#include "foundation/JsonWrap.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/records/NewPatterns.h"
#include "fuzz/FuzzTarget.h"
#include "level/modifiers/TimeMod.h"
#include "level/patterns/AvailablePatterns.h"
#include "level/world/LevelOverride.h"
#include "level/world/Structure.h"

namespace {

template <class T> void ReadRecord(std::string_view input) {
    Var::ParseJson<T>(input, [](auto&&, bool) {});
}

}  // namespace

SLOWMO_FUZZ_TARGET(remote_value) {
    fuzz::Boot();
    QuixUtils::JsonWrap<int>::FromJson(input);
    QuixUtils::JsonWrap<float>::FromJson(input, "[1]");
    QuixUtils::JsonWrap<std::string>::FromJson(input);
    QuixUtils::JsonWrap2<int>::FromJson(input, "[[1,2]]");
    QuixUtils::JsonWrap2<float>::FromJson(input);
    QuixUtils::JsonWrap3<int>::FromJson(input);
    ReadRecord<AvailablePatterns>(input);
    ReadRecord<LevelOverride>(input);
    ReadRecord<NewPatterns>(input);
    Var::ParseJson<Structure>(input, [](auto&& value, bool ok) {
        if (ok && value) value->Problem();
    });
    TimeMod::GetFloat("stage_1", input, 1.0f);
    try {  // a malformed comma list throws by design; the caller's barrier logs it
        Utilities::Split(input, ',');
    } catch (const std::exception&) {
    }
}
