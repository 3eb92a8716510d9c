#pragma once
// The media player's engine: one opened media file, decoded in the owner's
// calls (see pipeline.h), its sound played by the mixer.
//
// A file is an AVI video (with or without a sound track) or a WAVE sound; the
// kind is found from the content. Our own engine decodes the formats of the
// period; a file in another format (Indeo, MPEG-4) plays through FFmpeg's
// libraries when they are installed, and is refused with a message naming
// its format and the packages that play it when they are not. The sound goes to the program's mixer as a
// voice; the sound the mixer has taken from that voice is the playback
// position, and the pictures follow it: each picture is shown when it is due
// and dropped when it is late. Media without sound follow the clock given at
// construction.
//
// The methods are for one thread, the owner's (the GUI thread). The mixer must
// outlive the media.
//
// Deterministic mode (the headless backend): the owner's thread pulls the
// mixer along a virtual clock. The voice then has the sound decoded as it
// needs it instead of giving silence, and the picture methods decode until the
// picture due at the position is there, so what they return depends only on
// how far the mixer (or the clock) has moved, never on how often the owner
// called.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/mixer.h"
#include "platform/graphics/image.h"
#include "platform/time.h"

namespace platform::video {

// The player's mode as the course reads it. The engine reports open, playing,
// paused and stopped; the other values exist for the component's number scale.
enum class Mode { notReady = 0, stopped = 1, playing = 2, recording = 3, seeking = 4, paused = 5, open = 6 };

struct MediaOptions {
    // Exact, repeatable decoding for a virtual clock (the headless backend).
    bool deterministic = false;
    // May play a file through FFmpeg's libraries, when they are installed and
    // the file needs them (see media_opener.h for the program-wide setting).
    bool ffmpeg = true;
};

class Media {
public:
    // Opens `path` and starts decoding its beginning. Throws platform::Error
    // with a Polish message naming the file when it is missing, unreadable,
    // damaged, neither AVI nor WAVE, or holds no stream that can be played.
    // `clock` gives the platform's time.
    Media(const std::filesystem::path& path, audio::Mixer& mixer, std::function<Time()> clock,
          MediaOptions options = {});
    // Closes: takes the voice out of the mixer.
    ~Media();
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;

    // Plays: resumes from where playback was paused or stopped, or starts
    // again from the beginning once the media has played to its end (which
    // opens the file anew and may throw as the constructor does).
    void play();
    // Holds playback where it is: the sound falls silent, the position and
    // the picture stand. Pausing a paused or stopped player changes nothing.
    void pause();
    // Stops where it is, keeping the position (play resumes from there).
    void stop();
    // open before the first play, then playing, paused, or stopped (after
    // stop, or by itself at the end of the media).
    Mode mode();

    bool hasVideo() const;
    bool hasAudio() const;
    // The picture size the file declares; 0 without pictures.
    int width() const;
    int height() const;
    // The length the file declares (0 when it declares none).
    Duration length() const;
    // How far playback has come from the beginning.
    Duration position();

    // The picture due now, at its own size: the first one before playback
    // starts, the last one from the end on; empty without pictures (or before
    // the first is decoded on the real backend). The reference stays valid as
    // long as the media; the picture behind it changes with frameVersion().
    const Image& frame();
    // Changes whenever frame() would give a different picture.
    std::uint64_t frameVersion();

    // When the next picture or the end is due, so the caller can sleep until
    // then; nothing while the player is not playing.
    std::optional<Time> nextDeadline();

    // Blocks until the media has played to its end, letting time pass with
    // `sleepUntil` (which on the headless backend moves the clock and pulls
    // the mixer); a `sleepUntil` that returns false ends the wait there.
    // Returns early, with false, when playback is not running or stands still
    // for longer than a second (no one pulls the mixer). True when the end was
    // reached.
    bool waitUntilEnd(const std::function<bool(Time)>& sleepUntil);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::video
