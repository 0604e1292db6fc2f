#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs this build into a staging folder (DESTDIR), moves the installed tree elsewhere
# and plays the installed game headless from an unrelated folder; checks what the desktop
# needs (entry, icons, metainfo, manual page) and runs their validators where installed.
# Arguments: the build folder, the project's version, the program's folder under the prefix.
set -euo pipefail
build=$1 version=$2 bindir=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/brickroll-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Staged: everything lands under DESTDIR, nothing at the prefix itself
prefix=/brickroll-install-test-$$
DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }
if [[ -e $prefix ]]; then
  fail "the install wrote to $prefix outside DESTDIR"
  rm -rf "$prefix"
fi
staged="$work/stage$prefix"

id=example.brickroll.Brickroll
expected=(
  "$bindir/brickroll"
  share/brickroll/scene.toml
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man6/brickroll.6.gz
  share/doc/brickroll/copyright
)
for size in 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for file in "${expected[@]}"; do [[ -f $staged/$file ]] || fail "not installed: $file"; done
[[ -x $staged/$bindir/brickroll ]] || fail "the program is not executable"

# Each PNG is the size its folder says (width and height from the PNG header)
for size in 48 64 128 256 512; do
  png="$staged/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [[ -f $png ]] || continue
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  read -r w0 w1 w2 w3 h0 h1 h2 h3 <<<"$dims"
  w=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3)) h=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
  [[ $w == "$size" && $h == "$size" ]] || fail "icon ${size}x${size} is ${w}x${h}"
done

# The entry starts the program where it was installed
grep -qx "Exec=$prefix/$bindir/brickroll" "$staged/share/applications/$id.desktop" ||
  fail "the desktop entry's Exec is not $prefix/$bindir/brickroll: $(grep '^Exec=' "$staged/share/applications/$id.desktop")"
grep -qx "Icon=$id" "$staged/share/applications/$id.desktop" || fail "the desktop entry's icon is not $id"
# The newest release notes are this version's
newest=$(grep -o '<release version="[^"]*"' "$staged/share/metainfo/$id.metainfo.xml" | head -n1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "the metainfo's newest release is '$newest', the project's version is $version"
# The manual page is section 6 and lists the options
man=$(gzip -dc "$staged/share/man/man6/brickroll.6.gz") || fail "the manual page is not a gzip file"
grep -q '^\.TH BRICKROLL "6"' <<<"$man" || fail "the manual page is not brickroll(6)"
grep -q -- 'headless' <<<"$man" || fail "the manual page does not list --headless"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$staged/share/applications/$id.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate is not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  # Offline: the homepage and screenshots are on the game's site, not reachable from a test.
  appstreamcli validate --no-net "$staged/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
else
  echo "appstreamcli is not installed: the metainfo is not validated"
fi

# Moved elsewhere and run from an unrelated folder, the installed game plays on its own
# data: a broken data/scene.toml in the working folder is not taken for it
moved="$work/moved/somewhere else"
mkdir -p "$(dirname "$moved")"
mv "$staged" "$moved"
mkdir -p "$work/cwd/data"
echo 'not = [valid' >"$work/cwd/data/scene.toml"
program="$moved/$bindir/brickroll"
out=$(cd "$work/cwd" && "$program" --headless --frames 30 --data-dir "$work/user" --stats - 2>"$work/run.err") ||
  { cat "$work/run.err" >&2; fail "the moved game did not run from another folder"; }
grep -q '"frames":30' <<<"$out" || fail "the moved game did not play its 30 frames: $out"

printed=$(cd "$work/cwd" && "$program" --version)
[[ $printed == "brickroll $version" || $printed == "brickroll $version ("*")" ]] ||
  fail "--version printed '$printed', expected brickroll $version"

# Without its data the game says where it looked, and stops
rm "$moved/share/brickroll/scene.toml"
set +e
(cd "$work/cwd" && rm -r data && "$program" --headless --frames 1 --data-dir "$work/user") 2>"$work/missing.err"
status=$?
set -e
[[ $status == 2 ]] || fail "a game without its data exited with $status, expected 2"
grep -qF "$moved/share/brickroll/scene.toml" "$work/missing.err" ||
  fail "the message does not name the installed place: $(cat "$work/missing.err")"
grep -qF "(in the working folder $work/cwd)" "$work/missing.err" ||
  fail "the message does not name the working folder: $(cat "$work/missing.err")"

if ((failures > 0)); then
  echo "$failures install checks failed" >&2
  exit 1
fi
echo "installed into DESTDIR, moved, played from another folder: all checks passed"
