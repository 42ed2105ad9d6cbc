#include "foundation/VorlixKit.h"

#include <mutex>

namespace {

struct Records {
    std::shared_ptr<const VorlixKitGameConfig> main = std::make_shared<const VorlixKitGameConfig>();
    // The same record as published to other threads; guarded by `lock`.
    std::shared_ptr<const VorlixKitGameConfig> published = main;
    std::mutex lock;
};

Records& State() {
    static Records records;
    return records;
}

}  // namespace

const VorlixKitGameConfig& VorlixKit::gameConfig() { return *State().main; }

std::shared_ptr<const VorlixKitGameConfig> VorlixKit::GameConfigSnapshot() {
    Records& records = State();
    std::lock_guard guard(records.lock);
    return records.published;
}

void VorlixKit::SetGameConfig(VorlixKitGameConfig config) {
    Records& records = State();
    auto record = std::make_shared<const VorlixKitGameConfig>(std::move(config));
    {
        std::lock_guard guard(records.lock);
        records.published = record;
    }
    records.main = std::move(record);
}
