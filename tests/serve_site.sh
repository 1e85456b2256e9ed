#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/web's server (scripts/serve_site.py) on a scratch folder: a port
# another program holds, said in words and how to choose another, or given
# way to the next free one; the address printed only once it listens; the
# WASM's type; a "%00" answered, not dropped; a listen queue deeper than 5.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
serve=$here/../scripts/serve_site.py
factor=${VEXLE_TEST_TIME_FACTOR:-1}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
passed=0
failed=0
pass() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL: $1"; failed=$((failed + 1)); }

mkdir "$work/site"
printf '\0asm\1\0\0\0' > "$work/site/game.wasm"
echo '<!DOCTYPE html><title>t</title>' > "$work/site/index.html"

# A port held by a listener of the test's own, on 127.0.0.1 as the server
# binds.
python3 -c '
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(3600)' > "$work/holder" &
pids+=($!)
for _ in $(seq $((100 * factor))); do [[ -s $work/holder ]] && break; sleep 0.05; done
busy=$(head -n 1 "$work/holder")

# Starts the server in the background; its output goes to $work/$1.
start() {
  local name=$1
  shift
  python3 "$serve" "$work/site" "$@" > "$work/$name" 2>&1 &
  pids+=($!)
  server=$!
}

# Until the address line is out, or the server has ended; then the address.
address_of() {
  local out=$work/$1 limit=$((200 * factor))
  for ((i = 0; i < limit; i++)); do
    grep -q 'is served at' "$out" && break
    kill -0 "$server" 2> /dev/null || break
    sleep 0.05
  done
  grep -o 'http://127.0.0.1:[0-9]*/' "$out" | head -n 1
}

start taken "$busy"
wait "$server"
status=$?
said=$(cat "$work/taken")
if ((status != 0)) && [[ $said == *"Port $busy is taken"* && $said == *"bash scripts/web PORT"* &&
      $said != *Traceback* && $said != *"served at"* ]]; then
  pass "a port taken is said in words, with how to choose another, and no address"
else
  fail "a port taken: status $status, said: $said"
fi

start next "$busy" --or-next
address=$(address_of next)
# The line is printed after the server listens: the first request right
# after it is answered.
if [[ -n $address && $address != *":$busy/" ]] && grep -q "Port $busy is taken by another program; port" "$work/next" &&
   curl -s -o /dev/null --max-time $((10 * factor)) "$address"; then
  pass "with --or-next a taken port gives way to the next, said, and answers once printed"
else
  fail "--or-next: address '$address', said: $(cat "$work/next")"
fi

type=$(curl -s -o /dev/null -w '%{content_type}' --max-time $((10 * factor)) "${address}game.wasm")
[[ $type == application/wasm ]] && pass "the WASM is served as application/wasm" || fail "the WASM's type is '$type'"

code=$(curl -s -o /dev/null -w '%{http_code}' --max-time $((10 * factor)) "${address}%00")
[[ $code == 404 ]] && pass '"%00" is answered 404' || fail "\"%00\" answered '$code' (curl $?)"

port=${address##*:}
port=${port%/}
queue=$(ss -Hltn "sport = :$port" | awk '{print $3}' | head -n 1)
((${queue:-0} > 5)) && pass "the listen queue holds $queue" || fail "the listen queue holds '${queue}'"

echo "$passed passed, $failed failed"
((failed == 0))
