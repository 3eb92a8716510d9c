#pragma once
// FFmpeg's messages, filtered: only its errors reach standard error, and each
// kind of message (the text it is made from) once per media file, so that a
// damaged file cannot stream the same complaint for every packet.
namespace platform::video::ffmpeg_log {

// Installs the filter as FFmpeg's log callback (once) and starts a new file:
// from now on every kind may be told once more.
void beginFile();

}  // namespace platform::video::ffmpeg_log
