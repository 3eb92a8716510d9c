/*
 * Wraps FFmpeg's C objects in unique_ptr types whose deleters call the matching release function
 * through the loaded table. Since the deleters and makers use ff::loaded(), which aborts without a
 * table, handles may hold objects only after the libraries have loaded.
 */
#pragma once
// Owning handles for the FFmpeg objects the media engine uses, so that every
// context, packet and frame is released on every path, errors included.
#include <memory>
#include <new>
#include <string>

#include "platform/video/ffmpeg/ffmpeg_api.h"

namespace platform::video::ff {

// FFmpeg's closing function takes a pointer to the pointer and nulls it; here that is the
// deleter's own parameter, which is then discarded. unique_ptr does not call a deleter for null.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { ff::loaded().avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { ff::loaded().avcodec_free_context(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { ff::loaded().av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { ff::loaded().av_frame_free(&f); }
};
// Unlike most of its neighbours, sws_freeContext takes the plain pointer.
struct ScalerFreer {
    void operator()(SwsContext* c) const { ff::loaded().sws_freeContext(c); }
};
struct ResamplerFreer {
    void operator()(SwrContext* c) const { ff::loaded().swr_free(&c); }
};
struct DictionaryFreer {
    void operator()(AVDictionary* d) const { ff::loaded().av_dict_free(&d); }
};

using FormatContext = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Scaler = std::unique_ptr<SwsContext, ScalerFreer>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFreer>;

// Never returns an empty handle: a failed allocation becomes bad_alloc, so callers need no null
// test.
inline Packet makePacket() {
    Packet p(ff::loaded().av_packet_alloc());
    if (!p) throw std::bad_alloc();
    return p;
}

inline Frame makeFrame() {
    Frame f(ff::loaded().av_frame_alloc());
    if (!f) throw std::bad_alloc();
    return f;
}

// A channel layout value that releases what it holds.
class ChannelLayout {
public:
    ChannelLayout() = default;
    // A layout can own a heap-allocated channel map, so a plain member copy would release it
    // twice.
    ChannelLayout(const ChannelLayout&) = delete;
    ChannelLayout& operator=(const ChannelLayout&) = delete;
    ~ChannelLayout() { ff::loaded().av_channel_layout_uninit(&layout_); }
    AVChannelLayout* get() { return &layout_; }
    const AVChannelLayout* get() const { return &layout_; }

private:
    AVChannelLayout layout_{};
};

}  // namespace platform::video::ff
