#!/usr/bin/env python3
"""Writes the country table and the picture sheet from Debian's iso-codes package.

    python3 tools/make_country_table.py [/usr/share/iso-codes/json/iso_3166-1.json]

Outputs, relative to the repository root:
  data/Jsons/REPO_countries.json  rows {"countryName", "countryIndex"}: the ISO countries sorted
                                  by name, then the game's own neutral entries
  data/Sprite/Atlas-5.json        the picture sheet: sprite names by position

The sheet:
  0 .. 284    flags by countryIndex ("Flags/" + the alpha-2 code in lower case, or "Flags/" +
              the neutral entry's code); 112 is "Flags/unknown", the flag shown for a name that
              is not in the table, so no country takes index 112
  285 .. 394  the 110 profile pictures "Profiles/1" .. "Profiles/110" (the server's avatar
              numbers)

Rows: the ISO countries take their position as countryIndex before 112 and their position + 1
from it on, so row number r (from 1) has countryIndex r - 1 up to row 112 and r after it. The
neutral entries follow as rows 250 .. 284 with countryIndex 250 .. 284. Row 280, "Abroad", is the
flag of a new player. The game's flag gallery lists one flag per row in row order, so gallery
position k, flag id k + 1 and row k + 1 agree.

A country's name is its common name when iso-codes gives one ("Bolivia"), else its short name.
"""

import json
import sys
import unicodedata
from pathlib import Path

UNKNOWN_FLAG = 112
UNKNOWN_SPRITE = "Flags/unknown"
FIRST_NEUTRAL = 250
ABROAD_ROW = 280
ROWS = 284
PROFILE_PICTURES = 110
FIRST_PROFILE_PICTURE = 285

# The game's own entries for players who would rather not name a country: regions, places of the
# road, and "Abroad". Name and flag code; rows 250 to 284 in this order.
NEUTRAL = [
    ("World", "wld"), ("Europe", "eur"), ("Asia", "asi"), ("Africa", "afr"),
    ("North America", "nam"), ("South America", "sam"), ("Central America", "cam"),
    ("Caribbean", "car"), ("Oceania", "oce"), ("Middle East", "mde"), ("Scandinavia", "sca"),
    ("Balkans", "bal"), ("Baltic States", "bst"), ("Caucasus", "cau"), ("Central Asia", "cas"),
    ("Southeast Asia", "sea"), ("East Asia", "eas"), ("South Asia", "sas"),
    ("West Africa", "waf"), ("East Africa", "eaf"), ("Southern Africa", "saf"),
    ("North Africa", "naf"), ("Pacific Islands", "pac"), ("Arctic", "arc"),
    ("Mediterranean", "med"), ("Alps", "alp"), ("Andes", "and"), ("Sahara", "sah"),
    ("Amazonia", "ama"), ("Polynesia", "pol"), ("Abroad", "abr"), ("Open Road", "opr"),
    ("Racing Circuit", "rci"), ("Pit Lane", "pit"), ("Finish Line", "fin"),
]

root = Path(__file__).resolve().parent.parent
source = Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/iso-codes/json/iso_3166-1.json")
entries = json.loads(source.read_text(encoding="utf-8"))["3166-1"]


def sort_key(row):
    # Accents do not move a name: "Åland Islands" sorts with the A's.
    plain = unicodedata.normalize("NFKD", row["countryName"])
    return "".join(c for c in plain if not unicodedata.combining(c)).casefold()


rows = [{"countryName": e.get("common_name", e["name"]), "code": e["alpha_2"].lower()}
        for e in entries]
rows.sort(key=sort_key)
if len(rows) != FIRST_NEUTRAL - 1:
    sys.exit(f"iso-codes lists {len(rows)} countries, the table is laid out for "
             f"{FIRST_NEUTRAL - 1}")
rows += [{"countryName": name, "code": code} for name, code in NEUTRAL]
if len(rows) != ROWS:
    sys.exit(f"{len(rows)} rows instead of {ROWS}")
if "abroad" not in rows[ABROAD_ROW - 1]["countryName"].lower():
    sys.exit(f"row {ABROAD_ROW} is not the abroad entry")
names = [r["countryName"].casefold() for r in rows]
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
if len(sprites) != FIRST_PROFILE_PICTURE or len(set(sprites)) != len(sprites):
    sys.exit("the flags do not fill positions 0 to 284 with unique pictures")
sprites += [f"Profiles/{n}" for n in range(1, PROFILE_PICTURES + 1)]


def write(path, items):
    text = "[\n" + ",\n".join("  " + json.dumps(i, ensure_ascii=False) for i in items) + "\n]\n"
    (root / path).write_text(text, encoding="utf-8")


write("data/Jsons/REPO_countries.json", table)
write("data/Sprite/Atlas-5.json", sprites)
print(f"{len(table)} countries, {len(sprites)} pictures")
