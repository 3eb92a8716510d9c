#!/usr/bin/env bash
# Synthesizes one of the course's two sound cues as a 16-bit PCM mono wave.
#   make-cue.sh FFMPEG click|gong OUTPUT.wav
# click: a dry tick of 35 ms, two short resonances and a breath of noise.
# gong:  two seconds of a struck metal disc, inharmonic partials that each
#        decay at their own rate, a slow beat between two close partials and
#        a fade to silence at the end.
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 FFMPEG click|gong OUTPUT.wav" >&2
  exit 2
fi
ffmpeg=$1 kind=$2 out=$3
rate=22050

case $kind in
  click)
    duration=0.035
    # The first factor takes the edge off the very first sample, so the tick
    # has no step at its start.
    expr="(1-exp(-t*6000))*(0.55*exp(-t*260)*sin(2*PI*1850*t)+0.30*exp(-t*520)*sin(2*PI*4300*t)+0.22*exp(-t*1400)*(2*random(0)-1))"
    post="anull"
    ;;
  gong)
    duration=2.0
    f=196
    expr="0.62*(1-exp(-t*400))*("
    expr+="0.34*exp(-t*1.5)*sin(2*PI*$f*t)"
    expr+="+0.22*exp(-t*2.1)*sin(2*PI*$f*1.483*t)"
    expr+="+0.15*exp(-t*2.6)*sin(2*PI*$f*2.012*t)"
    expr+="+0.12*exp(-t*2.6)*sin(2*PI*$f*2.031*t)"
    expr+="+0.11*exp(-t*3.4)*sin(2*PI*$f*2.744*t)"
    expr+="+0.08*exp(-t*4.6)*sin(2*PI*$f*3.471*t)"
    expr+="+0.06*exp(-t*6.2)*sin(2*PI*$f*4.192*t)"
    expr+="+0.04*exp(-t*8.5)*sin(2*PI*$f*5.427*t)"
    expr+="+0.10*exp(-t*70)*(2*random(0)-1))"
    post="afade=t=out:st=1.65:d=0.35"
    ;;
  *)
    echo "$0: unknown cue '$kind' (expected click or gong)" >&2
    exit 2
    ;;
esac

mkdir -p "$(dirname "$out")"
part="$out.part"
trap 'rm -f "$part"' EXIT
"$ffmpeg" -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i "aevalsrc=exprs='$expr':s=$rate:d=$duration" \
  -af "$post" -c:a pcm_s16le -ar $rate -ac 1 \
  -fflags +bitexact -flags:a +bitexact -f wav "$part"
mv -f "$part" "$out"
