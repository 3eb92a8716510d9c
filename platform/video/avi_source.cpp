/*
 * Turns an AVI file into a media source. openAvi picks at most one video and one sound stream,
 * settles the frame rate, and wires up a packet reader and a decoder for each stream chosen. The
 * reader turns the chunks of those streams into packets. The picture decoder derives display times
 * from the packet's frame number, and the sound decoder passes samples on through a rate
 * converter. Each picture decoded becomes the base of the next, so packets must arrive in stream
 * order.
 */
#include "platform/video/avi_source.h"

#include <algorithm>
#include <chrono>

#include "platform/video/avi/avi_reader.h"
#include "platform/video/avi/sound_format.h"
#include "platform/video/codecs/video_codec.h"
#include "platform/video/media_errors.h"
#include "platform/video/media_limits.h"
#include "platform/video/rate_converter.h"

namespace platform::video {

namespace {

using avi::AviReader;
using avi::tag;

constexpr Duration kDefaultFrameDuration{66'667};
// Sound chunk bytes decoded at a time, so that a chunk of any size needs only
// a piece's memory.
constexpr std::size_t kSoundSliceBytes = 16 * 1024;

// A picture shown for less than this, or longer, has a damaged rate.
constexpr Duration kShortestFrame = std::chrono::milliseconds(1);
constexpr Duration kLongestFrame = std::chrono::seconds(60);

bool plausibleFrame(Duration d) { return d >= kShortestFrame && d <= kLongestFrame; }

// `count` frames of `scale / rate` seconds, held below kLatestTime.
Duration framesTime(std::uint64_t count, std::uint32_t scale, std::uint32_t rate) {
    // A zero rate gives 0, which plausibleFrame rejects, so openAvi falls back to another rate.
    if (rate == 0) return Duration(0);
    // The product can take 116 bits (64 + 32 + 20), hence the 128-bit type. 30 frames at scale
    // 1001 and rate 30000 give 1,001,000 microseconds.
    const unsigned __int128 us = static_cast<unsigned __int128>(count) * scale * 1'000'000u / rate;
    const auto latest = static_cast<unsigned __int128>(kLatestTime.count());
    return Duration(static_cast<std::int64_t>(std::min(us, latest)));
}

class AviPacketReader final : public PacketReader {
public:
    AviPacketReader(AviReader reader, int video, int audio)
        : reader_(std::move(reader)), video_(video), audio_(audio) {}

    std::optional<Packet> next() override {
        // Chunks of other streams, or of a kind that does not fit their stream, are passed over
        // until one makes a packet.
        while (std::optional<avi::Chunk> chunk = reader_.next()) {
            Packet packet;
            if (chunk->stream == video_ && chunk->kind == avi::ChunkKind::picture)
                packet.kind = Packet::Kind::picture;
            else if (chunk->stream == video_ && chunk->kind == avi::ChunkKind::palette)
                packet.kind = Packet::Kind::palette;
            else if (chunk->stream == audio_ && chunk->kind == avi::ChunkKind::sound)
                packet.kind = Packet::Kind::sound;
            else
                continue;
            // Larger chunks hold no picture or sound of a lesson: damaged data.
            if (chunk->size > static_cast<std::uint32_t>(kMaxPacketBytes)) continue;
            packet.number = chunk->frame;
            // A chunk that cannot be read ends the packets just as the end of the file does.
            if (!reader_.read(*chunk, packet.bytes)) return std::nullopt;
            packet.memory = packet.bytes.capacity();
            return packet;
        }
        return std::nullopt;
    }

private:
    // The stream indices beside it are -1 where openAvi chose no such stream.
    AviReader reader_;
    int video_;
    int audio_;
};

class AviPictureDecoder final : public PictureDecoder {
public:
    AviPictureDecoder(std::unique_ptr<codecs::VideoCodec> codec, int width, int height, std::uint32_t scale,
                      std::uint32_t rate)
        : codec_(std::move(codec)), width_(width), height_(height), scale_(scale), rate_(rate) {}

    bool decode(const Packet& packet, PictureSink& sink) override {
        if (packet.kind == Packet::Kind::palette) {
            changePalette(packet.bytes);
            return true;
        }
        const auto number = static_cast<std::uint64_t>(packet.number);
        const Duration due = framesTime(number, scale_, rate_);
        // The end is computed from the next number, not by adding a rounded duration, so rounding
        // never adds up. At 15 a second, frame 1 runs from 66,666 to 133,333, and frame 2 starts
        // exactly there.
        const Duration end = framesTime(number + 1, scale_, rate_);
        // An empty chunk repeats the picture before: the one on display stays.
        if (packet.bytes.empty()) {
            sink.holdUntil(end);
            return true;
        }
        Image image = sink.take();
        // The sink may hand back an image of another size, and a codec can refuse one that is not
        // the stream's (Cinepak does).
        if (image.width() != width_ || image.height() != height_) image = Image(width_, height_);
        if (!codec_->decode(packet.bytes, previous_, image)) {
            // A frame that fails to decode is dropped without an error: previous_ still names the
            // last picture given, and the next packet builds on that.
            sink.giveBack(std::move(image));
            return true;
        }
        // The vector's storage moves with the image: the span stays valid.
        previous_ = std::span<const Pixel>(image.pixels());
        return sink.give(std::move(image), due, end - due);
    }

    // Each picture goes to the sink as soon as it is decoded, so none is waiting here.
    bool flush(PictureSink&) override { return true; }

private:
    // 'xxpc' chunks: one or more changes, each the first index, the number of
    // entries (0: 256), two bytes of flags, then red, green, blue, flags.
    void changePalette(std::span<const std::uint8_t> bytes) {
        while (bytes.size() >= 4) {
            const int first = bytes[0];
            std::size_t count = bytes[1] == 0 ? 256 : bytes[1];
            // Limits the count to the end of the table and to the entries present. A first index
            // of 250 with a count byte of 0 asks for 256 entries but gets at most 6.
            count = std::min<std::size_t>({count, static_cast<std::size_t>(256 - first), (bytes.size() - 4) / 4});
            std::vector<Pixel> entries(count);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* e = bytes.data() + 4 + 4 * i;
                entries[i] = 0xFF000000u | static_cast<Pixel>(e[0]) << 16 | static_cast<Pixel>(e[1]) << 8 | e[2];
            }
            if (count > 0) codec_->changePalette(first, entries);
            // At least the 4 header bytes go each time, so the loop ends even when no entry was
            // taken.
            bytes = bytes.subspan(4 + 4 * count);
        }
    }

    std::unique_ptr<codecs::VideoCodec> codec_;
    int width_;
    int height_;
    std::uint32_t scale_;
    std::uint32_t rate_;
    // Pixels of the last picture given to the sink, not owned here; empty before the first, which
    // the codecs treat as black.
    std::span<const Pixel> previous_;
};

class AviSoundDecoder final : public SoundDecoder {
public:
    explicit AviSoundDecoder(avi::SoundFormat format)
        : converter_(format.rate, format.channels), decoder_(std::move(format)) {}

    bool decode(const Packet& packet, const Take& take) override {
        std::span<const std::uint8_t> rest = packet.bytes;
        while (!rest.empty()) {
            // Clearing first matters because decode appends; the buffer is reused from slice to
            // slice.
            samples_.clear();
            rest = rest.subspan(decoder_.decode(rest, kSoundSliceBytes, samples_));
            if (!converter_.convert(samples_, take)) return false;
        }
        return true;
    }

    bool flush(const Take& take) override { return converter_.flush(take); }

private:
    // Declared before decoder_ so that it is initialised first and reads the rate and channels
    // before the format is moved away.
    RateConverter converter_;
    avi::SoundChunkDecoder decoder_;
    std::vector<float> samples_;
};

}  // namespace

AviOpening openAvi(avi::FileReader file) {
    // Copied now because `file` is moved into the reader, and the errors below still need the
    // path.
    const std::filesystem::path path = file.path();
    std::optional<AviReader> reader = AviReader::open(std::move(file));
    if (!reader) throw media_errors::corrupt(path);

    AviOpening opening;
    MediaSource source;
    int video = -1, audio = -1;
    std::optional<codecs::PictureFormat> picture;
    std::optional<avi::SoundFormat> sound;
    const std::vector<avi::Stream>& streams = reader->streams();
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const avi::Stream& s = streams[i];
        if (s.header.type == tag("vids") && video < 0) {
            // A stream whose format cannot be read leaves `video` at -1, so a later video stream
            // gets its turn.
            picture = codecs::readPictureFormat(s.format, s.header.handler);
            if (picture) video = static_cast<int>(i);
        } else if (s.header.type == tag("auds") && audio < 0) {
            sound = avi::readSoundFormat(s.format);
            // An encoding of `other` is still chosen if its channels and rate are set, so that the
            // check below can name it.
            if (sound && sound->channels > 0 && sound->rate > 0) audio = static_cast<int>(i);
        }
    }
    std::unique_ptr<codecs::VideoCodec> codec;
    if (video >= 0) {
        codec = codecs::makeVideoCodec(*picture);
        if (!codec) {
            const std::uint32_t compression = picture->compression;
            opening.foreignFormat = codecs::pictureFormatName(compression);
            return opening;
        }
    }
    // Sound that cannot be decoded turns the whole file away, even when its picture could be
    // shown.
    if (audio >= 0 && sound->encoding == avi::SoundEncoding::other) {
        opening.foreignFormat = avi::soundFormatName(sound->tag);
        return opening;
    }
    if (video < 0 && audio < 0) throw media_errors::noStream(path);

    MediaInfo& info = source.info;
    Duration length{0};
    if (video >= 0) {
        const avi::StreamHeader& h = streams[static_cast<std::size_t>(video)].header;
        std::uint32_t scale = h.scale, rate = h.rate;
        if (!plausibleFrame(framesTime(1, scale, rate))) {
            // No rate of its own, or a damaged one: the main header's time a
            // frame, or else the usual 15 a second.
            const std::uint32_t us = reader->mainHeader().microSecondsPerFrame;
            // With a rate of 1,000,000 the scale is simply microseconds a frame: 40,000 means 25
            // frames a second.
            scale = plausibleFrame(Duration(us)) ? us : static_cast<std::uint32_t>(kDefaultFrameDuration.count());
            rate = 1'000'000;
        }
        info.hasVideo = true;
        info.width = picture->width;
        info.height = picture->height;
        info.frameDuration = framesTime(1, scale, rate);
        length = framesTime(h.length, scale, rate);
        source.pictures = std::make_unique<AviPictureDecoder>(std::move(codec), picture->width, picture->height,
                                                              scale, rate);
    }
    if (audio >= 0) {
        const avi::StreamHeader& h = streams[static_cast<std::size_t>(audio)].header;
        info.hasAudio = true;
        // The longer stream sets the length. A sound header with a zero rate adds 0 and leaves the
        // picture's length standing.
        length = std::max(length, framesTime(h.length, h.scale, h.rate));
        source.sound = std::make_unique<AviSoundDecoder>(std::move(*sound));
    }
    info.length = length;
    // Moved last, once the main header and the stream headers have been read from it.
    source.reader = std::make_unique<AviPacketReader>(std::move(*reader), video, audio);
    opening.source = std::move(source);
    return opening;
}

}  // namespace platform::video
