#!/usr/bin/env bash
# The manual page names every command and option that vardeko-cli --help
# lists, so a new one cannot ship undocumented.
# Usage: cli_manual_test.sh PATH/TO/vardeko-cli PATH/TO/vardeko-cli.6
set -euo pipefail
help=$("$1" --help)
# The page's words with groff's escapes for hyphens and fonts taken out.
page=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$2")
missing=()
# Commands: the first word of the help lines that describe one.
for command in $(echo "$help" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort -u); do
  grep -Eq "^\.B[IR]? \"?$command( |\"|$)" <<<"$page" || missing+=("command $command")
done
for option in $(echo "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -Fq -- "$option" <<<"$page" || missing+=("option $option")
done
if [ ${#missing[@]} -gt 0 ]; then
  for what in "${missing[@]}"; do echo "FAIL: $what is not in $2" >&2; done
  exit 1
fi
echo "ok: the manual names every command and option of --help"
