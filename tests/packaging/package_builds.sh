#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Packs the built game with cpack into OUT, unpacks it into OUT/root for the
# other package tests, and checks what the package holds and depends on.
#   package_builds.sh BUILD_DIR OUT
set -euo pipefail

build=${1:?the build folder}
out=${2:?where the package goes}
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "0 passed, 1 failed"
  exit 1
fi
debs=("$out"/vexle_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "cpack made ${debs[*]}"; echo "0 passed, 1 failed"; exit 1; }
deb=${debs[0]}
root=$out/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -f "$deb" > "$out/control"

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
  fi
}

field() { sed -n "s/^$1: //p" "$out/control"; }
has_dependency() { field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"; }
is_stripped() { file -L "$1" | grep -q 'ELF.*, stripped'; }
icon_size_is() { file "$root/usr/share/icons/hicolor/${1}x$1/apps/io.github.vexle.Vexle.png" | grep -q "PNG image data, $1 x $1,"; }
# Every path the launcher names is in the package.
launcher_paths_packed() {
  local game cues cue
  game=$(sed -n 's/^exec "\([^"]*\)" "\$@"$/\1/p' "$root/usr/games/vexle")
  cues=$(sed -n 's/^ *installed="\(.*\)\/$cue"$/\1/p' "$root/usr/games/vexle")
  [[ $game == /usr/libexec/vexle/vexle && -x $root$game && $cues == /usr/share/games/vexle ]] || return 1
  for cue in stehit.wav shoo.wav rarn.wav machgun.wav; do
    [[ -f $root$cues/$cue ]] || return 1
  done
}
desktop_exec_packed() {
  local exec
  exec=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/io.github.vexle.Vexle.desktop")
  [[ $exec == /usr/games/vexle && -x $root$exec ]]
}
gzip_valid() { gzip -t "$1" && [[ $(head -c 8 "$1" | tail -c 4 | od -An -tu4 | tr -d ' ') == 0 ]]; }

check "package name" [ "$(field Package)" = vexle ]
check "section" [ "$(field Section)" = games ]
# The project's version, and the Debian release the package is built for.
expected_version() {
  local release
  release=$(. /etc/os-release && [[ $ID == debian && ${VERSION_ID:-} =~ ^[0-9]+$ ]] && echo "~deb$VERSION_ID") || true
  echo "$(sed -n 's/^CMAKE_PROJECT_VERSION:[^=]*=//p' "$build/CMakeCache.txt")$release"
}
check "version from the project and the release" [ "$(field Version)" = "$(expected_version)" ]
check "changelog names the version" \
  bash -c 'zcat "$0" | head -n 1 | grep -qF "vexle ($1) "' "$root/usr/share/doc/vexle/changelog.gz" "$(field Version)"
check "depends on the sound library it loads" has_dependency libsdl2-mixer-2.0-0
check "depends on the substituted fonts" has_dependency fonts-liberation2
check "shared-library dependencies computed" has_dependency libqt6widgets6
check "recommends Wayland for Qt" [ "$(field Recommends)" = qt6-wayland ]
check "launcher is an executable sh script" sh -n "$root/usr/games/vexle"
check "launcher names the packed game and cues" launcher_paths_packed
check "menu entry starts the launcher" desktop_exec_packed
check "game is stripped" is_stripped "$root/usr/libexec/vexle/vexle"
for size in 16 24 32 48 64 128 256; do
  check "icon ${size}x$size" icon_size_is "$size"
done
check "scalable icon" test -s "$root/usr/share/icons/hicolor/scalable/apps/io.github.vexle.Vexle.svg"
check "metainfo" test -s "$root/usr/share/metainfo/io.github.vexle.Vexle.metainfo.xml"
check "manual page compressed without a time stamp" gzip_valid "$root/usr/share/man/man6/vexle.6.gz"
check "copyright" grep -q '^License: MIT$' "$root/usr/share/doc/vexle/copyright"
check "nothing under /usr/local" test ! -e "$root/usr/local"

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes; installed size $(field Installed-Size) KiB"
echo "$passed passed, $failed failed"
((failed == 0))
