/*
 * Each FFmpeg pointer type gets a stateless deleter calling the library's own release function,
 * and a unique_ptr alias built on it. makePacket and makeFrame turn a failed allocation into
 * std::bad_alloc, so their callers need no null check. ChannelLayout differs in holding its value
 * inline, since FFmpeg treats a layout as a plain struct that may own memory.
 */
#pragma once
// Owning handles for the FFmpeg objects the media engine uses, so that every
// context, packet and frame is released on every path, errors included.
#include <memory>
#include <new>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform::video::ff {

// Closes the input as well as freeing the context. The library wants the pointer's address to null
// it, and here that is only the parameter's copy.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ScalerFreer {
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};
struct ResamplerFreer {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct DictionaryFreer {
    void operator()(AVDictionary* d) const { av_dict_free(&d); }
};

using FormatContext = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Scaler = std::unique_ptr<SwsContext, ScalerFreer>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFreer>;

inline Packet makePacket() {
    Packet p(av_packet_alloc());
    if (!p) throw std::bad_alloc();
    return p;
}

inline Frame makeFrame() {
    Frame f(av_frame_alloc());
    if (!f) throw std::bad_alloc();
    return f;
}

// A channel layout value that releases what it holds.
class ChannelLayout {
public:
    ChannelLayout() = default;
    // A plain struct copy would share the channel map a custom layout allocates, and both
    // destructors would free it.
    ChannelLayout(const ChannelLayout&) = delete;
    ChannelLayout& operator=(const ChannelLayout&) = delete;
    ~ChannelLayout() { av_channel_layout_uninit(&layout_); }
    AVChannelLayout* get() { return &layout_; }
    const AVChannelLayout* get() const { return &layout_; }

private:
    // Zeroed, so that releasing a layout never filled in does nothing and it can be the target of
    // av_channel_layout_copy.
    AVChannelLayout layout_{};
};

}  // namespace platform::video::ff
