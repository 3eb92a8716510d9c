#include "platform/audio/sound_service.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <utility>

#include "platform/audio/default_alert.h"
#include "platform/audio/sample_voice.h"
#include "platform/audio/wave_file.h"
#include "platform/error.h"
#include "platform/files/host_file.h"
#include "platform/files/media_folder.h"

namespace platform::audio {

// The service's one voice in the mixer. It stays there for the service's
// lifetime and plays whichever sound is current, so that replacing a sound
// is one step under one lock: the mixer never pulls a period in which the
// old sound has gone and the new one is not there yet.
class SoundService::Channel : public Voice {
public:
    std::size_t render(std::span<float> out) override {
        std::lock_guard lock(mutex_);
        if (current_) current_->render(out);
        return out.size() / kChannels;  // silence once the sound has ended
    }

    void set(std::shared_ptr<SampleVoice> voice) {
        std::shared_ptr<SampleVoice> old;
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(current_, std::move(voice));
        }
    }

    std::shared_ptr<SampleVoice> current() const {
        std::lock_guard lock(mutex_);
        return current_;
    }

    bool silent() const override {
        std::lock_guard lock(mutex_);
        return !current_ || current_->finished();
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<SampleVoice> current_;
};

namespace {

void waitInRealTime(Duration length, const std::function<bool()>& ended) {
    const auto deadline = std::chrono::steady_clock::now() + length + std::chrono::seconds(1);
    while (!ended() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Sounds no larger than this (the cues) stay decoded once they have played:
// a click does not read and decode its file again. Longer ones (a narration)
// are read anew each time, so that they do not hold their memory for good.
constexpr std::uintmax_t kKeptSoundBytes = 256 * 1024;

}  // namespace

SoundService::SoundService(Mixer& mixer, WaitHook wait)
    : mixer_(mixer), wait_(wait ? std::move(wait) : WaitHook(waitInRealTime)), channel_(std::make_shared<Channel>()) {
    mixer_.add(channel_);
}

SoundService::~SoundService() { mixer_.remove(channel_.get()); }

std::shared_ptr<const Wave> SoundService::load(std::string_view name, unsigned flags) {
    const bool asFile = (flags & sound_flags::kFilename) || !(flags & sound_flags::kAlias);
    if (!asFile) return nullptr;
    const std::optional<std::filesystem::path> file = files::resolve(name);
    if (!file) {
        // Something in its place that is no regular file is worth a word; nothing there plays the alert silently.
        if (const auto entry = files::findEntry(name)) {
            const files::FileCheck check = files::checkFile(*entry);
            if (!check.readable() && check.kind != files::EntryKind::missing)
                reportOnce(*entry, "Nie można odtworzyć pliku „" + entry->string() + "”: " + check.problem);
        }
        return nullptr;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*file, error);
    const auto modified = std::filesystem::last_write_time(*file, error);
    // A file changed since (or that cannot be looked at) is read again.
    const bool known = !error;
    for (const KeptSound& kept : kept_)
        if (known && kept.path == *file && kept.size == size && kept.modified == modified) return kept.wave;
    try {
        auto wave = std::make_shared<const Wave>(loadWave(*file));
        if (known && size <= kKeptSoundBytes) {
            std::erase_if(kept_, [&](const KeptSound& k) { return k.path == *file; });
            kept_.push_back({*file, size, modified, wave});
        }
        return wave;
    } catch (const Error& e) {
        reportOnce(*file, e.what());
        return nullptr;  // a damaged file is a sound that cannot be played
    }
}

void SoundService::reportOnce(const std::filesystem::path& file, const std::string& message) {
    if (std::find(reported_.begin(), reported_.end(), file) != reported_.end()) return;
    reported_.push_back(file);
    std::fprintf(stderr, "%s\n", message.c_str());
}

bool SoundService::playSound(std::string_view name, unsigned flags) {
    if (name.empty()) {
        stop();
        return true;
    }
    if ((flags & sound_flags::kNoStop) && status().playing) return false;

    std::shared_ptr<const Wave> wave = load(name, flags);
    const bool found = wave != nullptr;
    if (!found && (flags & sound_flags::kNoDefault)) {
        stop();  // the request still ends the sound that was playing
        return false;
    }
    auto voice = std::make_shared<SampleVoice>(found ? std::move(wave) : defaultAlert());
    const Duration length{static_cast<Duration::rep>(voice->length() * 1'000'000 / kSampleRate)};
    start(voice, found ? std::string(name) : std::string(kDefaultAlertName), !found);

    if (!(flags & sound_flags::kAsync)) {
        wait_(length, [this, voice] { return voice->finished() || channel_->current() != voice; });
    }
    return found;
}

void SoundService::stop() {
    std::lock_guard lock(mutex_);
    channel_->set(nullptr);
    name_.clear();
    defaultAlert_ = false;
}

void SoundService::start(std::shared_ptr<SampleVoice> voice, std::string name, bool isDefault) {
    {
        std::lock_guard lock(mutex_);
        channel_->set(std::move(voice));
        name_ = std::move(name);
        defaultAlert_ = isDefault;
    }
    mixer_.wake();  // the output may be resting
}

SoundService::Status SoundService::status() const {
    std::lock_guard lock(mutex_);
    const auto voice = channel_->current();
    const Duration played = voice ? Duration(static_cast<std::int64_t>(voice->position() * 1'000'000 / kSampleRate))
                                  : Duration{0};
    return Status{name_, defaultAlert_, voice && !voice->finished(), played};
}

}  // namespace platform::audio
