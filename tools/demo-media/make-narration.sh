#!/usr/bin/env bash
# A narration without pictures (the screen tour's): its sentences spoken one
# by one, placed with pauses between them in one wave, and their captions.
#   make-narration.sh RECORDER ESPEAK_NG TIMELINE WORK_DIR OUTPUT.wav OUTPUT.srt
set -euo pipefail

if [[ $# -ne 6 ]]; then
  echo "usage: $0 RECORDER ESPEAK_NG TIMELINE WORK_DIR OUTPUT.wav OUTPUT.srt" >&2
  exit 2
fi
recorder=$1 espeak=$2 timeline=$3 work=$4 wav=$5 srt=$6
here=$(dirname "$0")

bash "$here/speak-sentences.sh" "$recorder" "$espeak" "$timeline" "$work/speech"
mkdir -p "$(dirname "$wav")" "$(dirname "$srt")"
trap 'rm -f "$wav.part" "$srt.part"' EXIT
"$recorder" record "$timeline" "$work/speech" "$wav.part" "$srt.part"
mv -f "$wav.part" "$wav"
mv -f "$srt.part" "$srt"
