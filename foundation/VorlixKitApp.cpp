#include "foundation/VorlixKitApp.h"

#include "engine/sdk/Sdk.h"
#include "foundation/VorlixKit.h"

void VorlixKitApp::init() {
    if (started_) return;
    started_ = true;
    VorlixKitConfig config;
    config.appKey = AppKey();
    VorlixKit::init(config);
}

std::string VorlixKitApp::AppKey() { return engine::Sdk::Instance().Account().appKey; }
