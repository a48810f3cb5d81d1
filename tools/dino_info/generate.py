#!/usr/bin/env python3
"""Writes the creature encyclopedia's content from one compact table.

    python3 tools/dino_info/generate.py           write the files
    python3 tools/dino_info/generate.py --check   exit 1 when a committed file differs

From tools/dino_info/creatures.json (one row per creature name) it writes, under
content/:
  DinosInfo/<name>.json   the species' info record (asset "DinoInfo")
  DinosUI/<name>.json     the display model shown on the encyclopedia's card
  DinosUI/Animators/<name>.json   the looped idle state of a display model with idle sounds
  Languages/English.json  the terms "DinoName_<name>" and "DinoDes_<name>"
                          (other terms of the file are kept as they are)
  UI/DinosPanel.json      the encyclopedia panel: one button per row, named by
                          the creature's name, and the species card
The diet is not in the table: it is read from the species' wild template
content/Dinos/<code>.json (its "Herbivorous" flag), whose "CreatureName" is the
row's name. A bad table (an unknown creature name, a repeated one, a missing or
out-of-range column) fails naming the row and the column, and writes nothing.
"""

import argparse
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLE = pathlib.Path(__file__).resolve().parent / "creatures.json"
COLUMNS = ["name", "length", "damage", "armor", "risk", "scale", "yaw", "title", "description"]
# Whole-number ranges of the rating columns; risk is the count of danger marks shown.
RANGES = {"damage": (1, 10), "armor": (1, 10), "risk": (0, 5)}
# The card's model holder (canvas units in front of the card) and its camera: with the canvas's
# reference height of 720 units, a camera of field of view DISPLAY_FOV at 360 / tan(fov / 2) in
# front of the holder's plane shows that plane one canvas unit per canvas unit, at any screen size.
DISPLAY_AT = (220, -40, -100)
DISPLAY_SCALE = 60
DISPLAY_FOV = 60
DISPLAY_CAMERA_Z = round(DISPLAY_AT[2] - 360 / math.tan(math.radians(DISPLAY_FOV / 2)), 3)
# Display models that play idle sounds: creature name -> the idle state of its species' graph the
# model loops, which chooses the sound (a sniff once per cycle).
IDLE_DISPLAYS = {"Anky": "Anky|Idle2C"}


class TableError(Exception):
    pass


def dump(value, width=110):
    """Indented JSON; a node whose one-line form fits in `width` stays on one line."""
    def write(node, level):
        flat = json.dumps(node, ensure_ascii=False)
        if not isinstance(node, (dict, list)) or not node or len(flat) + 2 * level <= width:
            return flat
        pad = "  " * (level + 1)
        if isinstance(node, dict):
            items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {write(v, level + 1)}" for k, v in node.items()]
            return "{\n" + ",\n".join(items) + "\n" + "  " * level + "}"
        items = [pad + write(v, level + 1) for v in node]
        return "[\n" + ",\n".join(items) + "\n" + "  " * level + "]"
    return write(value, 0) + "\n"


def species_diets(content):
    """Creature name -> "Herbivore" or "Carnivore", from the wild templates."""
    diets = {}
    for path in sorted((content / "Dinos").glob("*.json")):
        text = path.read_text(encoding="utf-8")
        data = json.loads(text)
        name = find_field(data, "CreatureName")
        if not name:
            continue
        herbivore = find_field(data, "Herbivorous") is True
        diets.setdefault(name, "Herbivore" if herbivore else "Carnivore")
    return diets


def find_field(node, field):
    if isinstance(node, dict):
        if field in node:
            return node[field]
        for value in node.values():
            found = find_field(value, field)
            if found is not None:
                return found
    elif isinstance(node, list):
        for value in node:
            found = find_field(value, field)
            if found is not None:
                return found
    return None


def read_rows(table):
    if table.get("columns") != COLUMNS:
        raise TableError(f"{TABLE.name}: columns must be {COLUMNS}")
    rows = []
    seen = set()
    for i, row in enumerate(table.get("rows", []), start=1):
        if not isinstance(row, list) or len(row) != len(COLUMNS):
            raise TableError(f"{TABLE.name}: row {i} must hold {len(COLUMNS)} values")
        r = dict(zip(COLUMNS, row))
        where = f"{TABLE.name}: row {i} ({r['name']})"
        if not isinstance(r["name"], str) or not r["name"]:
            raise TableError(f"{where}: name must be a non-empty text")
        if r["name"] in seen:
            raise TableError(f"{where}: name repeats an earlier row")
        seen.add(r["name"])
        for column in ("length", "scale", "yaw"):
            if not isinstance(r[column], (int, float)) or isinstance(r[column], bool):
                raise TableError(f"{where}: {column} must be a number")
        for column in ("length", "scale"):
            if r[column] <= 0:
                raise TableError(f"{where}: {column} must be above 0")
        for column, (lo, hi) in RANGES.items():
            if not isinstance(r[column], int) or isinstance(r[column], bool) or not lo <= r[column] <= hi:
                raise TableError(f"{where}: {column} must be a whole number from {lo} to {hi}")
        for column in ("title", "description"):
            if not isinstance(r[column], str) or not r[column]:
                raise TableError(f"{where}: {column} must be a non-empty text")
        rows.append(r)
    return rows


def species_graphs(content):
    """State prefix -> the species' animator graph, for the display models that loop an idle state."""
    graphs = {}
    for idle in IDLE_DISPLAYS.values():
        prefix = idle.split("|")[0]
        path = content / "Animators" / f"{prefix}.json"
        if path.exists():
            graphs[prefix] = json.loads(path.read_text(encoding="utf-8"))
    return graphs


def build(table, diets, english, graphs=None):
    """The files to write: relative path -> text."""
    graphs = graphs or {}
    rows = read_rows(table)
    files = {}
    terms = dict(english.get("terms", {}))
    for i, r in enumerate(rows, start=1):
        name = r["name"]
        if name not in diets:
            raise TableError(f"{TABLE.name}: row {i} ({name}): name: no species template has this CreatureName")
        s = float(r["scale"])
        files[f"DinosInfo/{name}.json"] = dump({
            "asset": "DinoInfo",
            "dinoName": name,
            "dinoNameTerm": f"DinoName_{name}",
            "diet": diets[name],
            "bodyLength": r["length"],
            "damageMult": r["damage"],
            "armorMult": r["armor"],
            "riskFactor": r["risk"],
            "dinoDescriptionTerm": f"DinoDes_{name}",
            "BodyScale": [s, s, s],
            "BodyRotate": [0, r["yaw"], 0],
        })
        idle = IDLE_DISPLAYS.get(name)
        files[f"DinosUI/{name}.json"] = dump(display_model(name, float(r["length"]), idle))
        if idle:
            files[f"DinosUI/Animators/{name}.json"] = dump(idle_graph(name, idle, graphs))
        terms[f"DinoName_{name}"] = r["title"]
        terms[f"DinoDes_{name}"] = r["description"]
    english = dict(english)
    english["terms"] = terms
    files["Languages/English.json"] = dump(english)
    files["UI/DinosPanel.json"] = dump(panel([r["name"] for r in rows]))
    return files


def display_model(name, length, idle=None):
    """The card's model on the interface layer: the body's bounds, one unit per metre, and the
    collider a press must hit to turn it; with an idle state, its animator loops that state and
    its idle sounds play by the animation's frame, at the saved sound level."""
    bounds = {"center": [0, round(length * 0.2, 4), 0],
              "size": [round(length * 0.3, 4), round(length * 0.4, 4), length]}
    components = [{"type": "MeshRenderer", "bounds": bounds}]
    comment = ("Display model of the encyclopedia's card: the body's bounds, one unit per metre, "
               "and the collider a press hits to turn it.")
    if idle:
        comment += f' It loops "{idle}", whose idle sounds it plays.'
        components += [
            {"type": "Animator", "controller": f"DinosUI/Animators/{name}"},
            {"type": "AudioSource", "playOnAwake": False, "output": "Audio/Mixers/SoundMixer"},
            {"type": "DinoIdle", "Idleherb": "Audio/Dinos/Idleherb", "Sniff1": "Audio/Dinos/Sniff1",
             "Chew": "Audio/Dinos/Chew",
             **{f"Sound{i}": f"Audio/Dinos/{name}{i}" for i in range(1, 5)}},
        ]
    return {
        "comment": comment,
        "name": name,
        "layer": "UI",
        "components": components,
        "children": [{"name": "PlayerDino", "layer": "UI",
                      "components": [{"type": "BoxCollider", "isTrigger": True, **bounds}]}],
    }


def idle_graph(name, idle, graphs):
    """A display model's animator graph: the one idle state, looped, as long as in the species' graph."""
    prefix = idle.split("|")[0]
    states = [st for layer in graphs.get(prefix, {}).get("layers", []) for st in layer.get("states", [])]
    found = [st for st in states if st.get("name") == idle]
    if not found:
        raise TableError(f"IDLE_DISPLAYS ({name}): no state \"{idle}\" in content/Animators/{prefix}.json")
    state = found[0]
    return {
        "comment": f"The encyclopedia's {name} loops one idle state; written by tools/dino_info/generate.py.",
        "asset": "AnimatorController",
        "layers": [{"name": "Base Layer", "default": idle,
                    "states": [{"name": idle, "clip": state.get("clip", idle), "length": state["length"],
                                "loop": True}]}],
    }


def rect(position, size):
    return {"type": "RectTransform", "anchoredPosition": position, "sizeDelta": size}


def text(name, position, size=(300, 30), font=20):
    return {"name": name, "components": [rect(list(position), list(size)),
                                          {"type": "Text", "fontSize": font, "alignment": "MiddleLeft"}]}


def panel(names):
    """The encyclopedia panel: a grid of species buttons and the card."""
    columns, cell = 9, 80
    buttons = []
    for i, name in enumerate(names):
        x = -((columns - 1) * cell) / 2 + (i % columns) * cell
        y = 200 - (i // columns) * cell
        buttons.append({
            "name": name,
            "components": [rect([x, y], [72, 72]), {"type": "Image"},
                           {"type": "Button", "onClick": [{"target": {"ref": "."}, "type": "UIMapping",
                                                           "method": "SelectDino", "arg": name}]}],
            "children": [{"name": "Mask", "components": [rect([0, 0], [72, 72])],
                          "children": [{"name": "Back", "components": [rect([0, 0], [72, 72]), {"type": "Image"}]},
                                       {"name": "Icon", "components": [rect([0, 0], [64, 64]), {"type": "Image"}]}]}],
        })
    card = {
        "name": "InfoPanel", "active": False,
        "components": [rect([0, 0], [760, 460]), {"type": "Image", "color": [0, 0, 0, 0.9]}],
        "children": [
            text("NameText", (-180, 180), font=28), text("TypeText", (-180, 140)),
            text("DamageText", (-180, 100)), text("ArmorText", (-180, 60)), text("LengthText", (-180, 20)),
            text("DesText", (-180, -80), size=(360, 120)),
            # The model is drawn by the card's own camera, which sees the interface layer only:
            # at DISPLAY_CAMERA_Z it shows the holder's plane at the card's scale, so the model
            # appears where the holder is on the card, DISPLAY_SCALE canvas units per metre.
            {"name": "DisplayCamera", "position": [0, 0, DISPLAY_CAMERA_Z],
             "components": [{"type": "Camera", "fieldOfView": DISPLAY_FOV, "clearFlags": "Depth",
                             "cullingMask": ["UI"], "depth": 2, "farClipPlane": 10000}]},
            {"name": "DinoPos", "position": [DISPLAY_AT[0], DISPLAY_AT[1], DISPLAY_AT[2]],
             "scale": [DISPLAY_SCALE, DISPLAY_SCALE, DISPLAY_SCALE],
             "components": [{"type": "RotateDino", "UICamera": {"ref": "InfoPanel/DisplayCamera"}}]},
            {"name": "Risk", "components": [rect([-180, -180], [300, 30])],
             "children": [{"name": f"Risk{i}", "components": [rect([-120 + 40 * i, 0], [30, 30]), {"type": "Image"}]}
                          for i in range(5)]},
            {"name": "BackButton",
             "components": [rect([320, 190], [80, 50]), {"type": "Image"},
                            {"type": "Button", "onClick": [{"target": {"ref": "."}, "type": "UIMapping",
                                                            "method": "Back"}]}]},
        ],
    }
    return {
        "comment": "The creature encyclopedia; written by tools/dino_info/generate.py.",
        "name": "DinosPanel",
        "components": [
            rect([0, 0], [800, 500]), {"type": "Image", "color": [0, 0, 0, 0.75]},
            {"type": "UIMapping",
             "InfoPanel": {"ref": "InfoPanel"},
             "NameText": {"ref": "InfoPanel/NameText"}, "TypeText": {"ref": "InfoPanel/TypeText"},
             "DamageText": {"ref": "InfoPanel/DamageText"}, "ArmorText": {"ref": "InfoPanel/ArmorText"},
             "LengthText": {"ref": "InfoPanel/LengthText"}, "DesText": {"ref": "InfoPanel/DesText"},
             "DinoPos": {"ref": "InfoPanel/DinoPos"},
             "DinoButtons": [{"ref": f"Buttons/{n}"} for n in names],
             "DisableColor": [0.3, 0.3, 0.3, 1],
             "Risk": [{"ref": f"InfoPanel/Risk/Risk{i}"} for i in range(5)]},
        ],
        "children": [{"name": "Buttons", "components": [rect([0, 0], [760, 460])], "children": buttons}, card],
    }


def generate(content, check):
    table = json.loads(TABLE.read_text(encoding="utf-8"))
    english_path = content / "Languages" / "English.json"
    english = json.loads(english_path.read_text(encoding="utf-8"))
    files = build(table, species_diets(content), english, species_graphs(content))
    stale = []
    for rel, text in files.items():
        path = content / rel
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old != text:
            stale.append(rel)
            if not check:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
    for folder in ("DinosInfo", "DinosUI"):
        for path in sorted((content / folder).glob("*.json")) if (content / folder).exists() else []:
            rel = f"{folder}/{path.name}"
            if rel not in files:
                stale.append(rel + " (no row)")
                if not check:
                    path.unlink()
    return stale


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a committed file is out of date")
    parser.add_argument("--content", default=str(ROOT / "content"), help="the content folder")
    args = parser.parse_args(argv)
    try:
        stale = generate(pathlib.Path(args.content), args.check)
    except TableError as e:
        print(f"dino_info: {e}", file=sys.stderr)
        return 2
    if args.check and stale:
        print("dino_info: out of date (run tools/dino_info/generate.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
