#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian's own checkers on the package packed by package_builds.sh: the menu
# entry, the AppStream metadata, and lintian, which must report no error (its
# warnings are shown).
#   package_lint.sh OUT
set -euo pipefail

out=${1:?the folder package_builds.sh packed into}
root=$out/root
deb=$(ls "$out"/vexle_*.deb)
passed=0
failed=0
run() {
  echo "== $*"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $1"
  fi
}

# The game has no public address yet, so its metadata names no homepage. AppStream
# 1.0 (Debian 13) warns about that and fails the check; 0.16 (Debian 12) neither
# warns nor knows the tag. Once there is a homepage, the metainfo gets its
# <url type="homepage"> and this override goes.
appstream_overrides=()
if [[ $(appstreamcli --version) =~ ([0-9]+)\. ]] && ((BASH_REMATCH[1] >= 1)); then
  appstream_overrides=(--override=url-homepage-missing=info)
fi

run desktop-file-validate "$root/usr/share/applications/io.github.vexle.Vexle.desktop"
run appstreamcli validate --no-net --explain "${appstream_overrides[@]}" \
  "$root/usr/share/metainfo/io.github.vexle.Vexle.metainfo.xml"
run lintian --fail-on error "$deb"

echo "$passed passed, $failed failed"
((failed == 0))
