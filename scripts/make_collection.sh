#!/usr/bin/env bash
# Remakes the shipped puzzle collection in Puzzles/ with the generator, so
# the collection can follow the generator and its grading. Each puzzle
# comes from its listed seed, offset by its grade (the next seeds when that
# one makes none), with its clues symmetric under a half turn where the
# list says half-turn; the same generator makes the same files again.
# Usage: scripts/make_collection.sh [PATH/TO/vardeko-cli]   (default build/app/vardeko-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/app/vardeko-cli}

# folder name rows cols seed [symmetry]
collection="
Easy pebble 5 5 1
Easy sandbar 5 5 5 half-turn
Easy first-steps 5 5 5
Easy lagoon 6 6 1
Easy tidepool 6 6 2
Easy cove 7 7 1
Easy rockpool 7 7 2 half-turn
Easy creek 8 8 1
Easy inlet 8 8 2
Easy brook 9 9 1
Easy jetty 9 9 2 half-turn
Easy dune 10 10 1
Easy pier 10 10 2
Easy shingle 10 10 3
Easy beacon 12 12 1
Easy harbour 12 12 2 half-turn
Easy driftwood 15 15 1
Easy seagrass 15 15 2 half-turn
Easy mudflat 20 20 1
Easy sandcastle 20 20 2
Medium shoal 5 5 1
Medium skerry 6 6 1 half-turn
Medium cay 7 7 1
Medium islet 7 7 2
Medium reef 8 8 1
Medium sound 8 8 2 half-turn
Medium channel 9 9 1
Medium headland 9 9 2
Medium atoll 10 10 1
Medium bluff 10 10 2 half-turn
Medium breakwater 10 10 3
Medium estuary 12 12 1
Medium lighthouse 12 12 2 half-turn
Medium fjord 12 15 1
Medium delta 15 15 1
Medium peninsula 15 15 2 half-turn
Medium archipelago 20 20 1
Medium sargasso 20 20 2
Medium atlantis 25 25 1
Medium high-seas 30 30 1
Hard riptide 6 6 1
Hard squall 7 7 3
Hard undertow 7 7 5 half-turn
Hard gale 8 8 1
Hard swell 8 8 2 half-turn
Hard tempest 9 9 1
Hard whirlpool 9 9 2
Hard monsoon 10 10 1
Hard trench 10 10 2 half-turn
Hard typhoon 10 10 3
Hard abyss 12 12 1
Hard cyclone 12 12 2
Hard leviathan 15 15 1
Hard open-sea 15 15 2 half-turn
Hard kraken 18 18 1
Hard maelstrom 20 20 1
Hard hurricane 20 20 2
Hard tsunami 25 25 1
Hard deep-ocean 30 30 1
Hard storm-surge 30 30 2
"

rm -f Puzzles/Easy/*.vdk Puzzles/Medium/*.vdk Puzzles/Hard/*.vdk
while read -r folder name rows cols seed symmetry; do
  [ -n "$folder" ] || continue
  file="Puzzles/$folder/$name-${rows}x$cols.vdk"
  difficulty=$(echo "$folder" | tr '[:upper:]' '[:lower:]')
  # Each grade draws from seeds of its own: one seed paints one solution
  # whatever the grade, and the grades would share their puzzles' solutions.
  case $folder in Easy) grade_seeds=0 ;; Medium) grade_seeds=1000 ;; Hard) grade_seeds=2000 ;; esac
  made=no
  for try in 0 1 2 3 4 5 6 7 8 9; do
    if "$cli" generate "$rows" "$cols" --difficulty "$difficulty" --symmetry "${symmetry:-none}" --seed $((seed + grade_seeds + 100 * try)) >"$file" 2>/dev/null; then
      made=yes
      break
    fi
  done
  if [ "$made" != yes ]; then
    echo "no $difficulty $rows x $cols puzzle for $file" >&2
    rm -f "$file"
    exit 1
  fi
  echo "$file"
done <<<"$collection"
