#!/usr/bin/env bash
# A short lesson clip for the lesson screen tests: 640 x 480 at 10 frames a
# second in three flat colours (one second, one second, then 0.3 s), with a
# tone as its sound track; AVI with MS Video-1 pictures and 16-bit PCM sound,
# formats of the period as the demo lessons'. The last colour is the clip's last frame.
#   make-clip.sh FFMPEG OUTPUT.avi COLOUR1 COLOUR2 COLOUR3   (colours as RRGGBB)
set -euo pipefail
if [[ $# -ne 5 ]]; then
  echo "usage: $0 FFMPEG OUTPUT.avi RRGGBB RRGGBB RRGGBB" >&2
  exit 2
fi
ffmpeg=$1 out=$2
mkdir -p "$(dirname "$out")"
part="$out.part.avi"
trap 'rm -f "$part"' EXIT
"$ffmpeg" -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x$3:s=640x480:r=10:d=1" \
  -f lavfi -i "color=c=0x$4:s=640x480:r=10:d=1" \
  -f lavfi -i "color=c=0x$5:s=640x480:r=10:d=0.3" \
  -f lavfi -i "sine=f=440:r=22050:d=2.3" \
  -filter_complex "[0:v][1:v][2:v]concat=n=3:v=1:a=0,format=rgb555le[v];[3:a]aformat=sample_fmts=s16:channel_layouts=mono[a]" \
  -map "[v]" -map "[a]" -c:v msvideo1 -g 10 -r 10 -c:a pcm_s16le "$part"
mv "$part" "$out"
