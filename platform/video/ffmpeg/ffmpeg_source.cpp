/*
 * Presents an opened media file as a packet reader plus a picture decoder and a sound decoder, all
 * sharing ownership of that file. The reader labels the packets of the chosen streams and drops
 * the rest; a decoder sends each packet to its codec and converts every frame that comes out
 * before handing it to the receiver. A receiver that returns false stops decoding, and that false
 * travels back to the caller. At the end of the stream, flush drains what the codec still holds.
 */
#include "platform/video/ffmpeg/ffmpeg_source.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/video/ffmpeg/frame_converter.h"
#include "platform/video/ffmpeg/media_file.h"
#include "platform/video/ffmpeg/resampler.h"

namespace platform::video::ffmpeg {

namespace {

// A picture that claims to stay longer than this has a damaged duration.
constexpr Duration kLongestFrame = std::chrono::seconds(60);

using File = std::shared_ptr<MediaFile>;

// Falls back to the payload size, with negative values taken as 0, when the packet has no
// reference-counted buffer.
std::size_t memoryOf(const AVPacket& packet) {
    // The buffer, which the demuxer sizes by what the file claims.
    return packet.buf ? packet.buf->size : static_cast<std::size_t>(std::max(packet.size, 0));
}

// Skips unwanted packets inside next(), so an empty result means that reading ended or failed, not
// that one packet was unsuitable.
class FfmpegPacketReader final : public PacketReader {
public:
    explicit FfmpegPacketReader(File file) : file_(std::move(file)) {}

    std::optional<Packet> next() override {
        for (;;) {
            ff::Packet raw = ff::makePacket();
            if (ff::loaded().av_read_frame(file_->format.get(), raw.get()) < 0) return std::nullopt;
            // An oversized packet is dropped and reading continues; raw frees it at the end of the
            // iteration.
            if (memoryOf(*raw) > static_cast<std::size_t>(kMaxPacketBytes)) continue;
            Packet packet;
            if (raw->stream_index == file_->audioStream)
                packet.kind = Packet::Kind::sound;
            else if (raw->stream_index == file_->videoStream)
                packet.kind = Packet::Kind::picture;
            else
                continue;
            // Measured before the release below, which leaves raw null.
            packet.memory = memoryOf(*raw);
            // The shared_ptr calls the deleter even if allocating its control block fails, so the
            // released packet cannot leak.
            packet.native = std::shared_ptr<AVPacket>(raw.release(), ff::PacketFreer{});
            return packet;
        }
    }

private:
    File file_;
};

// Sends `packet` (null: drain) and hands on each frame it completes.
template <class OnFrame>
bool sendAndReceive(AVCodecContext& codec, const AVPacket* packet, AVFrame& frame, OnFrame&& onFrame) {
    // Receiving until an error empties the decoder's output, leaving it ready for the next packet.
    // False comes back only when onFrame asks to stop.
    const ff::Api& f = ff::loaded();
    f.avcodec_send_packet(&codec, packet);
    for (;;) {
        if (f.avcodec_receive_frame(&codec, &frame) < 0) return true;  // needs more, drained, or damaged data
        const bool goOn = onFrame(frame);
        f.av_frame_unref(&frame);
        if (!goOn) return false;
    }
}

const AVPacket* nativeOf(const Packet& packet) { return static_cast<const AVPacket*>(packet.native.get()); }

// Keeps the due time of the last picture, so that times never run backwards across calls, flush
// included.
class FfmpegPictureDecoder final : public PictureDecoder {
public:
    explicit FfmpegPictureDecoder(File file) : file_(std::move(file)), frame_(ff::makeFrame()) {}

    bool decode(const Packet& packet, PictureSink& sink) override {
        // An empty packet must not reach the codec, where null means drain; only flush asks for
        // that.
        if (!packet.native) return true;
        return sendAndReceive(*file_->videoCodec, nativeOf(packet), *frame_,
                              [&](AVFrame& frame) { return give(frame, sink); });
    }
    bool flush(PictureSink& sink) override {
        return sendAndReceive(*file_->videoCodec, nullptr, *frame_, [&](AVFrame& frame) { return give(frame, sink); });
    }

private:
    bool give(AVFrame& frame, PictureSink& sink) {
        const std::int64_t stamp = frame.best_effort_timestamp;
        // A picture without a timestamp follows the previous one by a frame duration. At 66,667
        // microseconds a frame, two unstamped pictures fall due at 0 and 66,667; a third stamped
        // 50,000 is then raised to 66,667.
        Duration due = stamp == AV_NOPTS_VALUE ? (previous_ < Duration(0) ? Duration(0) : previous_ + file_->frameDuration)
                                               : file_->videoTime(stamp);
        // Damaged timestamps must not reorder the pictures.
        due = std::max(due, std::max(previous_, Duration(0)));
        previous_ = due;
        Duration lasts = frame.pkt_duration > 0 ? file_->videoDuration(frame.pkt_duration) : file_->frameDuration;
        // A claimed 90 seconds becomes 60, and a negative duration becomes 0.
        lasts = std::clamp(lasts, Duration(0), kLongestFrame);
        Image image = sink.take();
        if (!converter_.convert(frame, image)) {
            // The image was borrowed from the sink, so it goes back even when nothing was
            // converted.
            sink.giveBack(std::move(image));
            return true;  // not a picture that can be shown: skipped
        }
        return sink.give(std::move(image), due, lasts);
    }

    File file_;
    ff::Frame frame_;
    FrameConverter converter_;
    // The negative start means no picture yet, which puts a first unstamped picture at 0.
    Duration previous_{-1};
};

class FfmpegSoundDecoder final : public SoundDecoder {
public:
    explicit FfmpegSoundDecoder(File file) : file_(std::move(file)), frame_(ff::makeFrame()) {}

    bool decode(const Packet& packet, const Take& take) override {
        if (!packet.native) return true;
        return sendAndReceive(*file_->audioCodec, nativeOf(packet), *frame_,
                              [&](AVFrame& frame) { return resampler_.convert(frame, take); });
    }
    bool flush(const Take& take) override {
        if (!sendAndReceive(*file_->audioCodec, nullptr, *frame_,
                            [&](AVFrame& frame) { return resampler_.convert(frame, take); }))
            return false;
        // The resampler is emptied only after the codec's last frames have passed through it,
        // otherwise their tail would be lost.
        std::vector<float> rest;
        resampler_.flush(rest);
        return rest.empty() || take(rest);
    }

private:
    File file_;
    ff::Frame frame_;
    Resampler resampler_;
};

}  // namespace

bool available() { return ff::api() != nullptr; }

// Decoders are made only for streams that opened, so pictures or sound may be null.
MediaSource open(const std::filesystem::path& path, const std::atomic<bool>& interrupt) {
    auto file = std::make_shared<MediaFile>(MediaFile::open(path, interrupt));
    MediaSource source;
    source.info = {file->hasAudio(), file->hasVideo(), file->width, file->height, file->frameDuration, file->length};
    if (file->hasVideo()) source.pictures = std::make_unique<FfmpegPictureDecoder>(file);
    if (file->hasAudio()) source.sound = std::make_unique<FfmpegSoundDecoder>(file);
    // Moves the last local reference away, so this must follow every other use of file.
    source.reader = std::make_unique<FfmpegPacketReader>(std::move(file));
    return source;
}

}  // namespace platform::video::ffmpeg
