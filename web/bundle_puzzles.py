#!/usr/bin/env python3
"""Writes the shipped collection (Puzzles/<folder>/*.vdk) as one JSON list
for the page: folder, name and the file's text, in the desktop browser's
order (Easy, Medium, Hard, then other folders by name; puzzles in natural
order)."""
import json
import re
import sys
from pathlib import Path

GRADES = ["Easy", "Medium", "Hard"]


def natural(text):
    return [int(part) if part.isdigit() else part.lower() for part in re.split(r"(\d+)", text)]


def main():
    root, out = Path(sys.argv[1]), Path(sys.argv[2])
    folders = sorted((p for p in root.iterdir() if p.is_dir()),
                     key=lambda p: (GRADES.index(p.name) if p.name in GRADES else len(GRADES), natural(p.name)))
    puzzles = []
    for folder in folders:
        for path in sorted(folder.glob("*.vdk"), key=lambda p: natural(p.stem)):
            puzzles.append({"folder": folder.name, "name": path.stem,
                            "text": path.read_text(encoding="utf-8", errors="replace")})
    out.write_text(json.dumps(puzzles), encoding="utf-8")


if __name__ == "__main__":
    main()
