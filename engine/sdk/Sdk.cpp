/*
 * Runs one simulated SDK per process, held in Slot and driven by the engine's input event. The
 * constructor reads the account and the remote settings; after that Frame advances start-up and
 * runs the delayed calls that adverts queue through Later. An advert sets showing_ and its queued
 * call clears it, so one plays at a time. Outside callbacks go through Guarded, which logs an
 * exception instead of letting it unwind into the frame. The consent screen reports back through
 * ConsentClosed.
 */
#include "engine/sdk/Sdk.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The static is built on first use, so it is ready whichever code asks for it first.
std::unique_ptr<Sdk>& Slot() {
    static std::unique_ptr<Sdk> sdk;
    return sdk;
}

std::int64_t UnixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

template <class Call> void Guarded(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("sdk: the ", what, " callback threw: ", e.what());
    } catch (...) {
        Log::Error("sdk: the ", what, " callback threw");
    }
}

}  // namespace

std::optional<AdPolicy> AdPolicyFromName(std::string_view name) {
    if (name == "watched") return AdPolicy::Watched;
    if (name == "closed-early") return AdPolicy::ClosedEarly;
    if (name == "failing") return AdPolicy::Failing;
    if (name == "unavailable") return AdPolicy::Unavailable;
    return std::nullopt;
}

// Each key present in the file replaces the environment's value; a key left out keeps it.
SdkAccount SdkAccount::Read(const std::filesystem::path& sdkConfigFile) {
    SdkAccount account;
    account.appKey = Environment("SLOWMO_SDK_APP_KEY");
    account.endpoint = Environment("SLOWMO_SDK_ENDPOINT");
    if (const std::string ads = Environment("SLOWMO_SDK_ADS"); !ads.empty()) {
        if (auto policy = AdPolicyFromName(ads)) account.ads = *policy;
        else Log::Error("sdk: SLOWMO_SDK_ADS '", ads, "' is not watched, closed-early, failing or unavailable; adverts are watched");
    }
    if (sdkConfigFile.empty()) return account;

    // Copied before the file is applied, so that fail undoes everything: a valid "appKey" followed
    // by a bad "ads" leaves the environment's key in force.
    const SdkAccount fromEnvironment = account;
    auto fail = [&](const std::string& why) {
        Log::Error("sdk: settings file ", sdkConfigFile.string(), ": ", why, "; using the environment's settings");
        return fromEnvironment;
    };
    std::ifstream in(sdkConfigFile, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    const Json root = ParseJson(text.str());
    if (root.is_discarded() || !root.is_object()) return fail("is not a JSON object");

    auto readText = [&](const char* key, std::string& out) {
        auto it = root.find(key);
        // A missing key counts as success and leaves `out` alone; only a value of another type
        // fails.
        if (it == root.end()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!readText("appKey", account.appKey)) return fail("\"appKey\" must be text");
    if (!readText("endpoint", account.endpoint)) return fail("\"endpoint\" must be text");
    std::string ads;
    if (!readText("ads", ads)) return fail("\"ads\" must be text");
    if (!ads.empty()) {
        auto policy = AdPolicyFromName(ads);
        if (!policy) return fail("\"ads\" must be watched, closed-early, failing or unavailable, not '" + ads + "'");
        account.ads = *policy;
    }
    // Three cases: a missing key keeps the default of true, null clears it to unknown, and a
    // boolean sets it.
    if (auto it = root.find("gdprApplicable"); it != root.end()) {
        if (it->is_null()) account.gdprApplicable.reset();
        else if (it->is_boolean()) account.gdprApplicable = it->get<bool>();
        else return fail("\"gdprApplicable\" must be true, false or null");
    }
    if (auto it = root.find("ratePrompt"); it != root.end()) {
        if (!it->is_boolean()) return fail("\"ratePrompt\" must be true or false");
        account.ratePrompt = it->get<bool>();
    }
    return account;
}

// ---- the process's SDK ----

Sdk& Sdk::Start(SdkSettings settings) {
    // The old SDK is destroyed before the new one is built, so the two never hold the analytics
    // file or the engine's events together.
    Slot().reset();
    Slot().reset(new Sdk(std::move(settings)));
    return *Slot();
}

Sdk& Sdk::Instance() {
    if (!Slot()) Start(SdkSettings{});
    return *Slot();
}

bool Sdk::Exists() { return Slot() != nullptr; }

void Sdk::Shutdown() { Slot().reset(); }

// settings_ is declared before the other members and so is filled first; they read it because the
// parameter has been moved from by then.
Sdk::Sdk(SdkSettings settings)
    : settings_(std::move(settings)),
      account_(SdkAccount::Read(settings_.sdkConfigFile)),
      remote_(settings_.remoteConfigFile.empty() ? SdkRemoteConfig::BuiltIn(UnixNow())
                                                 : SdkRemoteConfig::Load(settings_.remoteConfigFile, UnixNow())),
      analytics_(settings_.logFolder.empty() ? std::filesystem::path() : settings_.logFolder / "analytics.jsonl") {
    HookEngine();
}

Sdk::~Sdk() {
    DropPending();
    // Objects exist only while an engine does (not at the program's exit).
    if (Engine::Exists())
        if (ConsentScreen* screen = consentScreen_.Get()) Destroy(&screen->GetGameObject());
}

// Called again by Init, Later and ShowConsentScreen, because the SDK may be created before the
// engine. Once frame_ is active, further calls do nothing.
void Sdk::HookEngine() {
    if (!Engine::Exists() || frame_.Active()) return;
    Engine& engine = Engine::Instance();
    frame_ = engine.OnInput.Subscribe([this] { Frame(); });
    // The SDK belongs to one run of the engine: the next engine starts a fresh one.
    quit_ = engine.OnQuit.Subscribe([] { Shutdown(); });
}

void Sdk::DropPending() {
    pending_.clear();
    // The dropped call was the one that would have cleared this.
    showing_ = false;
}

// Stores both the current frame and a due time, and Frame waits for both. A call queued in frame
// 100 at 10.0 s with a delay of 0.25 runs in the first frame after 100 that reaches 10.25 s; with
// a delay of 0 it still waits for a later frame, so it never runs inside its caller.
void Sdk::Later(float seconds, std::function<void()> call) {
    HookEngine();
    pending_.push_back({Time::FrameCount(), Time::UnscaledElapsed() + seconds, std::move(call)});
}

void Sdk::Frame() {
    if (initStarted_ && !initialized_) {
        // With initSeconds 0.5, a frame of 0.1 s adds 0.2. Zero or less finishes at once and
        // avoids the division.
        progress_ = settings_.initSeconds > 0 ? std::min(1.0f, progress_ + Time::UnscaledDeltaTime() / settings_.initSeconds)
                                              : 1.0f;
        if (progress_ >= 1) {
            // Set before the event is raised, so listeners already see IsInitialized as true and a
            // throwing listener does not cause a second round.
            initialized_ = true;
            Guarded("initialised", [&] { OnInitialized.Invoke(); });
        }
    }
    // Take the due calls out first: a call may queue another, or shut the SDK down.
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The 1e-9 lets a time that falls just short through rounding count as due. Due calls run
        // in the order they were queued, not by due time.
        if (it->frame < Time::FrameCount() && it->due <= Time::UnscaledElapsed() + 1e-9) {
            due.push_back(std::move(it->call));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Kept only to be compared with Slot: after a callback has replaced the SDK, this object is
    // gone and no member may be touched. The remaining due calls are dropped with it, since they
    // may have captured the old SDK.
    Sdk* const self = this;
    for (auto& call : due) {
        Guarded("advert", call);
        if (Slot().get() != self) return;  // a callback replaced or shut down the SDK
    }
}

// ---- start-up ----

void Sdk::Init(SdkInitOptions options) {
    HookEngine();
    if (initStarted_) {
        Log::Warning("sdk: Init called twice; the first call counts");
        return;
    }
    initStarted_ = true;
    language_ = options.language.empty() ? Device::SystemLanguage() : options.language;
    if (account_.appKey.empty()) Log::Info("sdk: no application key set (SLOWMO_SDK_APP_KEY or --sdk-config)");
    // An unknown gdprApplicable counts as not applicable here. Start-up does not wait for the
    // answer; Frame advances the progress either way.
    if (account_.gdprApplicable.value_or(false) && !consent_) ShowConsentScreen();
}

// An endpoint without a scheme gets https, one with a scheme keeps it. Trailing slashes are cut
// first so that the path is not joined with a double slash.
std::string Sdk::RuntimeUrl() const {
    std::string base = account_.endpoint;
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.find("://") == std::string::npos) base = "https://" + base;
    return base + "/runtime";
}

// ---- adverts ----

bool Sdk::IsRewardedAvailable(std::string_view) const { return account_.ads != AdPolicy::Unavailable && !showing_; }

// Failing still answers true here; the refusal comes only from the show call.
bool Sdk::IsInterstitialAvailable(std::string_view) const { return account_.ads != AdPolicy::Unavailable && !showing_; }

bool Sdk::ShowInterstitial(std::string_view place, std::function<void()> onClose) {
    if (showing_ || account_.ads == AdPolicy::Unavailable || account_.ads == AdPolicy::Failing) {
        Log::Debug("sdk: no interstitial for ", place);
        return false;
    }
    showing_ = true;
    Later(settings_.advertSeconds, [this, onClose = std::move(onClose)] {
        // Cleared before onClose runs, so the callback can show the next advert straight away.
        showing_ = false;
        if (onClose) onClose();
    });
    return true;
}

// There is no return value, so a refusal is reported as onClose(false) through the queue. That
// path leaves showing_ alone, because another advert may be the reason for the refusal.
void Sdk::ShowRewarded(std::string_view place, std::function<void(bool)> onClose) {
    if (showing_ || account_.ads == AdPolicy::Unavailable || account_.ads == AdPolicy::Failing) {
        Log::Debug("sdk: no rewarded advert for ", place);
        Later(0, [onClose = std::move(onClose)] {
            if (onClose) onClose(false);
        });
        return;
    }
    showing_ = true;
    // Fixed when the advert starts; a SetAdPolicy call while it plays does not change the reward.
    const bool earned = account_.ads == AdPolicy::Watched;
    // Closed early: the player leaves half-way.
    const float seconds = earned ? settings_.advertSeconds : settings_.advertSeconds / 2;
    Later(seconds, [this, earned, onClose = std::move(onClose)] {
        showing_ = false;
        if (onClose) onClose(earned);
    });
}

// ---- analytics ----

void Sdk::TrackEvent(std::string name, Json params) { analytics_.Add("event", std::move(name), std::move(params)); }

void Sdk::TrackScreen(std::string screen) { analytics_.Add("screen", std::move(screen), Json::object()); }

void Sdk::TrackLevelStarted(int level) { analytics_.Add("level_started", "level", Json{{"level", level}}); }

void Sdk::TrackLevelCompleted(int level, int score) {
    analytics_.Add("level_completed", "level", Json{{"level", level}, {"score", score}});
}

// Here the tag becomes the event's name, where the other level events use "level".
void Sdk::TrackLevelFailed(std::string tag, int level, int score, std::string extra1) {
    analytics_.Add("level_failed", std::move(tag), Json{{"level", level}, {"score", score}, {"extra1", std::move(extra1)}});
}

// ---- consent ----

void Sdk::RevokeGdprConsent() {
    // Withdrawn even where GDPR does not apply; only asking again depends on that.
    consent_ = false;
    if (account_.gdprApplicable.value_or(false)) ShowConsentScreen();
}

ConsentScreen* Sdk::ShowConsentScreen() {
    // A closed screen may still be found until its object is destroyed, so it is passed over and a
    // new one is made.
    if (ConsentScreen* open = consentScreen_.Get(); open && !open->IsClosed()) return open;
    if (!Engine::Exists()) {
        Log::Warning("sdk: no engine to show the consent screen in");
        return nullptr;
    }
    HookEngine();
    GameObject& object = GameObject::Create("SdkConsentScreen");
    DontDestroyOnLoad(object);
    ConsentScreen& screen = object.AddComponent<ConsentScreen>();
    screen.secondsLeft = settings_.consentSeconds;
    consentScreen_ = &screen;
    return &screen;
}

void Sdk::ConsentClosed(bool accepted) {
    consent_ = accepted;
    // Let go before the listeners run, so one that calls ShowConsentScreen gets a new screen
    // instead of the closing one.
    consentScreen_.Reset();
    Guarded("consent", [&] { OnConsentClosed.Invoke(accepted); });
}

// ---- rate prompt ----

bool Sdk::ShowCustomRateAppPopup(int) {
    // Counts every request, whatever the answer; the rating passed in is not used.
    ++rateRequests_;
    return account_.ratePrompt;
}

// ---- localised texts ----

void Sdk::AddTexts(const Json& table) {
    if (!table.is_object()) {
        Log::Error("sdk: a text table must be an object of languages, not ", table.type_name(), "; no texts added");
        return;
    }
    for (const auto& [language, entries] : table.items()) {
        if (!entries.is_object()) {
            Log::Error("sdk: the texts of '", language, "' must be an object of key: text; skipped");
            continue;
        }
        // Finds or creates the language's table, so repeated calls add up and a later text
        // replaces an earlier one with the same key.
        auto& target = texts_[language];
        for (const auto& [key, text] : entries.items()) {
            if (!text.is_string()) {
                Log::Error("sdk: the text '", key, "' of '", language, "' is not text; skipped");
                continue;
            }
            target[key] = text.get<std::string>();
        }
    }
}

// Each key falls back on its own: one missing from the German table is looked up in English even
// when other German texts exist. A stored empty text counts as found and ends the search.
std::string Sdk::GetLocalizedString(std::string_view key) const {
    const std::string& language = language_.empty() ? Device::SystemLanguage() : language_;
    for (std::string_view lang : {std::string_view(language), std::string_view("English")}) {
        auto table = texts_.find(lang);
        if (table == texts_.end()) continue;
        if (auto it = table->second.find(key); it != table->second.end()) return it->second;
    }
    return "";
}

}  // namespace engine
