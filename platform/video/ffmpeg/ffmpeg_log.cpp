#include "platform/video/ffmpeg/ffmpeg_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "platform/video/ffmpeg/ffmpeg_api.h"

namespace platform::video::ffmpeg_log {

namespace {

// Kinds told so far for the current file: the message's format text (a
// literal inside FFmpeg, so its address names it) and its level.
using Kind = std::pair<const char*, int>;
// A file that produces more kinds than this is told nothing further.
constexpr std::size_t kMaxKinds = 64;

std::mutex mutex;
std::set<Kind>* told = nullptr;  // guarded by `mutex`; lives for the program

void filter(void* context, int level, const char* format, va_list arguments) {
    if (level > AV_LOG_ERROR || format == nullptr) return;
    std::lock_guard lock(mutex);
    if (told->size() >= kMaxKinds || !told->insert({format, level}).second) return;
    char line[1024];
    int printPrefix = 1;
    ff::loaded().av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    std::fputs(line, stderr);
}

}  // namespace

void beginFile() {
    static std::once_flag once;
    std::call_once(once, [] {
        {
            std::lock_guard lock(mutex);
            told = new std::set<Kind>();  // never freed: decoder threads may still log at exit
        }
        ff::loaded().av_log_set_level(AV_LOG_ERROR);
        ff::loaded().av_log_set_callback(filter);
    });
    std::lock_guard lock(mutex);
    told->clear();
}

}  // namespace platform::video::ffmpeg_log
