#include "platform/video/audio_decoder.h"

#include <span>

#include "platform/video/decoding.h"
#include "platform/video/resampler.h"

namespace platform::video {

namespace {

// Moves `samples` into the ring as room appears; false when aborted.
bool deliver(PlaybackState& s, std::span<const float> samples) {
    while (!samples.empty()) {
        {
            std::unique_lock lock(s.mutex);
            s.changed.wait(lock, [&] { return s.aborted || s.samples.space() >= 2; });
            if (s.aborted) return false;
            samples = samples.subspan(s.samples.write(samples));
        }
        s.changed.notify_all();
    }
    return true;
}

}  // namespace

void runAudioDecoder(MediaFile& file, PlaybackState& s) {
    try {
        Resampler resampler;
        std::vector<float> converted;
        const bool ended = decodeStream(*file.audioCodec, s, s.audioPackets, [&](AVFrame& frame) {
            return resampler.convert(frame, [&](std::span<const float> piece) { return deliver(s, piece); });
        });
        if (ended) {
            converted.clear();
            resampler.flush(converted);
            deliver(s, converted);
        }
    } catch (...) {
        // Out of memory: the sound track ends here.
    }
    {
        std::lock_guard lock(s.mutex);
        s.audioDecoded = true;
    }
    s.changed.notify_all();
}

}  // namespace platform::video
