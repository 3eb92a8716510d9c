#pragma once
// A source of a playback: what an opened media file holds, and the steps
// that play it. The pipeline runs the steps one after the other on the
// owner's thread, as they share nothing.
//
// Two kinds of source exist: the engine of our own (AVI with the picture
// formats of the period and PCM or ADPCM sound, WAVE sounds), and FFmpeg's
// libraries, loaded at run time for a format only they decode.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/time.h"
#include "platform/video/media_limits.h"

namespace platform::video {

// What the player knows of an opened file.
struct MediaInfo {
    bool hasAudio = false;
    bool hasVideo = false;
    int width = 0;
    int height = 0;
    // How long one picture stays.
    Duration frameDuration{0};
    // The length the file declares (0 when it declares none).
    Duration length{0};
};

// One packet of the file: the data of one picture, one palette change or a
// stretch of sound.
struct Packet {
    enum class Kind { picture, palette, sound };
    Kind kind = Kind::sound;
    // The packet's number among those of its kind (for pictures: the frame number).
    std::int64_t number = 0;
    std::vector<std::uint8_t> bytes;
    // A source's own form of the packet, for a source that keeps its data there.
    std::shared_ptr<void> native;
    // The memory the packet holds (bytes or native).
    std::size_t memory = 0;

    bool isSound() const { return kind == Kind::sound; }
};

// Step 1: reads the file's packets in order.
class PacketReader {
public:
    virtual ~PacketReader() = default;
    // The next packet of a stream that plays; nothing at the end of the file
    // (or where a read failed: what was read plays, then playback ends).
    virtual std::optional<Packet> next() = 0;
};

// Where a picture decoder gets the pictures it decodes into and gives them.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    // A picture of the pool to decode into (any size; empty when none is spare).
    virtual Image take() = 0;
    // A picture taken that is not given: it goes back to the pool.
    virtual void giveBack(Image image) = 0;
    // A decoded picture, due at `due` for `lasts`; false when playback is
    // aborted (the decoder then stops). Its pixels stay where they are and as
    // they are until the next picture is given, so that the decoder may read
    // them as the previous picture's.
    virtual bool give(Image image, Duration due, Duration lasts) = 0;
    // A frame that repeats the picture before (an empty chunk): the picture on
    // display stays until `end`.
    virtual void holdUntil(Duration end) = 0;
};

// Step 2: decodes picture packets (and palette changes).
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Decodes one packet, giving the pictures it completes to `sink`; false
    // when the sink said to stop. A damaged packet gives no picture.
    virtual bool decode(const Packet& packet, PictureSink& sink) = 0;
    // At the end of the stream: gives the pictures the decoder still holds.
    virtual bool flush(PictureSink& sink) = 0;
};

// Step 3: decodes sound packets into the mixer's interleaved stereo float at
// its rate.
class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    // Hands the samples to `take` a piece at a time; stops when `take` says
    // false and returns false then.
    using Take = std::function<bool(std::span<const float>)>;
    virtual bool decode(const Packet& packet, const Take& take) = 0;
    // At the end of the stream: what the conversion still holds back.
    virtual bool flush(const Take& take) = 0;
};

struct MediaSource {
    MediaInfo info;
    std::unique_ptr<PacketReader> reader;
    std::unique_ptr<PictureDecoder> pictures;  // set when info.hasVideo
    std::unique_ptr<SoundDecoder> sound;       // set when info.hasAudio
};

}  // namespace platform::video
