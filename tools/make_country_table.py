#!/usr/bin/env python3
"""Writes the country table and the flag picture list from Debian's iso-codes package.

    python3 tools/make_country_table.py [/usr/share/iso-codes/json/iso_3166-1.json]

Outputs, relative to the repository root:
  data/Jsons/REPO_countries.json  rows {"countryName", "countryIndex"}, sorted by name
  data/Sprite/Atlas-5.json        sprite names of the flag pictures, by countryIndex

A country's name is its common name when iso-codes gives one ("Bolivia"), else its short name.
Picture 112 is the flag shown for a name that is not in the table, so no country takes index
112: rows before it take their position, rows from it on their position + 1.
"""

import json
import sys
import unicodedata
from pathlib import Path

UNKNOWN_FLAG = 112
UNKNOWN_SPRITE = "Flags/unknown"

root = Path(__file__).resolve().parent.parent
source = Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/iso-codes/json/iso_3166-1.json")
entries = json.loads(source.read_text(encoding="utf-8"))["3166-1"]


def sort_key(entry):
    # Accents do not move a name: "Åland Islands" sorts with the A's.
    plain = unicodedata.normalize("NFKD", entry["countryName"])
    return "".join(c for c in plain if not unicodedata.combining(c)).casefold()


rows = [{"countryName": e.get("common_name", e["name"]), "code": e["alpha_2"].lower()}
        for e in entries]
rows.sort(key=sort_key)
names = [r["countryName"] for r in rows]
if len(set(names)) != len(names):
    sys.exit("two countries share a name")

sprites = []
table = []
for position, row in enumerate(rows):
    index = position if position < UNKNOWN_FLAG else position + 1
    if index == len(sprites) + 1:
        sprites.append(UNKNOWN_SPRITE)
    sprites.append("Flags/" + row["code"])
    table.append({"countryName": row["countryName"], "countryIndex": index})
if len(sprites) <= UNKNOWN_FLAG or sprites[UNKNOWN_FLAG] != UNKNOWN_SPRITE:
    sys.exit("the unknown flag did not land on picture 112")

def write(path, items):
    text = "[\n" + ",\n".join("  " + json.dumps(i, ensure_ascii=False) for i in items) + "\n]\n"
    (root / path).write_text(text, encoding="utf-8")

write("data/Jsons/REPO_countries.json", table)
write("data/Sprite/Atlas-5.json", sprites)
print(f"{len(table)} countries, {len(sprites)} flag pictures")
