#!/usr/bin/env bash
# Speaks every sentence of a lesson timeline, each into a wave of its own
# (01.wav, 02.wav, ... in SPEECH_DIR), all at once.
#   speak-sentences.sh RECORDER ESPEAK_NG TIMELINE SPEECH_DIR
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 RECORDER ESPEAK_NG TIMELINE SPEECH_DIR" >&2
  exit 2
fi
recorder=$1 espeak=$2 timeline=$3 dir=$4
here=$(dirname "$0")

rm -rf "$dir"
mkdir -p "$dir"
mapfile -t sentences < <("$recorder" sentences "$timeline")
[[ ${#sentences[@]} -gt 0 ]] || { echo "$0: '$timeline' has no sentence" >&2; exit 1; }
pids=()
for i in "${!sentences[@]}"; do
  n=$(printf '%02d' $((i + 1)))
  printf '%s\n' "${sentences[$i]}" > "$dir/$n.txt"
  bash "$here/speak.sh" "$espeak" "$dir/$n.txt" "$dir/$n.wav" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
