#pragma once
// FFmpeg as the oracle of the picture decoders: the chunks of an AVI file's
// picture stream as its demuxer gives them, and each decoded frame turned into
// 0xAARRGGBB pixels by this file's own few lines (not by the program's
// converter), so that a fault in either shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace wirsk_test {

// A decoded frame as opaque pixels, rows top to bottom; empty for a pixel
// format this converter does not know.
std::vector<std::uint32_t> toArgb(const AVFrame& frame);

// The format chunk ('strf') and handler of the first picture stream of an AVI
// file in memory, and the chunks of stream 0 in file order (frames, "00dc" or
// "00db", and palette changes, "00pc"), by a walk of its RIFF lists.
struct StreamChunk {
    std::string id;
    std::span<const std::uint8_t> data;
};
struct StreamFormat {
    std::vector<std::uint8_t> format;
    std::uint32_t handler = 0;
    std::vector<StreamChunk> chunks;
};
std::optional<StreamFormat> findPictureFormat(std::span<const std::uint8_t> file);

// FFmpeg's decoder for a stream, single-threaded.
struct AvCodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using CodecContext = std::unique_ptr<AVCodecContext, AvCodecContextDeleter>;
CodecContext openDecoder(const AVCodecParameters& parameters);

// Where two pictures first differ, and how many pixels differ ("" when equal).
std::string firstDifference(std::span<const std::uint32_t> ours, std::span<const std::uint32_t> theirs, int width);

}  // namespace wirsk_test
