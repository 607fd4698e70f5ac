#!/usr/bin/env bash
# Makes the Debian package of the built console and checks it as a packager
# would: lintian finds no error and no warning beyond the overrides the
# package ships, the documents and icon sizes are in it, the console carries
# the hardening, and the packaged console answers --help and --version
# without a display (a window could not open, so exit 0 means none did).
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in cpack lintian dpkg-deb dpkg-parsechangelog readelf; do
  if ! command -v "$tool" >/dev/null; then
    echo "package: $tool is missing (scripts/bootstrap test installs it)"
    exit 1
  fi
done
status=0
fail() { echo "package: $*"; status=1; }

if ! cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb="$(ls "$work"/*.deb)"
echo "package: $(basename "$deb")"

# Errors and warnings fail, and the package overrides none of them.
if ! lintian --fail-on error,warning --show-overrides "$deb" >"$work/lintian.log" 2>&1; then
  fail "lintian reports errors or warnings:"
fi
cat "$work/lintian.log"

app=de.tessivo.control
expected=(
  usr/bin/tessivo-control
  usr/share/doc/tessivo-control/copyright
  usr/share/doc/tessivo-control/changelog.gz
  usr/share/man/man1/tessivo-control.1.gz
  usr/share/icons/hicolor/scalable/apps/$app.svg
)
sizes=(16 22 24 32 48 64 128 256 512)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app.png"); done
dpkg-deb -x "$deb" "$work/root"
for file in "${expected[@]}"; do
  [ -f "$work/root/$file" ] || fail "missing: $file"
done
# A PNG's header holds its width and height at bytes 16 to 23.
for size in "${sizes[@]}"; do
  png="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ -f "$png" ] || continue
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  [ $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) -eq "$size" ] && [ $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) -eq "$size" ] ||
    fail "icon ${size}x${size} has another size"
done

version="$(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)" = "$version" ] ||
  fail "packaging/changelog does not start with version $version"
released="$(date -u -d "$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Date)" +%F)"
grep -q "<release version=\"$version\" date=\"$released\"" "$work/root/usr/share/metainfo/$app.metainfo.xml" ||
  fail "the AppStream release of $version is not dated $released as in the change log"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 8 ] || fail "the extended description is short"

console="$work/root/usr/bin/tessivo-control"
if command -v dpkg-buildflags >/dev/null; then
  # (lintian checks the fortified calls.)
  readelf -lW "$console" >"$work/segments"
  readelf -dW "$console" >"$work/dynamic"
  readelf -sW --dyn-syms "$console" >"$work/symbols"
  grep -q GNU_RELRO "$work/segments" || fail "no read-only relocations (-z relro)"
  grep -Eq 'BIND_NOW|FLAGS.*NOW' "$work/dynamic" || fail "relocations not bound at start (-z now)"
  grep -q '__stack_chk_fail' "$work/symbols" || fail "no stack protector"
  ! grep -q '\.comment' <(readelf -SW "$console") || fail "the compilers' .comment section is left in"
fi

# No display and no platform chosen: only an answer that opens no window ends well.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$console" "$@" \
    >"$work/out" 2>"$work/err" && code=0 || code=$?
}
run --help
[ "$code" -eq 0 ] || fail "--help ended with $code"
head -1 "$work/out" | grep -qx 'Aufruf: tessivo-control \[OPTION …\] \[STARTADRESSE\]' || fail "--help: $(head -1 "$work/out")"
for shown in '--demo' '--settings-file DATEI' '-v, --version' 'tessivo-control://verify-email?token='; do
  grep -qF -- "$shown" "$work/out" || fail "--help does not name $shown"
done
[ ! -s "$work/err" ] || fail "--help wrote to standard error: $(cat "$work/err")"
run --version
[ "$code" -eq 0 ] || fail "--version ended with $code"
[ "$(cat "$work/out")" = "Tessivo Control $version" ] || fail "--version: $(cat "$work/out")"
run --gibt-es-nicht
[ "$code" -eq 2 ] || fail "an unknown option ended with $code"
grep -qF 'Unbekannte Option „--gibt-es-nicht“' "$work/err" || fail "unknown option: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "an unknown option wrote to standard output"

[ "$status" -eq 0 ] && echo "package: lintian clean, ${#expected[@]} files checked, --help/--version answer without a display"
exit "$status"
