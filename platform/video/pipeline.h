#pragma once
// One playback of a media file from its beginning: the opened file, its
// decoded sound and pictures, and the voice in the mixer. Playing a file
// again from the start after its end is a new pipeline.
//
// The source's steps (read a packet, decode a picture packet, decode a sound
// packet) run on the owner's thread, in the owner's calls: each call first
// decodes what is to be kept ahead (the sample ring filled, the frame queue
// filled), a bounded stretch of work, and the next change it names is never
// further off than the ring can bridge while decoding goes on. The owner
// wakes for each picture anyway, so that decoding costs no wake-up of its
// own; only the voice runs on another thread (the one that pulls the mixer).
//
// Every method is for the owner's thread. In deterministic mode the owner's
// thread pulls the mixer too: the voice then has the steps decode what it
// needs, and the methods that look at pictures decode until the picture due
// at the position is there, so that what they return depends on the position
// alone.
#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/graphics/image.h"
#include "platform/video/media_source.h"
#include "platform/video/media_voice.h"
#include "platform/video/playback_state.h"

namespace platform::video {

class Pipeline {
public:
    // Opens the file (throws platform::Error) and decodes its beginning, so
    // that the first picture and sound are ready when play is asked for.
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
    // picture as long as none is due yet); true if `shown` changed. Outside
    // deterministic mode a picture counts as due a little early: by the time
    // that decoding the next one takes in the same call (at most kMaxLead),
    // so that it reaches the display when it is due, not that much later.
    bool takeDuePicture(Image& shown);
    // True once the media has played to its end.
    bool ended();
    // The position of the next change (picture or end), or, while decoding
    // goes on, of the next call that keeps it ahead, whichever comes first.
    std::optional<Duration> nextChange();

private:
    // Decodes what is to be kept ahead; in deterministic mode, until the
    // picture due at the position is there.
    void pump();
    // What the voice waits for in deterministic mode (see media_voice.h).
    void refill();
    // One step of each kind; true when it made progress and more may follow.
    bool pumpSound();
    bool pumpPictures();
    bool readPacket();
    std::optional<Packet> nextPacket(PacketQueue& queue);
    // Whether the queued pictures reach past the position (or are all there).
    bool picturesCaughtUp();
    // Notes how long the decoding after a picture was taken lasted.
    void noteDecodeTime(Duration taken);

    audio::Mixer& mixer_;
    // Watched by FFmpeg's reads.
    std::atomic<bool> interrupt_{false};
    MediaSource source_;
    std::shared_ptr<PlaybackState> state_;
    std::shared_ptr<MediaVoice> voice_;
    bool anyShown_ = false;
    // How early a picture is taken (0 in deterministic mode): the longest
    // recent decoding after a picture taken, fading by an eighth each time.
    Duration lead_{0};

    std::vector<float> soundWaiting_;          // decoded beyond the ring's room
    bool soundEnding_ = false;                 // the sound decoder has given its last
    std::deque<VideoFrame> picturesWaiting_;   // decoded beyond the frame queue's room
    bool picturesEnding_ = false;              // the picture decoder has given its last
    Duration lastDue_{0};
    Duration pictureEnd_{0};
};

}  // namespace platform::video
