#!/usr/bin/env bash
# Installs a build into a temporary root with cmake --install and checks what
# lands where: the program, the desktop entry, the icons of the hicolor theme,
# the AppStream metainfo (validated, carrying the version), the version record
# in the program file, the package's recommendations, that the program links
# no FFmpeg library (the media engine opens them at run time only) and, for a build
# that reads its media from the install prefix, the media folder.
#   check-install.sh CMAKE BUILD_DIR VERSION MEDIA_DIR DEMO_MEDIA_DIR
set -euo pipefail
if [[ $# -ne 5 ]]; then
  echo "usage: $0 CMAKE BUILD_DIR VERSION MEDIA_DIR DEMO_MEDIA_DIR" >&2
  exit 2
fi
cmake=$1 build=$2 version=$3 media=$4 demo=$5
id=pl.wirsk.ExcelDemo
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR="$root" "$cmake" --install "$build" >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
usr=$root$prefix

[[ -x $usr/bin/wirsk ]] || fail "no program at $prefix/bin/wirsk"

# The version record, in the installed program file as it was built.
if [[ -x $usr/bin/wirsk ]]; then
  record=$(readelf -p .wirsk_version "$usr/bin/wirsk" 2>/dev/null || true)
  for entry in "FileVersion=$version" "ProductVersion=$version" "Translation=0x0415,1250"; do
    grep -qF "$entry" <<<"$record" || fail "the installed program's version record lacks '$entry'"
  done
fi

# FFmpeg's libraries are no dependency of the program: the dynamic loader
# maps none of them before main (ldd lists what it maps).
if [[ -x $usr/bin/wirsk ]]; then
  linked=$(ldd "$usr/bin/wirsk" 2>&1) || fail "ldd cannot read the installed program: $linked"
  if grep -E 'lib(avcodec|avformat|avutil|avfilter|avdevice|swscale|swresample|postproc)\.so' <<<"$linked"; then
    fail "the installed program links FFmpeg's libraries"
  fi
fi

# The Debian package recommends the newer drawing of its font, the spreadsheet
# programs that EXCEL starts, and FFmpeg's libraries, which play the lesson
# formats our engine does not decode; it does not depend on them.
grep -qF 'set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, libreoffice-calc | gnumeric, libavcodec59, libavformat59, libswscale6, libswresample4")' "$build/CPackConfig.cmake" ||
  fail "the Debian package does not recommend fonts-liberation2, libreoffice-calc | gnumeric and FFmpeg's libraries"
! grep -E '^set\(CPACK_DEBIAN_PACKAGE_DEPENDS .*libav' "$build/CPackConfig.cmake" ||
  fail "the Debian package depends on FFmpeg"


desktop=$usr/share/applications/$id.desktop
if [[ -f $desktop ]]; then
  for line in "Type=Application" "Exec=wirsk" "Icon=wirsk" "Name=Wirsk Excel - Demo" "Terminal=false"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
  done
else
  fail "no desktop entry at $prefix/share/applications/$id.desktop"
fi

icon32=$usr/share/icons/hicolor/32x32/apps/wirsk.png
if [[ -f $icon32 ]]; then
  # The PNG signature, then the IHDR width and height as big-endian numbers.
  [[ $(od -An -tx1 -N8 "$icon32" | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the 32 px icon is no PNG"
  [[ $(od -An -tu1 -j16 -N8 "$icon32" | tr -s ' ' | sed 's/^ //;s/ $//') == "0 0 0 32 0 0 0 32" ]] ||
    fail "the 32 px icon is not 32 x 32"
else
  fail "no 32 px icon at $prefix/share/icons/hicolor/32x32/apps/wirsk.png"
fi
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/wirsk.svg" 2>/dev/null ||
  fail "no scalable icon at $prefix/share/icons/hicolor/scalable/apps/wirsk.svg"

metainfo=$usr/share/metainfo/$id.metainfo.xml
if [[ -f $metainfo ]]; then
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo does not carry the version $version"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the desktop entry"
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$root/validate.txt" 2>&1 ||
      fail "appstreamcli finds the metainfo invalid: $(cat "$root/validate.txt")"
  else
    fail "appstreamcli is not installed (tools/install-deps --test installs the package appstream)"
  fi
else
  fail "no metainfo at $prefix/share/metainfo/$id.metainfo.xml"
fi

# The media folder the program reads: installed unless it is the build's own.
if [[ $media != "$demo" ]]; then
  for file in klik.wav gong.wav koniec.wav 3.wav 1.avi 2.avi 2.bmp; do
    cmp -s "$demo/$file" "$root$media/$file" || fail "the media folder $media lacks $file"
  done
elif [[ -e $usr/share/wirsk ]]; then
  fail "a build that reads its media from its own tree installed a media folder"
fi

[[ $failures -eq 0 ]] && echo "installation checked: $prefix"
exit $((failures > 0))
