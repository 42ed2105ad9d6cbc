#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "engine/audio/AlApi.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

std::uint32_t Read32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}
std::uint16_t Read16(std::string_view b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

std::string LastElement(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

// One thread that makes the described clips' samples in the order they were loaded. It runs at the
// lowest priority, so that it takes no time from the main thread when both share a core; the main
// thread never waits for it (see Pending::Take). Never destroyed: the thread is detached, and a
// process may end while it works.
class SynthWorker {
public:
    static SynthWorker& Get() {
        static SynthWorker* worker = new SynthWorker;
        return *worker;
    }
    void Add(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            if (!started_) {
                started_ = true;
                try {
                    std::thread([this] { Run(); }).detach();
                    running_ = true;
                } catch (const std::system_error& e) {
                    Log::Warning("Sound clips are made when first played: no worker thread (", e.what(), ")");
                }
            }
            if (!running_) return;  // each clip is then made on its first use
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Run() {
#if defined(__linux__)
        setpriority(PRIO_PROCESS, pid_t(gettid()), 19);  // this thread alone
#endif
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool started_ = false, running_ = false;
};

}  // namespace

// The samples of a described clip, made once by whichever thread gets to them first.
struct AudioClip::Pending {
    SynthDescription description;
    std::mutex mutex;
    bool begun = false, made = false;
    std::vector<std::int16_t> samples;

    // On the worker: makes them unless the main thread has begun or taken them.
    void Make() {
        {
            std::lock_guard lock(mutex);
            if (begun) return;
            begun = true;
        }
        std::vector<std::int16_t> pcm = ToPcm(Synth::Render(description));
        std::lock_guard lock(mutex);
        if (made) return;  // the main thread made its own meanwhile
        samples = std::move(pcm);
        made = true;
    }
    // On the main thread: the made samples, or made here when they are not ready (also while the
    // worker is at them, rather than wait on a thread of the lowest priority; a sound makes the
    // same samples on any thread).
    std::vector<std::int16_t> Take() {
        {
            std::lock_guard lock(mutex);
            if (made) return std::move(samples);
            begun = true;
        }
        std::vector<std::int16_t> pcm = ToPcm(Synth::Render(description));
        std::lock_guard lock(mutex);
        made = true;
        samples.clear();
        return pcm;
    }
};

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(int(samples_.size()) / channels) {}

std::shared_ptr<AudioClip> AudioClip::FromDescription(std::string name, const Json& description,
                                                      std::string& error) {
    auto pending = std::make_shared<Pending>();
    if (!Synth::Read(description, pending->description, error)) return nullptr;
    const std::size_t frames = Synth::Frames(pending->description);
    if (frames == 0) {
        error = "it makes no sound";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<std::int16_t>{}, 1, pending->description.rate);
    clip->frames_ = int(frames);
    clip->pending_ = pending;
    // The null output plays no samples: there they are made only when asked for.
    if (!Audio::IsNull())
        SynthWorker::Get().Add([weak = std::weak_ptr<Pending>(pending)] {
            if (const auto p = weak.lock()) p->Make();  // a clip dropped before its turn is skipped
        });
    return clip;
}

void AudioClip::Settle() const {
    samples_ = pending_->Take();
    pending_.reset();
}

AudioClip::~AudioClip() {
    if (generation_ == Audio::Generation() && !Audio::IsNull())
        for (unsigned& b : buffers_)
            if (b) alDeleteBuffers(1, &b);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int frequency) {
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.size() < std::size_t(channels) ||
        samples.size() % std::size_t(channels) != 0)
        return nullptr;
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& samples, int channels,
                                                 int frequency) {
    return FromSamples(std::move(name), ToPcm(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view b, std::string& error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, bits = 0;
    std::uint32_t frequency = 0;
    std::string_view data;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = Read32(b, at + 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body) {  // a cut-off file: take what is there of the data
            if (id == "data") data = b.substr(body);
            break;
        }
        if (id == "fmt " && size >= 16) {
            format = Read16(b, body);
            channels = Read16(b, body + 2);
            frequency = Read32(b, body + 4);
            bits = Read16(b, body + 14);
            if (format == 0xFFFE && size >= 26) format = Read16(b, body + 24);  // extensible: its sub-format
        } else if (id == "data") {
            data = b.substr(body, size);
        }
        at = body + size + (size & 1);
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floats = format == 3 && bits == 32;
    if (!pcm && !floats) {
        error = "only PCM of 8, 16, 24 or 32 bits and 32-bit float WAV files are read (format " +
                std::to_string(format) + ", " + std::to_string(bits) + " bits)";
        return nullptr;
    }
    if (channels < 1 || channels > 2 || frequency < 1000 || frequency > 192000) {
        error = "a WAV clip has one or two channels at 1 to 192 kHz";
        return nullptr;
    }
    const std::size_t width = std::size_t(bits / 8);
    const std::size_t count = data.size() / width / std::size_t(channels) * std::size_t(channels);
    if (count == 0) {
        error = "it holds no samples";
        return nullptr;
    }
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char* s = data.data() + i * width;
        float v = 0;
        if (floats) {
            std::memcpy(&v, s, 4);
            v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            samples[i] = std::int16_t(std::lround(v * 32767.0f));
        } else if (bits == 8) {
            samples[i] = std::int16_t((int(std::uint8_t(s[0])) - 128) << 8);
        } else {  // the top two bytes of a little-endian sample
            samples[i] = std::int16_t(std::uint8_t(s[width - 2]) | (std::uint8_t(s[width - 1]) << 8));
        }
    }
    return FromSamples(std::move(name), std::move(samples), channels, int(frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error = in ? "" : "cannot read " + file.string();
    std::shared_ptr<AudioClip> clip;
    if (error.empty()) {
        if (file.extension() == ".wav") {
            clip = FromWav(LastElement(resourcePath), bytes, error);
        } else {
            const Json json = ParseJson(bytes, &error);
            if (json.is_discarded()) error = error.empty() ? "not valid JSON" : error;
            else if ((clip = FromDescription(LastElement(resourcePath), json, error))) clip->description_ = std::make_shared<const Json>(json);
        }
    }
    if (!clip) {
        Log::Warning("Sound clip '", resourcePath, "' does not read: ", error, "; it stays silent");
        return nullptr;
    }
    clip->resourcePath_ = std::string(resourcePath);
    return clip;
}

const Json& AudioClip::Description() const {
    static const Json none;
    return description_ ? *description_ : none;
}

unsigned AudioClip::Buffer(bool reversed) const {
    if (Audio::IsNull()) return 0;
    if (generation_ != Audio::Generation()) {  // the buffers went with an older output
        std::fill(std::begin(buffers_), std::end(buffers_), 0u);
        generation_ = Audio::Generation();
    }
    unsigned& buffer = buffers_[reversed ? 1 : 0];
    if (buffer) return buffer;
    if (pending_) Settle();
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return buffer = 0;
    std::vector<std::int16_t> reversedSamples;
    if (reversed) {  // whole frames, so that stereo keeps its sides
        reversedSamples.reserve(samples_.size());
        for (int f = Frames() - 1; f >= 0; --f)
            for (int c = 0; c < channels_; ++c) reversedSamples.push_back(samples_[std::size_t(f * channels_ + c)]);
    }
    const std::vector<std::int16_t>& data = reversed ? reversedSamples : samples_;
    alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 ALsizei(data.size() * sizeof(std::int16_t)), frequency_);
    return buffer;
}

bool FieldTraits<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& v, FieldReader& r) {
    v.reset();
    if (j.is_null()) return true;
    // A clip that does not read leaves its sound silent, with a warning; the rest of the asset reads on.
    if (j.is_object()) {
        std::string error;
        v = AudioClip::FromDescription(r.Where(), j, error);
        if (v) v->description_ = std::make_shared<const Json>(j);
        else Log::Warning("Sound description at ", r.Where(), " does not read: ", error, "; it stays silent");
        return true;
    }
    if (!ExpectType(j, j.is_string(), "a clip's resource path or a sound description", r)) return false;
    const std::string path = j.get<std::string>();
    if (Resources::Exists<AudioClip>(path)) v = Resources::Load<AudioClip>(path);
    else Log::Warning("Sound clip '", path, "' (", r.Where(), ") is missing; it stays silent");
    return true;
}

Json FieldTraits<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& v) {
    if (!v) return Json();
    if (!v->ResourcePath().empty()) return v->ResourcePath();
    return v->Description().is_null() ? Json() : v->Description();
}

}  // namespace engine
