#!/usr/bin/env bash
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

run desktop-file-validate "$root/usr/share/applications/io.github.vexle.Vexle.desktop"
run appstreamcli validate --no-net --explain "$root/usr/share/metainfo/io.github.vexle.Vexle.metainfo.xml"
run lintian --fail-on error "$deb"

echo "$passed passed, $failed failed"
((failed == 0))
