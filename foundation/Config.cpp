#include "foundation/Config.h"

#include <cctype>

#include "foundation/JsonWrap.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"

bool Config::PatternSet::Add(std::string name) {
    if (!index_.insert(name).second) return false;
    names_.push_back(std::move(name));
    return true;
}

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The names of a comma list, trimmed; empty and blank pieces dropped, duplicates once.
Config::PatternSet PatternNames(std::string_view list) {
    Config::PatternSet set;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        std::size_t end = list.find(',', begin);
        if (end == std::string_view::npos) end = list.size();
        std::string_view piece = list.substr(begin, end - begin);
        while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
        if (!piece.empty()) set.Add(std::string(piece));
        begin = end + 1;
    }
    return set;
}

}  // namespace

void Config::Load() {
    if (Var::heavyConfig.loaded.load()) return;
    const std::shared_ptr<const VorlixKitGameConfig> remote = VorlixKit::GameConfigSnapshot();
    Var::heavyConfig.LoadFrom(*remote);
}

void Config::LoadFrom(const VorlixKitGameConfig& remote) {
    if (loaded.exchange(true)) return;

    randomizerPatterns = PatternNames(remote.newlg_general_patterns);

    Var::ParseJson<NewPatterns>(remote.newlg_new_patterns, [this](std::optional<NewPatterns> record, bool ok) {
        if (!ok) return;
        newPatterns = std::move(record);
        if (newPatterns) newPatterns->Print();
    });

    firstContractsArray = QuixUtils::JsonWrap3<int>::FromJson(remote.contract_first_missions, kFirstContractsFallback);
    contractTypeConfigArray =
        QuixUtils::JsonWrap2<int>::FromJson(remote.contract_type_config, kContractTypeConfigFallback);
}
