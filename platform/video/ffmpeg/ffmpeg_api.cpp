/*
 * Loads the five FFmpeg libraries at run time and fills one table of function pointers for the
 * rest of the FFmpeg path to call through. A loader opens the libraries, then looks up each
 * function by name, and a single failure anywhere spoils the whole result. The table is built on
 * the first request and kept, whether that succeeded or not, so later requests neither reload nor
 * retry. One accessor reports absence as null; the other aborts, and is meant for code that runs
 * after a successful check.
 */
#include "platform/video/ffmpeg/ffmpeg_api.h"

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <optional>

namespace platform::video::ff {

namespace {

// The sonames of the FFmpeg the headers come from (Debian 12's FFmpeg 5.1).
constexpr std::array<const char*, 5> kLibraries = {"libavutil.so.57", "libswresample.so.4", "libswscale.so.6",
                                                   "libavcodec.so.59", "libavformat.so.59"};
// The values index kLibraries and the loader's handles, so both lists must keep the same order.
enum Library { avutil, swresample, swscale, avcodec, avformat };

// Collects success over many steps: once an open or a lookup fails, ok_ stays false and the caller
// need test it only once, at the end.
class Loader {
public:
    Loader() {
        // Libraries that others depend on come first, so the later ones find them already loaded.
        for (std::size_t i = 0; i < kLibraries.size(); ++i) {
            // Kept loaded for the program's life: decoder threads may run at exit.
            handles_[i] = ::dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
            // Leaves ok_ false, so each later bind stores null without calling dlsym.
            if (!handles_[i]) return;
        }
        ok_ = true;
    }
    // The slot's own type supplies the type for the cast, so a table member has to be declared
    // with the signature of the function named here.
    template <class Function>
    void bind(Library library, const char* name, Function& slot) {
        void* symbol = ok_ ? ::dlsym(handles_[library], name) : nullptr;
        if (!symbol) ok_ = false;
        slot = reinterpret_cast<Function>(symbol);
    }
    bool ok() const { return ok_; }

private:
    std::array<void*, kLibraries.size()> handles_{};
    bool ok_ = false;
};

// Returns a table with no null entry, or nothing. A function added to Api needs a bind here too,
// since an unbound member would stay null without being noticed.
std::optional<Api> load() {
    Loader l;
    Api a{};
    l.bind(avformat, "avformat_alloc_context", a.avformat_alloc_context);
    l.bind(avformat, "avformat_open_input", a.avformat_open_input);
    l.bind(avformat, "avformat_find_stream_info", a.avformat_find_stream_info);
    l.bind(avformat, "avformat_close_input", a.avformat_close_input);
    l.bind(avformat, "av_find_best_stream", a.av_find_best_stream);
    l.bind(avformat, "av_guess_frame_rate", a.av_guess_frame_rate);
    l.bind(avformat, "av_read_frame", a.av_read_frame);
    l.bind(avcodec, "avcodec_find_decoder", a.avcodec_find_decoder);
    l.bind(avcodec, "avcodec_alloc_context3", a.avcodec_alloc_context3);
    l.bind(avcodec, "avcodec_parameters_to_context", a.avcodec_parameters_to_context);
    l.bind(avcodec, "avcodec_open2", a.avcodec_open2);
    l.bind(avcodec, "avcodec_free_context", a.avcodec_free_context);
    l.bind(avcodec, "avcodec_send_packet", a.avcodec_send_packet);
    l.bind(avcodec, "avcodec_receive_frame", a.avcodec_receive_frame);
    l.bind(avcodec, "av_packet_alloc", a.av_packet_alloc);
    l.bind(avcodec, "av_packet_free", a.av_packet_free);
    l.bind(avutil, "av_dict_set", a.av_dict_set);
    l.bind(avutil, "av_dict_free", a.av_dict_free);
    l.bind(avutil, "av_rescale_q", a.av_rescale_q);
    l.bind(avutil, "av_frame_alloc", a.av_frame_alloc);
    l.bind(avutil, "av_frame_free", a.av_frame_free);
    l.bind(avutil, "av_frame_unref", a.av_frame_unref);
    l.bind(avutil, "av_pix_fmt_desc_get", a.av_pix_fmt_desc_get);
    l.bind(avutil, "av_channel_layout_uninit", a.av_channel_layout_uninit);
    l.bind(avutil, "av_channel_layout_copy", a.av_channel_layout_copy);
    l.bind(avutil, "av_channel_layout_default", a.av_channel_layout_default);
    l.bind(avutil, "av_channel_layout_compare", a.av_channel_layout_compare);
    l.bind(avutil, "av_get_bytes_per_sample", a.av_get_bytes_per_sample);
    l.bind(avutil, "av_sample_fmt_is_planar", a.av_sample_fmt_is_planar);
    l.bind(avutil, "av_log_set_level", a.av_log_set_level);
    l.bind(avutil, "av_log_set_callback", a.av_log_set_callback);
    l.bind(avutil, "av_log_format_line2", a.av_log_format_line2);
    l.bind(swscale, "sws_getCachedContext", a.sws_getCachedContext);
    l.bind(swscale, "sws_scale", a.sws_scale);
    l.bind(swscale, "sws_freeContext", a.sws_freeContext);
    l.bind(swresample, "swr_alloc_set_opts2", a.swr_alloc_set_opts2);
    l.bind(swresample, "swr_init", a.swr_init);
    l.bind(swresample, "swr_free", a.swr_free);
    l.bind(swresample, "swr_get_out_samples", a.swr_get_out_samples);
    l.bind(swresample, "swr_convert", a.swr_convert);
    if (!l.ok()) return std::nullopt;
    return a;
}

}  // namespace

// Initialisation of a local static is thread-safe in C++, so concurrent first callers wait for one
// load. The pointer stays valid until static destruction.
const Api* api() {
    static const std::optional<Api> table = load();
    return table ? &*table : nullptr;
}

const Api& loaded() {
    const Api* a = api();
    if (!a) std::abort();  // the FFmpeg path is entered only once the table is there
    return *a;
}

}  // namespace platform::video::ff
