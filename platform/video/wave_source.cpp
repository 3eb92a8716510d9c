#include "platform/video/wave_source.h"

#include <algorithm>
#include <memory>

#include "platform/audio/wave_file.h"
#include "platform/video/media_errors.h"
#include "platform/video/media_limits.h"
#include "platform/video/rate_converter.h"

namespace platform::video {

namespace {

// The largest wave file read, as the sound service reads them.
constexpr std::uint64_t kMaxWaveBytes = 64u << 20;
// Frames of sound in a packet.
constexpr std::size_t kPacketFrames = 8192;

class WavePacketReader final : public PacketReader {
public:
    explicit WavePacketReader(std::size_t packets) : packets_(packets) {}
    std::optional<Packet> next() override {
        if (next_ >= packets_) return std::nullopt;
        Packet packet;
        packet.kind = Packet::Kind::sound;
        packet.number = static_cast<std::int64_t>(next_++);
        return packet;
    }

private:
    std::size_t packets_;
    std::size_t next_ = 0;
};

// A packet names a stretch of the decoded sound by its number.
class WaveSoundDecoder final : public SoundDecoder {
public:
    explicit WaveSoundDecoder(audio::Wave wave) : wave_(std::move(wave)), converter_(wave_.sampleRate, wave_.channels) {}

    bool decode(const Packet& packet, const Take& take) override {
        const auto channels = static_cast<std::size_t>(wave_.channels);
        const std::size_t first = static_cast<std::size_t>(packet.number) * kPacketFrames * channels;
        if (first >= wave_.samples.size()) return true;
        const std::size_t count = std::min(kPacketFrames * channels, wave_.samples.size() - first);
        return converter_.convert(std::span<const float>(wave_.samples).subspan(first, count), take);
    }
    bool flush(const Take& take) override { return converter_.flush(take); }

private:
    audio::Wave wave_;
    RateConverter converter_;
};

}  // namespace

MediaSource openWave(const avi::FileReader& file) {
    if (file.size() > kMaxWaveBytes) throw media_errors::corrupt(file.path());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
    if (!file.read(0, bytes)) throw media_errors::unreadable(file.path());
    audio::Wave wave = audio::decodeWave(bytes);
    // The sound service plays a wave at any rate, a sample as it is due; the
    // engine converts it ahead a slice of input at a time, which at a rate of
    // a few hertz would be minutes of sound at the mixer's rate at once.
    if (wave.channels < 1 || wave.sampleRate < kMinSoundRate) throw media_errors::noStream(file.path());
    MediaSource source;
    source.info.hasAudio = true;
    source.info.length = wave.length();
    const std::size_t packets = (wave.frames() + kPacketFrames - 1) / kPacketFrames;
    source.reader = std::make_unique<WavePacketReader>(packets);
    source.sound = std::make_unique<WaveSoundDecoder>(std::move(wave));
    return source;
}

}  // namespace platform::video
