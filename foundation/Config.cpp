/*
 * Turns the remote game configuration's text values into ready tables. Load takes a snapshot of
 * the remote record and hands it to LoadFrom, where an atomic flag lets a single caller through to
 * parse; Reset clears the tables and that flag so a later Load parses again.
 */
#include "foundation/Config.h"

#include <cctype>

#include "foundation/JsonWrap.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"

// The index takes a copy and decides whether the name is new; the string is moved into the ordered
// list only afterwards, so both hold the same names.
bool Config::PatternSet::Add(std::string name) {
    if (!index_.insert(name).second) return false;
    names_.push_back(std::move(name));
    return true;
}

namespace {

// The names of a comma list, trimmed; empty and blank pieces dropped, duplicates once.
Config::PatternSet PatternNames(std::string_view list) {
    Config::PatternSet set;
    for (std::string& name : Utilities::SplitNames(list)) set.Add(std::move(name));
    return set;
}

}  // namespace

void Config::Load() {
    if (Var::heavyConfig.loaded.load()) return;
    // Holding the shared pointer keeps the snapshot alive while LoadFrom reads it by reference.
    const std::shared_ptr<const VorlixKitGameConfig> remote = VorlixKit::GameConfigSnapshot();
    Var::heavyConfig.LoadFrom(*remote);
}

void Config::Reset() {
    randomizerPatterns = {};
    newPatterns.reset();
    firstContractsArray.clear();
    contractTypeConfigArray.clear();
    loaded = false;
}

void Config::LoadFrom(const VorlixKitGameConfig& remote) {
    // The exchange sets the flag and tells whether it was set before, so of two callers racing
    // past the check in Load just one parses.
    if (loaded.exchange(true)) return;

    randomizerPatterns = PatternNames(remote.newlg_general_patterns);

    Var::ParseJson<NewPatterns>(remote.newlg_new_patterns, [this](std::optional<NewPatterns> record, bool ok) {
        // A record that fails to parse leaves newPatterns untouched.
        if (!ok) return;
        newPatterns = std::move(record);
        if (newPatterns) newPatterns->Print();
    });

    firstContractsArray = QuixUtils::JsonWrap3<int>::FromJson(remote.contract_first_missions, kFirstContractsFallback);
    contractTypeConfigArray =
        QuixUtils::JsonWrap2<int>::FromJson(remote.contract_type_config, kContractTypeConfigFallback);
}
