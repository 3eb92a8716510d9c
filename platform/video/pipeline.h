#pragma once
// One playback of a media file from its beginning: the opened file, the
// demuxer and decoder threads, and the voice in the mixer. Playing a file
// again from the start after its end is a new pipeline.
//
// Every method is for the owner's thread. In deterministic mode the methods
// that look at pictures wait until the decoder has caught up with the
// position, so that what they return depends on the position alone.
#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/graphics/image.h"
#include "platform/video/media_source.h"
#include "platform/video/media_voice.h"
#include "platform/video/playback_state.h"

namespace platform::video {

class Pipeline {
public:
    // Opens the file (throws platform::Error) and starts decoding at once,
    // so that the first picture and sound are ready when play is asked for.
    // Without `ffmpegAllowed`, a file that only FFmpeg's libraries decode is
    // refused as if they were not installed.
    Pipeline(const std::filesystem::path& path, audio::Mixer& mixer, bool deterministic, bool ffmpegAllowed = true);
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    const MediaInfo& info() const { return source_.info; }

    // Lets the voice take sound (and joins it to the mixer), or holds it silent.
    void run();
    void hold();

    // The position by the sound track; without one, the owner gives it with
    // setClockPosition() before each of the calls below.
    Duration soundPosition();
    void setClockPosition(Duration position);

    // Moves the picture due at the current position into `shown` (the first
    // picture as long as none is due yet); true if `shown` changed.
    bool takeDuePicture(Image& shown);
    // True once the media has played to its end.
    bool ended();
    // The position of the next change (picture or end), if known; without a
    // guess the caller looks again a little later.
    std::optional<Duration> nextChange();

private:
    audio::Mixer& mixer_;
    // Watched by FFmpeg's reads, so that closing does not wait for one.
    std::atomic<bool> interrupt_{false};
    MediaSource source_;
    std::shared_ptr<PlaybackState> state_;
    std::shared_ptr<MediaVoice> voice_;
    bool anyShown_ = false;
#if defined(__EMSCRIPTEN__)
    // In a page, which has no threads, the owner's calls run the source's
    // steps (web_pipeline.cpp).
    void pump();
    bool pumpSound();
    bool pumpPictures();
    bool readPacket();
    std::optional<Packet> nextPacket(PacketQueue& queue);

    std::vector<float> soundWaiting_;          // decoded beyond the ring's room
    bool soundEnding_ = false;                 // the sound decoder has given its last
    std::deque<VideoFrame> picturesWaiting_;   // decoded beyond the frame queue's room
    bool picturesEnding_ = false;              // the picture decoder has given its last
    Duration lastDue_{0};
    Duration pictureEnd_{0};
#else
    // In deterministic mode: waits until the picture due at `position` is decoded.
    void catchUp(std::unique_lock<std::mutex>& lock);

    // Last members: joined (after abort) before the rest goes.
    std::jthread demuxer_;
    std::jthread audioDecoder_;
    std::jthread videoDecoder_;
#endif
};

}  // namespace platform::video
