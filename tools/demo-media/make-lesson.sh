#!/usr/bin/env bash
# A lesson video: the timeline's sentences spoken, its slides and the
# spreadsheet window drawn, the recorder's frames encoded with the narration
# in the codecs given, and the captions beside the video.
#   make-lesson.sh RECORDER ESPEAK_NG FFMPEG RSVG_CONVERT TIMELINE WINDOW_DIR WORK_DIR
#                  OUTPUT.avi OUTPUT.srt VIDEO_CODEC AUDIO_CODEC
# The timeline's slides are the SVG pictures beside it; WINDOW_DIR holds the
# window's pictures and layout (tools/pictures writes them).
set -euo pipefail

if [[ $# -ne 11 ]]; then
  echo "usage: $0 RECORDER ESPEAK_NG FFMPEG RSVG_CONVERT TIMELINE WINDOW_DIR WORK_DIR OUTPUT.avi OUTPUT.srt VIDEO_CODEC AUDIO_CODEC" >&2
  exit 2
fi
recorder=$1 espeak=$2 ffmpeg=$3 rsvg=$4 timeline=$5 window=$6 work=$7 avi=$8 srt=$9 vcodec=${10} acodec=${11}
here=$(dirname "$0")

bash "$here/speak-sentences.sh" "$recorder" "$espeak" "$timeline" "$work/speech" &
speaking=$!
mkdir -p "$work/pictures"
for svg in "$window"/window-*.svg "$(dirname "$timeline")"/*.svg; do
  "$rsvg" --width 640 --height 480 --format png --output "$work/pictures/$(basename "${svg%.svg}").png" "$svg"
done
wait "$speaking"

mkdir -p "$(dirname "$avi")" "$(dirname "$srt")"
trap 'rm -f "$avi.part" "$srt.part" "$work/narration.wav"' EXIT
# The recorder writes the narration before its first frame, so the encoder
# finds it complete when it opens its second input.
"$recorder" record "$timeline" "$work/speech" "$work/narration.wav" "$srt.part" "$window/layout.txt" "$work/pictures" |
  "$ffmpeg" -nostdin -hide_banner -loglevel error -y \
    -f rawvideo -pix_fmt bgra -video_size 640x480 -framerate 15 -i - \
    -i "$work/narration.wav" \
    -map 0:v -map 1:a -c:v "$vcodec" -pix_fmt rgb555le -g 30 \
    -c:a "$acodec" -ar 22050 -ac 1 -shortest \
    -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
    -f avi "$avi.part"
mv -f "$avi.part" "$avi"
mv -f "$srt.part" "$srt"
