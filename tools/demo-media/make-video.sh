#!/usr/bin/env bash
# Builds a narrated slide video: each slide stays on screen for its own
# narration, with a short lead-in before the voice starts and a short rest
# after it; the last slide is held a little longer so the video closes on it.
#   make-video.sh FFMPEG FFPROBE OUTPUT.avi SLIDE1.png SPEECH1.wav [SLIDE2.png SPEECH2.wav ...]
# Slides are 640 x 480 pictures. The result is an AVI with MPEG-4 video at
# 10 frames a second and 16-bit PCM mono audio at the narration's rate.
set -euo pipefail

if [[ $# -lt 5 || $(( ($# - 3) % 2 )) -ne 0 ]]; then
  echo "usage: $0 FFMPEG FFPROBE OUTPUT.avi SLIDE.png SPEECH.wav [SLIDE.png SPEECH.wav ...]" >&2
  exit 2
fi
ffmpeg=$1 ffprobe=$2 out=$3
shift 3

fps=10
lead=0.4   # seconds of the slide before its narration begins
rest=0.6   # seconds of silence after the narration of a slide
hold=2.0   # extra seconds on the last slide

count=$(( $# / 2 ))
inputs=()
graph=""
chain=""
total=0
for (( i = 0; i < count; i++ )); do
  slide=$1 speech=$2
  shift 2
  for f in "$slide" "$speech"; do
    [[ -s $f ]] || { echo "$0: input '$f' is missing or empty" >&2; exit 1; }
  done
  spoken=$("$ffprobe" -v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "$speech")
  extra=$rest
  (( i == count - 1 )) && extra=$(awk -v a="$rest" -v b="$hold" 'BEGIN { print a + b }')
  # A whole number of frames, so that picture and sound of every slide end
  # together and the slides never drift against the narration.
  frames=$(awk -v s="$spoken" -v l="$lead" -v r="$extra" -v f="$fps" \
    'BEGIN { n = (l + s + r) * f; c = int(n); if (c < n) c++; print c }')
  length=$(awk -v n="$frames" -v f="$fps" 'BEGIN { printf "%.3f", n / f }')
  total=$(awk -v t="$total" -v l="$length" 'BEGIN { printf "%.3f", t + l }')

  inputs+=(-loop 1 -framerate "$fps" -t "$length" -i "$slide" -i "$speech")
  v=$(( 2 * i )) a=$(( 2 * i + 1 ))
  delay_ms=$(awk -v l="$lead" 'BEGIN { printf "%d", l * 1000 }')
  graph+="[$v:v]format=yuv420p,setsar=1,trim=end_frame=$frames[v$i];"
  graph+="[$a:a]aresample=22050,aformat=sample_fmts=s16:channel_layouts=mono,"
  graph+="adelay=delays=$delay_ms:all=1,apad=whole_dur=$length,atrim=end=$length[a$i];"
  chain+="[v$i][a$i]"
done
graph+="${chain}concat=n=$count:v=1:a=1[v][a]"

mkdir -p "$(dirname "$out")"
part="$out.part"
trap 'rm -f "$part"' EXIT
# Slides change rarely, so a key frame every five seconds keeps the file small
# while seeking and resuming stay quick.
"$ffmpeg" -nostdin -hide_banner -loglevel error -y "${inputs[@]}" \
  -filter_complex "$graph" -map "[v]" -map "[a]" \
  -c:v mpeg4 -q:v 3 -g 50 -r "$fps" -pix_fmt yuv420p \
  -c:a pcm_s16le -ar 22050 -ac 1 \
  -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
  -f avi "$part"
mv -f "$part" "$out"
echo "$(basename "$out"): $count slides, ${total} s"
