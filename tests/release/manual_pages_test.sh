#!/usr/bin/env bash
# Every manual page renders without a message from groff, the way lintian
# renders them, and the example file in vardeko(5) is one that vardeko-cli
# reads, with the solution that verify proves.
# Usage: manual_pages_test.sh PATH/TO/vardeko-cli PATH/TO/vardeko.5 PAGE...
set -euo pipefail
cli=$1
format_page=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }

for page in "$@"; do
  # A page that only points to another (.so) is rendered as that one.
  if [ "$(wc -l <"$page")" -le 1 ] && grep -q '^\.so ' "$page"; then continue; fi
  if command -v man >/dev/null; then
    # A page that names a preprocessor on its first line gets it from man.
    messages=$(env -i PATH="$PATH" LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man cannot render $page: $messages"
  elif command -v groff >/dev/null; then
    messages=$(groff -man -t -ww -z "$page" 2>&1) || fail "groff cannot render $page: $messages"
  else
    echo "SKIP: neither man nor groff is installed to render $page"
    exit 77
  fi
  [ -z "$messages" ] || fail "$page renders with messages:"$'\n'"$messages"
  echo "ok: $(basename "$page") renders cleanly"
done

# The example: the lines between .nf and .fi after .SH EXAMPLE, with the
# page's escaped minus signs as the file holds them.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk '/^\.SH EXAMPLE/ { example = 1 } example && /^\.fi/ { exit } inside { print } example && /^\.nf/ { inside = 1 }' \
  "$format_page" | sed 's/\\-/-/g' >"$work/example.vdk"
rows=$(sed -n 1p "$work/example.vdk")
[ -n "$rows" ] || fail "no example file in $format_page"
"$cli" check "$work/example.vdk" >/dev/null || fail "vardeko-cli cannot read the example of $format_page"
# verify prints the puzzle with the solution it proves: the example's own
# first lines, up to its progress header.
proved=$("$cli" verify "$work/example.vdk" | tail -n +2 | tr -d '\r')
stored=$(sed '/^progress$/,$d' "$work/example.vdk")
[ "$proved" = "$stored" ] || fail "the example's solution is not the one verify proves:"$'\n'"$proved"
echo "ok: the example of $(basename "$format_page") reads, and its solution is the proved one"
