#!/usr/bin/env bash
# Speaks a UTF-8 Polish text file into a 16-bit PCM mono wave with espeak-ng.
#   speak.sh ESPEAK_NG TEXT.txt OUTPUT.wav
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 ESPEAK_NG TEXT.txt OUTPUT.wav" >&2
  exit 2
fi
espeak=$1 text=$2 out=$3
# espeak-ng's Polish voice reads most naturally a little below its default
# speed of 175 words a minute, with a slightly lower pitch than its default
# and a short gap between words; the pauses between sentences are laid out
# by the lesson recorder, which speaks one sentence at a time.
speed=165
pitch=42
gap=1

if [[ ! -s $text ]]; then
  echo "$0: narration text '$text' is missing or empty" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
part="$out.part"
trap 'rm -f "$part"' EXIT
"$espeak" -v pl -s "$speed" -p "$pitch" -g "$gap" -b 1 -f "$text" -w "$part"
# espeak-ng writes a bare 44-byte header; anything that short holds no speech.
if [[ $(stat -c %s "$part") -le 44 ]]; then
  echo "$0: espeak-ng produced no speech for '$text'" >&2
  exit 1
fi
mv -f "$part" "$out"
