#!/usr/bin/env bash
# Installs the build to a temporary prefix, moves the prefix, and runs the installed program
# from where it landed, headless; the desktop entry and the metainfo must pass their validators.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
prefix=$tmp/moved

desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
for size in 16 32 48 64 128 256; do
  icon=$(ls "$prefix"/share/icons/hicolor/${size}x${size}/apps/*.png)
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon of $size: $(file "$icon")"
done
grep -q '^\.TH SIRENHOUND 6' "$prefix/share/man/man6/sirenhound.6" || fail "no manual page"
for doc in LICENSE NOTICES.md; do [ -s "$prefix/share/doc/sirenhound/$doc" ] || fail "no $doc"; done
for page in about privacy; do [ -s "$prefix/share/sirenhound/pages/$page.html" ] || fail "no $page page"; done

run() { env -i HOME="$tmp/home" PATH=/usr/bin:/bin "$prefix/bin/sirenhound" "$@"; }
run --version | grep -q '^sirenhound [0-9]' || fail "--version"
run --headless --frames 30 >"$tmp/out.txt" 2>&1 || { cat "$tmp/out.txt"; fail "the moved program did not run"; }
[ -s "$tmp/home/.local/state/sirenhound/sirenhound.log" ] || fail "no log in the state folder"

# Without its files beside it, the copy says so: it never falls back to the source tree.
mv "$prefix/share/sirenhound" "$tmp/away"
set +e
run --headless --frames 1 >"$tmp/out.txt" 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || { cat "$tmp/out.txt"; fail "exit $code without its files"; }
grep -q "not found" "$tmp/out.txt" || fail "$(cat "$tmp/out.txt")"
echo "installed, moved and run from $prefix"
