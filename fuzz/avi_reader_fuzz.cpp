// Feeds arbitrary bytes to the AVI reader as a file, and the sound chunks it
// gives to the sound decoding: every chunk must lie inside the file, the
// chunks of a kind must be numbered in order, and nothing may read out of
// bounds, whatever the sizes claim.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/video/avi/avi_reader.h"
#include "platform/video/avi/sound_format.h"

namespace {

namespace avi = platform::video::avi;

// The input as a file in memory, opened by its name as any media file is.
int memoryFile = -1;
std::string memoryPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    memoryFile = ::memfd_create("avi_reader_fuzz", 0);
    if (memoryFile < 0) std::abort();
    memoryPath = "/proc/self/fd/" + std::to_string(memoryFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(memoryFile, 0) != 0 || ::pwrite(memoryFile, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    try {
        std::optional<avi::AviReader> reader = avi::AviReader::open(avi::FileReader(memoryPath));
        if (!reader) return 0;
        std::vector<std::optional<avi::SoundChunkDecoder>> sound;
        for (const avi::Stream& s : reader->streams()) {
            std::optional<avi::SoundFormat> format = avi::readSoundFormat(s.format);
            if (format && format->encoding != avi::SoundEncoding::other)
                sound.emplace_back(std::move(*format));
            else
                sound.emplace_back();
        }
        std::map<std::pair<int, avi::ChunkKind>, std::int64_t> next;
        std::vector<std::uint8_t> bytes;
        std::vector<float> samples;
        while (std::optional<avi::Chunk> c = reader->next()) {
            if (c->offset > size || c->size > size - c->offset) __builtin_trap();
            if (c->stream < 0 || static_cast<std::size_t>(c->stream) >= reader->streams().size()) __builtin_trap();
            if (c->frame != next[{c->stream, c->kind}]++) __builtin_trap();
            if (!reader->read(*c, bytes)) __builtin_trap();
            auto& decoder = sound[static_cast<std::size_t>(c->stream)];
            if (c->kind != avi::ChunkKind::sound || !decoder) continue;
            std::span<const std::uint8_t> rest = bytes;
            while (!rest.empty()) {
                samples.clear();
                rest = rest.subspan(decoder->decode(rest, 4096, samples));
                for (float s : samples)
                    if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();
            }
        }
    } catch (const platform::Error&) {
    }
    return 0;
}
