#pragma once
// The heavy configuration: the remote keys that are costly to parse, parsed once per process
// (Var::heavyConfig). Filled by Config::Load, on the loading screen's worker thread or on the
// main thread; read only after that load has finished (scene activation waits for the worker).
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/records/NewPatterns.h"

struct VorlixKitGameConfig;

class Config {
public:
    // A set of pattern names that iterates in first-insertion order, so that level building draws
    // from the same sequence on every run.
    class PatternSet {
    public:
        bool Add(std::string name);  // false when already held
        bool Contains(std::string_view name) const { return index_.contains(std::string(name)); }
        std::size_t size() const { return names_.size(); }
        bool empty() const { return names_.empty(); }
        auto begin() const { return names_.begin(); }
        auto end() const { return names_.end(); }

    private:
        std::vector<std::string> names_;
        std::unordered_set<std::string> index_;
    };

    // The general pattern pool (remote newlg_general_patterns); empty until loaded.
    PatternSet randomizerPatterns;
    // The new-pattern record (remote newlg_new_patterns); none until loaded or when it does not parse.
    std::optional<NewPatterns> newPatterns;
    // Remote contract_first_missions and contract_type_config, for the missions.
    std::vector<std::vector<std::vector<int>>> firstContractsArray;
    std::vector<std::vector<int>> contractTypeConfigArray;
    // Set when a load starts, before its work: a call that comes while another is still running
    // returns at once without waiting for it.
    std::atomic<bool> loaded{false};

    // Fills Var::heavyConfig from the current remote record, once per process; later calls
    // return at once. Reads the record as an immutable snapshot, so it may run on a worker thread;
    // touches neither the key-value store nor scene objects.
    static void Load();

    // The same for this instance from `remote` (tests, benchmarks).
    void LoadFrom(const VorlixKitGameConfig& remote);
    // Back to "not loaded", every table empty; not while a load runs.
    void Reset();

    // The mission tables' texts when the delivered ones do not parse; not the record's defaults.
    static constexpr std::string_view kFirstContractsFallback =
        "[[[0,10,-1],[1,10,-1],[2,10,-1]], [[3,10,-1],[4,10,-1],[5,10,-1]]]";
    static constexpr std::string_view kContractTypeConfigFallback =
        "[[0,20,40,0],[1,1,3,0], [2,5,10,0], [3,10,20,0], [4,2,5,10], [5,3,8,0]]";
};
