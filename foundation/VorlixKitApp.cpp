/*
 * Starts the SDK through VorlixKit with the application key from the account settings, then loads
 * the built-in texts and hands them to the SDK. A missing or unreadable text table leaves the SDK
 * started without those texts.
 */
#include "foundation/VorlixKitApp.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/sdk/Sdk.h"
#include "foundation/VorlixKit.h"

void VorlixKitApp::init() {
    if (started_) return;
    // Set before the work, so a nested call returns at once.
    started_ = true;
    VorlixKitConfig config;
    config.appKey = AppKey();
    VorlixKit::init(config);
    AddBuiltInTexts();
}

void VorlixKitApp::AddBuiltInTexts() {
    const auto table = engine::Resources::Load<engine::TextAsset>(kTextsPath);
    if (!table) return;  // logged by the load; every lookup then falls back to its caller's default
    std::string why;
    const engine::Json texts = engine::ParseJson(table->Text(), &why);
    if (texts.is_discarded()) {
        engine::Log::Error("VorlixKitApp: the built-in texts \"", kTextsPath, "\" do not read (", why,
                           "); every text falls back to its default");
        return;
    }
    engine::Sdk::Instance().AddTexts(texts);
}

std::string VorlixKitApp::AppKey() { return engine::Sdk::Instance().Account().appKey; }
