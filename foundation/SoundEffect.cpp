/*
 * Loads sound effects from JSON pages and plays them on audio sources obtained from the audio
 * manager. A play must pass MayPlay, which applies the minimum delay and the concurrent limit,
 * before a source is fetched and given the effect's settings. The last clip and the play times are
 * kept in the effect, so everyone holding the same object shares its delay and sequence. Records
 * store an effect as its resource path.
 */
#include "foundation/SoundEffect.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "foundation/AudioManager.h"

namespace {

std::string LastElement(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::shared_ptr<SoundEffect> SoundEffect::LoadFromFile(const std::filesystem::path& file,
                                                       std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const engine::Json json = in ? engine::ParseJson(text.str(), &error) : engine::Json();
    auto effect = std::make_shared<SoundEffect>(LastElement(resourcePath));
    effect->path_ = std::string(resourcePath);
    // The asset's path leads every field path, so that a clip's warning names the effect.
    engine::FieldReader reader;
    reader.where.push_back(std::string(resourcePath));
    // The tests run in this order because Read needs a parsed document; Ok() also rejects a page
    // whose Read returned true but left errors in the reader.
    if (!in || json.is_discarded() || !engine::FieldTraits<SoundEffect>::Read(json, *effect, reader) || !reader.Ok()) {
        for (const std::string& e : reader.errors) error += (error.empty() ? "" : "; ") + e;
        engine::Log::Warning("Sound effect '", resourcePath, "' does not read: ", in ? error : "cannot read the file",
                             "; it stays silent");
        return nullptr;
    }
    return effect;
}

SoundEffect::~SoundEffect() {
    if (Veltro::AudioManager* manager = Veltro::AudioManager::Instance()) manager->Forget(*this);
}

// minPitch is applied last, so it wins if the limits cross. At time scale 0.5, multiplier 1 and
// limits 0.8 to 1.2 the result is 0.8.
float SoundEffect::CalculatePitch() const {
    return std::max(minPitch, std::min(engine::Time::TimeScale() * pitchTimeMultiplier, maxPitch));
}

// Without clips the result is no usable index (0, or -1 in the sequence mode); callers rely on
// MayPlay to refuse an empty effect.
int SoundEffect::ChooseClip() {
    const int count = int(clips.size());
    int index = count > 0 ? engine::Random::Range(0, count) : 0;
    if (mode == Mode::SequentialAutoReset) {
        const double now = engine::Time::UnscaledElapsed();
        int next = lastIndex + 1;
        if (now >= nextResetTime) {
            lastIndex = -1;
            next = 0;
        }
        // Every choice moves the restart further out, so the sequence begins again only after
        // sequentialResetTime without one. With three clips and 1 s, accepted plays half a second
        // apart after a pause give 0, 1, 2, 2.
        nextResetTime = now + sequentialResetTime;
        index = std::min(next, count - 1);  // stays on the last clip until the sequence restarts
    } else if (mode == Mode::RandomNonLast && count > 1) {
        while (index == lastIndex) index = engine::Random::Range(0, count);
    }
    return index;
}

bool SoundEffect::MayPlay() {
    if (clips.empty()) {
        // Warns once per effect object, however often an empty one is asked to play.
        if (!warnedEmpty_) engine::Log::Warning("Trying to play sound effect ", name_, ", but no clips are assigned");
        warnedEmpty_ = true;
        return false;
    }
    const double now = engine::Time::UnscaledElapsed();
    if (now < lastPlayTime + minDelay) return false;
    // Noted before the concurrent test, so a play refused there also starts a new minDelay.
    lastPlayTime = now;
    if (concurrentLimit == ConcurrentLimit::DontPlay)
        if (Veltro::AudioManager* manager = Veltro::AudioManager::Instance(); manager && !manager->IsBelowConcurrentLimit(*this))
            return false;
    if (OnPlayed.ListenerCount() > 0) OnPlayed.Invoke(*this);  // an unheard raise is a noticeable share of a play
    engine::Log::Debug("sound: ", name_, " plays at ", now, " s");  // which sounds a recording holds, and when
    return true;
}

engine::AudioSource* SoundEffect::Play() {
    // The result stays in pitch, and a direct Play(index) uses the value last stored there.
    if (pitchDependandOnTime) pitch = CalculatePitch();
    return Play(ChooseClip());
}

engine::AudioSource* SoundEffect::Play(int index) {
    if (!MayPlay()) return nullptr;
    // Has to follow MayPlay, since clamp needs at least one clip. Index 7 of three clips plays
    // clip 2.
    index = std::clamp(index, 0, int(clips.size()) - 1);
    // Recorded only for a play that was let through, so a refused one does not advance the
    // sequence.
    lastIndex = index;
    Veltro::AudioManager* manager = Veltro::AudioManager::Instance();
    if (!manager) return nullptr;
    engine::AudioSource* source =
        pitchDependandOnTime ? manager->GetFreeTimeAudioSource(*this) : manager->GetFreeAudioSource(*this);
    // The plain sources share one holder, which stays at the manager: no move to make, mostly.
    if (engine::Transform& holder = source->GetTransform(); holder.LocalPosition() != engine::Vector3(0.0f))
        holder.SetLocalPosition({0, 0, 0});
    // A source goes back to the effect it played last: most plays find these already set.
    if (source->clip != clips[std::size_t(index)]) source->clip = clips[std::size_t(index)];
    // Set on each play, so a changed soundVolume takes effect from the next play of the effect.
    source->volume = volume * manager->soundVolume;
    if (source->outputAudioMixerGroup != mixerAttach) source->outputAudioMixerGroup = mixerAttach;
    source->loop = looping;
    source->pitch = std::clamp(pitch, -3.0f, 3.0f);
    source->Play();
    return source;
}

// playPitch is used as given; neither the effect's own pitch nor the time scale enters. The clip
// is chosen after MayPlay, so a refused call leaves the sequence and its restart time alone.
void SoundEffect::Play3D(const engine::Vector3& position, float playPitch) {
    if (!MayPlay()) return;
    lastIndex = std::clamp(ChooseClip(), 0, int(clips.size()) - 1);
    Veltro::AudioManager* manager = Veltro::AudioManager::Instance();
    if (!manager) return;
    engine::AudioSource* source = manager->GetFreeAudioSource3D(*this);
    // Placed before Play, so the sound starts at the position.
    source->GetTransform().SetPosition(position);
    source->clip = clips[std::size_t(lastIndex)];
    source->volume = volume * manager->soundVolume;
    source->pitch = playPitch;
    source->Play();
}

void SoundEffect::StopAll() {
    if (Veltro::AudioManager* manager = Veltro::AudioManager::Instance()) manager->StopAllSourcesOfEffect(*this);
}

bool engine::FieldTraits<std::shared_ptr<SoundEffect>>::Read(const Json& j, std::shared_ptr<SoundEffect>& v,
                                                             FieldReader& r) {
    // Cleared first, so null, an empty path and a missing effect all end as no effect instead of
    // keeping the old one. Only a value of another type fails the read; a missing effect is just a
    // warning.
    v.reset();
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
    if (!ExpectType(j, j.is_string(), "a sound effect's resource path", r)) return false;
    const std::string path = j.get<std::string>();
    if (Resources::Exists<SoundEffect>(path)) v = Resources::Load<SoundEffect>(path);
    else Log::Warning("Sound effect '", path, "' (", r.Where(), ") is missing; it plays nothing");
    return true;
}

engine::Json engine::FieldTraits<std::shared_ptr<SoundEffect>>::Write(const std::shared_ptr<SoundEffect>& v) {
    // No effect is written as null, which Read accepts as none.
    return v ? Json(v->Path()) : Json();
}
