#!/usr/bin/env bash
# Installs the built console into a throwaway prefix and checks that every
# desktop file lands where desktops look and passes its validator.
set -euo pipefail
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null

expected=(
  usr/bin/tessivo-control
  usr/share/applications/de.tessivo.control.desktop
  usr/share/icons/hicolor/scalable/apps/de.tessivo.control.svg
  usr/share/metainfo/de.tessivo.control.metainfo.xml
  usr/share/man/man1/tessivo-control.1.gz
  usr/share/doc/tessivo-control/copyright
  usr/share/doc/tessivo-control/changelog.gz
  usr/share/icons/hicolor/48x48/apps/de.tessivo.control.png
  usr/share/icons/hicolor/512x512/apps/de.tessivo.control.png
)
status=0
for file in "${expected[@]}"; do
  if [ ! -f "$stage/$file" ]; then echo "missing: $file"; status=1; fi
done
[ "$status" -eq 0 ] || exit 1

desktop="$stage/usr/share/applications/de.tessivo.control.desktop"
desktop-file-validate "$desktop"
grep -qx 'MimeType=x-scheme-handler/tessivo-control;' "$desktop"
grep -qx 'Comment=Sichere Geräteüberwachung und Verwaltung für Tessivo' "$desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/de.tessivo.control.metainfo.xml"
echo "install: ${#expected[@]} files in place, desktop entry and AppStream data valid"
