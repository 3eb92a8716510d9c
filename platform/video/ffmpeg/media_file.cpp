/*
 * Opens an AVI or WAV file with FFmpeg, picks at most one video and one audio stream, and prepares
 * a decoder for each that is usable. One stream failing does not stop the other; opening fails
 * only when neither can be decoded or the file itself cannot be read. The stream's size, frame
 * duration and length are gathered during opening, and the time conversions afterwards turn the
 * video stream's own units into microseconds from its start.
 */
#include "platform/video/ffmpeg/media_file.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/error.h"
#include "platform/video/media_errors.h"
#include "platform/video/ffmpeg/ffmpeg_log.h"

namespace platform::video::ffmpeg {

namespace {

constexpr AVRational kMicroseconds{1, 1'000'000};
// The players the file may be played by: the AVI video player and the wave audio player.
constexpr const char* kFormats = "avi,wav";
// One fifteenth of a second in microseconds, used when the file gives no usable frame rate.
constexpr Duration kDefaultFrameDuration{66'667};

[[noreturn]] void failMissing(const std::filesystem::path& path) { throw media_errors::missing(path); }
[[noreturn]] void failUnreadable(const std::filesystem::path& path) { throw media_errors::unreadable(path); }
[[noreturn]] void failCorrupt(const std::filesystem::path& path) { throw media_errors::corrupt(path); }
[[noreturn]] void failNoStream(const std::filesystem::path& path) { throw media_errors::noStream(path); }

// FFmpeg polls this during blocking reads, and a nonzero result makes it give up. It only loads
// the flag, which another thread may set.
int interruptCallback(void* opaque) { return static_cast<const std::atomic<bool>*>(opaque)->load() ? 1 : 0; }

// A decoder for stream `index`, or nothing when the stream cannot be decoded here.
ff::CodecContext openDecoder(AVFormatContext* format, int index) {
    // Only a failed allocation throws. An unknown codec, bad parameters or a failed open give an
    // empty handle, so that the caller can go on with the other stream.
    const AVStream* stream = format->streams[index];
    const AVCodec* codec = ff::loaded().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return {};
    ff::CodecContext context(ff::loaded().avcodec_alloc_context3(codec));
    if (!context) throw std::bad_alloc();
    if (ff::loaded().avcodec_parameters_to_context(context.get(), stream->codecpar) < 0) return {};
    // Tells the decoder the unit of the packets' timestamps, and has to be set before the codec
    // opens.
    context->pkt_timebase = stream->time_base;
    // One thread per decoder: the legacy formats are small, and the output stays in order.
    context->thread_count = 1;
    // The decoder refuses pictures larger than the player shows, whatever
    // the headers say, before it allocates them.
    context->max_pixels = kMaxFramePixels;
    if (ff::loaded().avcodec_open2(context.get(), codec, nullptr) < 0) return {};
    return context;
}

// Checks the size the headers declare; the frame converter checks each decoded frame again, since
// its size may differ. The product is taken in 64 bits so that it cannot overflow an int.
bool usableVideo(const AVCodecParameters& p) {
    return p.width > 0 && p.height > 0 && p.width <= kMaxFrameSide && p.height <= kMaxFrameSide &&
           static_cast<std::int64_t>(p.width) * p.height <= kMaxFramePixels;
}

bool usableAudio(const AVCodecParameters& p) { return p.sample_rate > 0 && p.ch_layout.nb_channels > 0; }

// Leaves the choice among several streams to FFmpeg and reduces all its errors to -1.
int findStream(AVFormatContext* format, AVMediaType type) {
    const int index = ff::loaded().av_find_best_stream(format, type, -1, -1, nullptr, 0);
    if (index < 0) return -1;
    // An attached picture is cover art, a single still and not a video to play.
    if (format->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC) return -1;
    return index;
}

// Prefers the container's duration and otherwise takes the longest stream, so sound outlasting the
// pictures still counts. A stream duration of 300 in units of 1/15 second gives 20,000,000
// microseconds. The result is 0 when no duration is known.
Duration mediaLength(const AVFormatContext* format) {
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        return Duration(ff::loaded().av_rescale_q(format->duration, AV_TIME_BASE_Q, kMicroseconds));
    Duration longest{0};
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
            longest = std::max(longest, Duration(ff::loaded().av_rescale_q(s->duration, s->time_base, kMicroseconds)));
    }
    return longest;
}

}  // namespace

MediaFile MediaFile::open(const std::filesystem::path& path, const std::atomic<bool>& interrupt) {
    // FFmpeg's notes on the legacy files (odd block sizes, several sound
    // frames in a packet) are not errors; its errors are told once a kind.
    ffmpeg_log::beginFile();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, which may be set for a missing file too and would turn it into an
    // unreadable one.
    if (status.type() == std::filesystem::file_type::not_found) failMissing(path);
    // Directories, pipes and devices are turned away here, before FFmpeg tries to read them.
    if (ec || status.type() != std::filesystem::file_type::regular) failUnreadable(path);

    MediaFile file;
    AVFormatContext* raw = ff::loaded().avformat_alloc_context();
    if (!raw) throw std::bad_alloc();
    // Set before opening, so that the opening reads can be interrupted as well. The const_cast
    // only serves the void pointer; the callback does not write.
    raw->interrupt_callback = {interruptCallback, const_cast<std::atomic<bool>*>(&interrupt)};
    AVDictionary* options = nullptr;
    // These two options limit FFmpeg to its file protocol and to the demuxers named in kFormats.
    ff::loaded().av_dict_set(&options, "protocol_whitelist", "file", 0);
    ff::loaded().av_dict_set(&options, "format_whitelist", kFormats, 0);
    // The "file:" prefix keeps a colon in the name from being read as a protocol.
    const std::string url = "file:" + path.string();
    const int opened = ff::loaded().avformat_open_input(&raw, url.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    ff::loaded().av_dict_free(&options);
    if (opened < 0) {
        // avformat_open_input has freed the context.
        if (opened == AVERROR(ENOENT)) failMissing(path);
        if (opened == AVERROR(EACCES) || opened == AVERROR(EPERM) || opened == AVERROR(EIO) ||
            opened == AVERROR(EISDIR))
            failUnreadable(path);
        failCorrupt(path);
    }
    // Ownership passes to the handle only now; taken earlier, a failed open would have freed the
    // context twice.
    file.format.reset(raw);
    // Reads ahead to fill in stream parameters the headers lack, so it comes before the streams
    // are judged.
    if (ff::loaded().avformat_find_stream_info(file.format.get(), nullptr) < 0) failCorrupt(path);

    AVFormatContext* format = file.format.get();
    if (const int v = findStream(format, AVMEDIA_TYPE_VIDEO); v >= 0 && usableVideo(*format->streams[v]->codecpar)) {
        file.videoCodec = openDecoder(format, v);
        // The stream index and size are recorded only once the decoder has opened; a failure
        // leaves the file without video.
        if (file.videoCodec) {
            file.videoStream = v;
            file.width = format->streams[v]->codecpar->width;
            file.height = format->streams[v]->codecpar->height;
            const AVRational rate = ff::loaded().av_guess_frame_rate(format, format->streams[v], nullptr);
            // The duration is the inverse of the rate: 15/1 becomes 1/15 second, rounded to 66,667
            // microseconds.
            file.frameDuration = rate.num > 0 && rate.den > 0
                                     ? Duration(ff::loaded().av_rescale_q(1, av_inv_q(rate), kMicroseconds))
                                     : kDefaultFrameDuration;
            // A rate such as 3,000,000 frames a second is positive but rounds to 0 microseconds,
            // so the default replaces it.
            if (file.frameDuration <= Duration(0)) file.frameDuration = kDefaultFrameDuration;
        }
    }
    if (const int a = findStream(format, AVMEDIA_TYPE_AUDIO); a >= 0 && usableAudio(*format->streams[a]->codecpar)) {
        file.audioCodec = openDecoder(format, a);
        if (file.audioCodec) file.audioStream = a;
    }
    // Past this point the file has at least one stream with an open decoder.
    if (!file.hasAudio() && !file.hasVideo()) failNoStream(path);
    file.length = mediaLength(format);
    return file;
}

// Needs a file with video. With a start time of 30 and units of 1/15 second, timestamp 45 gives an
// offset of 15, which is 1,000,000 microseconds.
Duration MediaFile::videoTime(std::int64_t timestamp) const {
    const AVStream* stream = format->streams[videoStream];
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    std::int64_t offset = 0;
    // Damaged timestamps may lie anywhere; they must not overflow.
    if (__builtin_sub_overflow(timestamp, start, &offset)) offset = timestamp < start ? 0 : INT64_MAX / 2;
    const std::int64_t us = ff::loaded().av_rescale_q(offset, stream->time_base, kMicroseconds);
    // A timestamp before the stream's start counts as 0, and one too far ahead as kLatestTime.
    return std::clamp(Duration(us), Duration(0), kLatestTime);
}

// A span, not a point in time, so the start time is not subtracted. The result is not clamped
// here; the picture decoder limits it.
Duration MediaFile::videoDuration(std::int64_t duration) const {
    return Duration(ff::loaded().av_rescale_q(duration, format->streams[videoStream]->time_base, kMicroseconds));
}

}  // namespace platform::video::ffmpeg
