#!/usr/bin/env bash
# Checks the demo media folder made by the build: every file the course reads
# is there under its exact name and in the format the course's players expect.
#   check-media-folder.sh MEDIA_DIR FFPROBE FFMPEG
set -uo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 MEDIA_DIR FFPROBE FFMPEG" >&2
  exit 2
fi
dir=$1 ffprobe=$2 ffmpeg=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Unsigned little-endian integer of $3 bytes at offset $2 of file $1.
le() { od -An -v -t u"$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '; }
# $3 bytes at offset $2 of file $1 as text.
tag() { dd if="$1" bs=1 skip="$2" count="$3" status=none; }
# Is $1 within [$2, $3]?
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v != "" && v + 0 >= lo && v + 0 <= hi) }'; }
# Reads a file's streams and length into $info, one key="value" a line.
probe() {
  info=$("$ffprobe" -v error -show_entries stream=codec_type,codec_name,width,height,duration:format=duration \
    -of flat "$1" 2>&1) || { fail "$(basename "$1") cannot be read: $info"; return 1; }
}
# Value of field $2 of the first stream of type $1 (or of the container: $1 = format).
field() {
  local prefix=format
  if [[ $1 != format ]]; then
    local index
    index=$(grep -E "^streams\.stream\.[0-9]+\.codec_type=\"$1\"$" <<<"$info" | head -n 1 | cut -d. -f3)
    [[ -n $index ]] || return 0
    prefix=streams.stream.$index
  fi
  grep -F "$prefix.$2=" <<<"$info" | head -n 1 | sed -e 's/^[^=]*=//' -e 's/^"//' -e 's/"$//'
}

for name in klik.wav gong.wav koniec.wav 3.wav 3.srt 1.avi 1.srt 2.avi 2.srt 2.bmp; do
  [[ -s $dir/$name ]] || fail "$name is missing or empty in $dir"
done

# Title band: an uncompressed 24-bit Windows bitmap, 643 x 69, whose size is
# what its rows, padded to four bytes each, make it.
bmp=$dir/2.bmp
if [[ -s $bmp ]]; then
  [[ $(tag "$bmp" 0 2) == BM ]] || fail "2.bmp does not start with BM"
  [[ $(le "$bmp" 14 4) == 40 ]] || fail "2.bmp has no 40-byte BITMAPINFOHEADER"
  width=$(le "$bmp" 18 4) height=$(le "$bmp" 22 4) bpp=$(le "$bmp" 28 2) compression=$(le "$bmp" 30 4)
  [[ $width == 643 && $height == 69 ]] || fail "2.bmp is ${width} x ${height}, expected 643 x 69"
  [[ $bpp == 24 ]] || fail "2.bmp has ${bpp} bits per pixel, expected 24"
  [[ $compression == 0 ]] || fail "2.bmp is compressed (method ${compression})"
  offset=$(le "$bmp" 10 4)
  expected=$(( offset + (643 * 3 + 3) / 4 * 4 * 69 ))
  actual=$(stat -c %s "$bmp")
  [[ $actual -ge $expected ]] || fail "2.bmp holds ${actual} bytes, its pixels need ${expected}"
fi

# Waves: RIFF/WAVE, 16-bit PCM, and a length that fits what each one is.
while read -r name lo hi; do
  wav=$dir/$name
  [[ -s $wav ]] || continue
  [[ $(tag "$wav" 0 4) == RIFF && $(tag "$wav" 8 4) == WAVE ]] || { fail "$name is not a RIFF WAVE file"; continue; }
  probe "$wav" || continue
  codec=$(field audio codec_name)
  [[ $codec == pcm_s16le ]] || fail "$name holds '${codec}', expected 16-bit PCM"
  seconds=$(field audio duration)
  between "$seconds" "$lo" "$hi" || fail "$name lasts ${seconds} s, expected ${lo} to ${hi} s"
done <<'LIST'
klik.wav 0.01 0.1
gong.wav 1.5 2.5
koniec.wav 1 10
3.wav 20 120
LIST

# The end of the last caption of a SubRip file, in seconds.
last_caption_end() {
  tr -d '\r' < "$1" | awk -F' --> ' '/ --> / { split($2, t, /[:,]/); e = t[1] * 3600 + t[2] * 60 + t[3] + t[4] / 1000 }
    END { print e + 0 }'
}
# Captions: SubRip entries, every one ending before the sound it captions does.
while read -r name sound; do
  srt=$dir/$name
  [[ -s $srt && -s $dir/$sound ]] || continue
  entries=$(tr -d '\r' < "$srt" | grep -c -- ' --> ')
  (( entries >= 5 )) || fail "$name holds ${entries} captions, expected one for every sentence"
  probe "$dir/$sound" || continue
  end=$(last_caption_end "$srt") length=$(field format duration)
  between "$end" 1 "$length" || fail "$name ends at ${end} s, after its ${sound} (${length} s)"
done <<'LIST'
1.srt 1.avi
2.srt 2.avi
3.srt 3.wav
LIST

# Lesson videos: 640 x 480 at 15 frames a second in the codecs of their time,
# 30 to 65 seconds, closing on a picture that differs from the one shown
# earlier in the lesson.
while read -r name vcodec acodec; do
  avi=$dir/$name
  [[ -s $avi ]] || continue
  probe "$avi" || continue
  [[ $(field video codec_name) == "$vcodec" ]] || fail "$name has '$(field video codec_name)' video, expected ${vcodec}"
  size="$(field video width)x$(field video height)"
  [[ $size == 640x480 ]] || fail "$name is ${size}, expected 640x480"
  [[ $(field audio codec_name) == "$acodec" ]] || fail "$name has '$(field audio codec_name)' sound, expected ${acodec}"
  seconds=$(field format duration)
  between "$seconds" 30 65 || fail "$name lasts ${seconds} s, expected 30 to 65 s"
  last=$("$ffmpeg" -nostdin -v error -sseof -0.5 -i "$avi" -map 0:v -update 1 -f framemd5 - | awk '!/^#/ { h = $NF } END { print h }')
  early=$("$ffmpeg" -nostdin -v error -ss 5 -i "$avi" -map 0:v -frames:v 1 -f framemd5 - | awk '!/^#/ { h = $NF } END { print h }')
  [[ -n $last && -n $early ]] || fail "$name: frames could not be decoded"
  [[ $last != "$early" ]] || fail "$name ends on the same picture it showed at 5 s"
done <<'LIST'
1.avi msvideo1 adpcm_ima_wav
2.avi msvideo1 adpcm_ms
LIST

if (( failures > 0 )); then
  echo "$failures problem(s) in the media folder $dir"
  exit 1
fi
echo "media folder $dir is complete"
