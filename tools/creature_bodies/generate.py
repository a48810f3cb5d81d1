#!/usr/bin/env python3
"""Writes the content of every creature species from compact descriptions:

  content/Dinos/Bodies/<Code>.json   the body: rig, colliders, trigger, mesh, audio sources (on the sound mixer)
  content/Dinos/<Code>.json          the wild template: the body, the species component and its map marker
  content/Dinos/Players/<Code>.json  a player template, for each entry of "players" (with the music listener)
  content/Animators/<Prefix>.json    one animator graph per state prefix
  content/Audio/Dinos/<Clip>.json    every clip a species component names
  content/Dinos/Textures, Materials  the skins and eyes the templates share

A description file (every *.json beside this script; they are read together,
so a family of one file serves the species of another):

  {"families": {"SmallBiped": {
     "plan": "SmBiped",                       # foot plan: SmBiped, LgBiped, Gigano, Quad, Convex, Flying or None
     "limbs": [["Right_Hips", "Right_Leg", "Right_Foot0"], ...],   # the plan's limbs, upper to end
     "rig": [                                 # bones in child order; "under" is the parent (default: the
       {"bones": "Spine0..Spine5", "at": [0, 0.9, 0], "step": [0, 0.02, 0.1]},  # prefix bone, else the
       {"bones": "Head", "under": "Neck3", "at": [0, 0.06, 0.1]},              # previous bone of the run)
       {"bones": ["Left_Hips", "Left_Leg"], "at": [[-0.1, 0, 0], [0, -0.4, 0]]},  # one place per bone
       {"bones": "Root", "at": [0, 2, 0], "turn": [90, 0, 0]}, ...],
           # a turned bone (Euler angles): the bones right under it turn back and keep the body's axes
     "head": "Head", "jaw": "Jaw", "marker": "HeadPos",   # the marker is the jaw's first child, or
     "markerUnderHead": false,                            # with this, the head's second child
     "colliders": [{"name": "jaw", "under": "Jaw", "sphere": 0.1, "at": [0, 0, 0.1]},
                   {"name": "root", "box": [[0, 0.8, 0], [0.5, 0.8, 1.4]], "trigger": 1.2}],
                   # a box is [center, size]; "trigger" adds a trigger of the same shape, grown by the
                   # factor, on a child object of the same name and pose on the trigger layer
     "bounds": [[0, 0.8, -0.2], [0.6, 1.6, 2.6]],        # the mesh bounds, [center, size]
     "bones": ["Spine0..Spine5", ...],        # the component's bone fields, in declaration order
     "clips": ["Waterflush", ..., "{voice}1..{voice}6"],  # its clip fields; {voice} is the species' voice
     "sources": ["Voice", "Body"],           # audio sources, in the order of Creature.source
     "idleCodes": [1, 2, 3, 4, 5, 6, 7],      # idle1..idle4, eat, drink, sleep
     "editor": {"CanWalk": true, ...},        # Creature values every member shares
     "graph": {                               # the animator graph of each state prefix
       "rest": "IdleA",                       # the default state and the idle hub
       "states": {"IdleA": 2.0, "Die": {"length": 1.5, "loop": false}, ...},
       "idles": {"idle1": "IdleB", "eat": ["EatA", "EatB"], "sleep": {"chain": ["ToSit", "SitIdle"],
                 "stay": true}, ...},
           # from the rest state while "Move" is 0: the state (or chain) of each non-zero idle code;
           # it returns to the rest state when "Idle" leaves the code or "Move" is not 0 (not with
           # "stay": the rules say how it ends); "leave" names a state played on the way back
       "rules": [...]}}},                     # the rules of tools/animator_graphs/generate.py;
                                              # "{eat}" and the other code names read the idle codes
   # "rig", "limbs", "colliders", "bounds", "bones", "clips" and "graph" may name another family
   # whose value this one shares: a family with the rig of another and a graph of its own.
   "species": {"Troo": {
     "family": "SmallBiped", "prefix": "Troo", "scale": 1.0,   # the rig's size against the family's
     "voice": "Troo",                          # default: the code
     "wild": false,                            # no wild template (its class is not there yet)
     "bones": [...], "clips": [...],           # in place of the family's
     "idleCodes": [...], "editor": {"CreatureName": "Troo", "Yaw_Max": 20, ...},
     "withersUnder": 2,                        # a player body's withers marker under the third child
     "extraChildren": [{"name": "Spit", "under": "Head", "components": [...]}],
     "sources": [...], "states": {...}, "rules": [...]}},      # added to the family's graph
   "players": {"TrooMove": {
     "species": "Troo",                        # the body and the editor values of that species
     "template": "Players/Troo",               # default: Players/<species>
     "fields": {...},                          # more fields of the controller component
     "bones": ["Root", "Spine0..Spine3"],      # the bone fields, in place of the species' own
     "clips": ["Spit"],                        # clip fields after the species' own
     "components": [{"type": "PlayerEquipment"}]}}}   # after the Player component

A player template holds the body, the controller component named by the entry
(with the species' bones, clips and editor values, "IsPlayer" true and "UseAI"
false), then the Player component and the entry's own components; the root and
every collider object are on the "Player" layer. A last child "AudioDetect", a
small trigger on the "Ignore Raycast" layer, is the listener of the music zones.

An error in a description names the species (or family) and the field, and
nothing is written.

Usage: generate.py [--check] [--content DIR] [DESCRIPTION.json ...]
--check writes nothing and fails when a generated file is missing or differs.
"""

import importlib.util
import json
import math
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.dont_write_bytecode = True
# The graph writer of tools/animator_graphs, loaded under a name of its own.
_spec = importlib.util.spec_from_file_location("animator_graphs", HERE.parent / "animator_graphs" / "generate.py")
graphs = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(graphs)

TOOL = "tools/creature_bodies/generate.py"

# The child paths each foot plan reads below the end bone of a limb (the last
# of the limb's three bones), by limb: front limbs first, as the plans order them.
PLANS = {
    "None": {"limbs": 0, "paths": []},
    "SmBiped": {"limbs": 2, "paths": [[[0], [0, 0]]] * 2},
    "LgBiped": {"limbs": 2, "paths": [[[0], [0, 0], [0, 1], [0, 2]]] * 2},
    "Gigano": {"limbs": 2, "paths": [[[0], [0, 0], [0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3]]] * 2},
    "Quad": {"limbs": 4, "paths": [[[0], [0, 0]]] * 4},
    "Convex": {"limbs": 4, "paths": [[[0], [0, 0]]] * 4},
    "Flying": {"limbs": 4, "paths": [[[0], [1]]] * 2 + [[[0], [1], [2], [3]]] * 2},
}

IDLE_NAMES = ("idle1", "idle2", "idle3", "idle4", "eat", "drink", "sleep")
SKINS = 3
# The layer of a body's trigger (a player's is on the player's layer): the project settings keep
# it from meeting the walkable ground, which none of a creature's trigger receivers acts on.
TRIGGER_LAYER = "CreatureTrigger"
EYES = 16
# The music zones' listener on every player's creature: a small trigger at its root, named as the
# zones look for it, on the layer the project settings keep from everything but the zones (and
# which no default query sees), so it meets nothing else and no cast stops on it.
LISTENER = {"name": "AudioDetect", "layer": "Ignore Raycast",
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.5}]}
# A wild creature's map marker: hidden until the spawner brings the creature into play, when its
# icon is added to the world map where the creature appears (the creature core hides it again).
MAP_MARKER = {"name": "HUD Element Pivot", "active": False,
              "components": [{"type": "MiniMapElement", "Icon": "UI/Sprites/MapCreature"}]}
# The mixer of the sound effects: the saved sound level reaches the creatures' voices, steps and
# splashes through it, as it reaches the interface cues.
SOUND_MIXER = "Audio/Mixers/SoundMixer"
CLIP_LENGTH = 0.5

FAMILY_KEYS = {"plan", "limbs", "rig", "head", "jaw", "marker", "markerUnderHead", "colliders", "bounds",
               "bones", "clips", "sources", "idleCodes", "editor", "graph", "comment", "mass"}
SPECIES_KEYS = {"family", "prefix", "scale", "voice", "bones", "clips", "idleCodes", "editor", "withersUnder", "wild",
                "extraChildren", "sources", "states", "rules", "comment", "rig", "removeStates"}
SHARED_KEYS = ("rig", "limbs", "colliders", "bounds", "bones", "clips", "graph")
PLAYER_KEYS = {"species", "template", "fields", "bones", "clips", "components", "comment"}
GRAPH_KEYS = {"rest", "states", "idles", "rules", "parameters"}


class DescriptionError(Exception):
    pass


def fail(where, message):
    raise DescriptionError(f"{where}: {message}")


def expand(names, where, field):
    """"Tail0..Tail11" is Tail0, Tail1, ... Tail11."""
    if not isinstance(names, list):
        fail(where, f'"{field}" must be a list of names')
    out = []
    for item in names:
        if not isinstance(item, str) or not item:
            fail(where, f'"{field}" holds a name that is not a string')
        m = re.fullmatch(r"(\D*?)(\d+)\.\.(\D*?)(\d+)", item)
        if m:
            if m.group(1) != m.group(3) or int(m.group(2)) > int(m.group(4)):
                fail(where, f'"{field}": "{item}" is not a range like Tail0..Tail11')
            out += [f"{m.group(1)}{i}" for i in range(int(m.group(2)), int(m.group(4)) + 1)]
        else:
            out.append(item)
    seen = set()
    for name in out:
        if name in seen:
            fail(where, f'"{field}" names "{name}" twice')
        seen.add(name)
    return out


def axis_turn(axis, degrees):
    """The matrix of a turn about one axis in the engine's left-handed axes
    (Euler(90, 0, 0) takes up to forward, Euler(0, 90, 0) forward to right)."""
    a = math.radians(degrees)
    c, s = round(math.cos(a), 12), round(math.sin(a), 12)
    if axis == 0:
        return [[1, 0, 0], [0, c, -s], [0, s, c]]
    if axis == 1:
        return [[c, 0, s], [0, 1, 0], [-s, 0, c]]
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def euler_matrix(turn):
    """Euler(x, y, z) as a matrix: z first, then x, then y."""
    return matmul(axis_turn(1, turn[1]), matmul(axis_turn(0, turn[0]), axis_turn(2, turn[2])))


def matrix_euler(m):
    """The Euler angles of a turn matrix (z 0 where x is +-90)."""
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    if abs(m[1][2]) < 1 - 1e-9:
        y = math.degrees(math.atan2(m[0][2], m[2][2]))
        z = math.degrees(math.atan2(m[1][0], m[1][1]))
    else:
        y = math.degrees(math.atan2(-m[2][0], m[0][0]))
        z = 0.0
    return [round(n, 4) + 0.0 for n in (x, y, z)]


def inverse_turn(turn):
    """The matrix that undoes Euler(turn) (its transpose)."""
    return [list(row) for row in zip(*euler_matrix(turn))]


def unturned(turn, v):
    """v in the frame of a bone turned by `turn`: the inverse turn applied to v."""
    m = inverse_turn(turn)
    return [round(sum(m[i][k] * v[k] for k in range(3)), 4) + 0.0 for i in range(3)]


def scaled(v, k):
    return [round(x * k, 4) for x in v]


class Rig:
    """The bone tree under the prefix bone: each bone's parent, position and children in order."""

    def __init__(self, prefix, runs, scale, where):
        self.prefix = prefix
        self.parent = {prefix: None}
        self.children = {prefix: []}
        self.position = {prefix: [0, 0, 0]}
        self.rotation = {}  # bone -> its turn (Euler angles); the bones under it turn back
        self.counter = {}
        self.extra = {}  # bone -> nodes added under it (colliders, markers)
        if not isinstance(runs, list) or not runs:
            fail(where, '"rig" must list the bones')
        for i, run in enumerate(runs):
            rw = f'{where} "rig" [{i}]'
            if not isinstance(run, dict) or "bones" not in run:
                fail(rw, 'needs "bones"')
            for key in run:
                if key not in ("bones", "under", "at", "step", "turn"):
                    fail(rw, f'unknown field "{key}"')
            bones = expand(run["bones"] if isinstance(run["bones"], list) else [run["bones"]], rw, "bones")
            parent = run.get("under", prefix)
            if parent not in self.parent:
                fail(rw, f'"under": no bone "{parent}" before it')
            at = run.get("at", [0, 0, 0])
            if at and isinstance(at[0], list):
                if len(at) != len(bones) or "step" in run:
                    fail(rw, '"at" gives one position per bone, and no "step"')
                places = at
            else:
                places = [at] + [run.get("step", at)] * (len(bones) - 1)
            for j, bone in enumerate(bones):
                if bone in self.parent:
                    fail(rw, f'bone "{bone}" is in the rig twice')
                self.parent[bone] = parent
                self.children[bone] = []
                self.children[parent].append(bone)
                self.position[bone] = scaled(places[j], scale)
                if parent in self.rotation:
                    if "turn" in run:
                        fail(rw, f'"turn": "{bone}" lies right under the turned "{parent}"')
                    # Placed in the body's axes: the turn of the parent is undone below it.
                    self.position[bone] = unturned(self.rotation[parent], self.position[bone])
                    turn = self.rotation[parent]
                    one_axis = sum(1 for a in turn if a) == 1
                    self.counter[bone] = [-a for a in turn] if one_axis else matrix_euler(inverse_turn(turn))
                parent = bone
            if "turn" in run:
                turn = run["turn"]
                if len(bones) != 1 or not (isinstance(turn, list) and len(turn) == 3
                                           and all(isinstance(a, (int, float)) for a in turn) and any(turn)):
                    fail(rw, '"turn" is one bone\'s turn as Euler angles, as [90, 0, 0]')
                self.rotation[bones[0]] = turn

    def has(self, bone):
        return bone in self.parent

    def path(self, bone):
        parts = []
        while bone is not None:
            parts.append(bone)
            bone = self.parent[bone]
        return "/".join(reversed(parts))

    def child(self, bone, index):
        kids = self.children[bone] + [n["name"] for n in self.extra.get(bone, [])]
        return kids[index] if index < len(kids) else None

    def node(self, bone):
        n = {"name": bone}
        if bone != self.prefix:
            n["position"] = self.position[bone]
        if bone in self.rotation:
            n["rotation"] = self.rotation[bone]
        elif bone in self.counter:
            n["rotation"] = self.counter[bone]
        kids = [self.node(c) for c in self.children[bone]] + self.extra.get(bone, [])
        if kids:
            n["children"] = kids
        return n


def merged(family, species, key, default=None):
    return species[key] if key in species else family.get(key, default)


def check_keys(obj, allowed, where):
    if not isinstance(obj, dict):
        fail(where, "must be an object")
    for key in obj:
        if key not in allowed:
            fail(where, f'unknown field "{key}"')


def box(pair, k, where, field):
    if not (isinstance(pair, list) and len(pair) == 2 and all(isinstance(v, list) and len(v) == 3 for v in pair)):
        fail(where, f'"{field}" must be [center, size]')
    return {"center": scaled(pair[0], k), "size": scaled(pair[1], k)}


class Species:
    def __init__(self, code, desc, families, where):
        self.code = code
        self.where = where
        check_keys(desc, SPECIES_KEYS, where)
        fam_name = desc.get("family")
        if fam_name not in families:
            fail(where, f'"family": unknown family "{fam_name}"')
        self.family_name = fam_name
        fam = families[fam_name]
        self.family = fam
        self.prefix = desc.get("prefix", code)
        if not isinstance(self.prefix, str) or not self.prefix or "|" in self.prefix or "/" in self.prefix:
            fail(where, '"prefix" must be a name without "|" or "/"')
        self.scale = desc.get("scale", 1.0)
        if not isinstance(self.scale, (int, float)) or self.scale <= 0:
            fail(where, '"scale" must be above 0')
        self.voice = desc.get("voice", code)
        self.plan = fam.get("plan", "None")
        if self.plan not in PLANS:
            fail(f"family {fam_name}", f'"plan": unknown foot plan "{self.plan}"')

        self.rig = Rig(self.prefix, merged(fam, desc, "rig"), self.scale, where)
        self.head = fam.get("head", "Head")
        self.jaw = fam.get("jaw", "Jaw")
        self.marker = fam.get("marker", "HeadPos")
        for field, bone in (("head", self.head), ("jaw", self.jaw), ("marker", self.marker)):
            if not self.rig.has(bone):
                fail(where, f'"{field}": no bone "{bone}" in the rig')
        if fam.get("markerUnderHead", False):
            if self.rig.child(self.head, 1) != self.marker:
                fail(where, f'"marker": "{self.marker}" must be the second child of "{self.head}"')
        elif self.rig.child(self.jaw, 0) != self.marker:
            fail(where, f'"marker": "{self.marker}" must be the first child of "{self.jaw}"')
        if self.rig.child(self.head, 0) != self.jaw:
            fail(where, f'"jaw": "{self.jaw}" must be the first child of "{self.head}"')

        self.bones = expand(merged(fam, desc, "bones", []), where, "bones")
        for bone in self.bones:
            if not self.rig.has(bone):
                fail(where, f'"bones": no bone "{bone}" in the rig')
        clips = [c.replace("{voice}", self.voice) for c in merged(fam, desc, "clips", [])]
        self.clips = expand(clips, where, "clips")
        clash = set(self.bones) & set(self.clips)
        if clash:
            fail(where, f'"clips": "{sorted(clash)[0]}" is also a bone field')

        limbs = fam.get("limbs", [])
        plan = PLANS[self.plan]
        if len(limbs) != plan["limbs"]:
            fail(where, f'"limbs": the {self.plan} plan reads {plan["limbs"]} limbs, not {len(limbs)}')
        for limb, paths in zip(limbs, plan["paths"]):
            for bone in limb:
                if not self.rig.has(bone):
                    fail(where, f'"limbs": no bone "{bone}" in the rig')
            end = limb[-1]
            for path in paths:
                at = end
                for index in path:
                    nxt = self.rig.child(at, index) if at in self.rig.children else None
                    if nxt is None or nxt not in self.rig.children:
                        fail(where, f'"rig": the {self.plan} plan reads child {index} of "{at}" '
                                    f'(below {end}), which is missing')
                    at = nxt
        self.limbs = limbs

        self.idle_codes = merged(fam, desc, "idleCodes", [0] * 7)
        if not (isinstance(self.idle_codes, list) and len(self.idle_codes) == 7
                and all(isinstance(c, int) for c in self.idle_codes)):
            fail(where, '"idleCodes" must be seven whole numbers: idle1..idle4, eat, drink, sleep')

        self.editor = dict(fam.get("editor", {}))
        self.editor.update(desc.get("editor", {}))
        self.editor.setdefault("CreatureName", code)
        yaw = self.editor.get("Yaw_Max", 0)
        if not isinstance(yaw, (int, float)) or yaw == 0:
            fail(where, '"editor": "Yaw_Max" must be given and not 0 (the bends divide by it)')
        self.sources = merged(fam, desc, "sources", ["Voice", "Body"])
        self.withers_under = desc.get("withersUnder")
        self.extra_children = desc.get("extraChildren", [])
        self.mass = self.editor.get("BaseMass", 1)

        self.colliders = fam.get("colliders", [])
        self.bounds = fam.get("bounds")
        if self.bounds is None:
            fail(f"family {fam_name}", '"bounds" is missing')
        self.wild = desc.get("wild", True)
        if not isinstance(self.wild, bool):
            fail(where, '"wild" must be true or false')
        self.remove_states = desc.get("removeStates", [])
        self.extra_states = desc.get("states", {})
        self.extra_rules = desc.get("rules", [])

    # ------------------------------------------------------------ content

    def clip_path(self, clip):
        return f"Audio/Dinos/{clip}"

    def component_fields(self, bones=None):
        f = {}
        for bone in self.bones if bones is None else bones:
            f[bone] = {"ref": self.rig.path(bone)}
        for clip in self.clips:
            f[clip] = self.clip_path(clip)
        return f

    def creature_fields(self):
        f = dict(self.editor)
        f.update({
            "body": {"ref": "."}, "anm": {"ref": "."},
            "source": [{"ref": name} for name in self.sources],
            "rend": [{"ref": "Mesh"}],
            "skin": [f"Dinos/Textures/Skin{i}" for i in range(SKINS)],
            "eyes": [f"Dinos/Textures/Eyes{i}" for i in range(EYES)],
            "Head": {"ref": self.rig.path(self.head)},
            "FollowBlood": {"ref": "."},
        })
        return f

    def body(self):
        k = self.scale
        for i, c in enumerate(self.colliders):
            cw = f'family {self.family_name} "colliders" [{i}]'
            under = c.get("under")
            comps = []
            if "sphere" in c:
                comps.append({"type": "SphereCollider", "radius": round(c["sphere"] * k, 4)})
            elif "box" in c:
                comps.append(dict({"type": "BoxCollider"}, **box(c["box"], k, cw, "box")))
            else:
                fail(cw, 'needs "sphere" or "box"')
            trigger = None
            if "trigger" in c:
                b = comps[0]
                grow = c["trigger"]
                if b["type"] == "BoxCollider":
                    trigger = {"type": "BoxCollider", "isTrigger": True, "center": b["center"],
                               "size": [round(s * grow, 4) for s in b["size"]]}
                else:
                    trigger = {"type": "SphereCollider", "isTrigger": True, "radius": round(b["radius"] * grow, 4)}
            node = {"name": c["name"]}
            if "at" in c:
                node["position"] = scaled(c["at"], k)
            node["components"] = comps
            if trigger:
                # Named as the part, so a touch of it reads as that part; where the part is.
                node["children"] = [{"name": c["name"], "layer": TRIGGER_LAYER, "components": [trigger]}]
            if under is None:
                self._root_extra.append(node)
            else:
                if not self.rig.has(under):
                    fail(self.where, f'"colliders": no bone "{under}" for collider "{c["name"]}"')
                self.rig.extra.setdefault(under, []).append(node)
        for i, e in enumerate(self.extra_children):
            under = e.get("under")
            node = {key: value for key, value in e.items() if key != "under"}
            if under is None:
                self._root_extra.append(node)
            elif not self.rig.has(under):
                fail(self.where, f'"extraChildren" [{i}]: no bone "{under}"')
            else:
                self.rig.extra.setdefault(under, []).append(node)

    def build_body(self):
        self._root_extra = []
        self.rig.extra = {}
        self.body()
        # The marker must still be where the core reads it once colliders are added.
        if self.family.get("markerUnderHead", False):
            ok = self.rig.child(self.head, 1) == self.marker
        else:
            ok = self.rig.child(self.jaw, 0) == self.marker
        if not ok:
            fail(self.where, '"colliders": a collider took the place of the head-position marker')
        bounds = box(self.bounds, self.scale, f"family {self.family_name}", "bounds")
        children = [self.rig.node(self.prefix)] + self._root_extra
        children.append({"name": "Mesh", "components": [
            {"type": "SkinnedMeshRenderer", "bounds": bounds, "rootBone": {"ref": self.prefix},
             "materials": ["Dinos/Materials/Skin", "Dinos/Materials/Eyes"]}]})
        for name in self.sources:
            children.append({"name": name, "components": [
                {"type": "AudioSource", "playOnAwake": False, "output": SOUND_MIXER}]})
        if self.withers_under is not None:
            withers = self.rig.position[self.rig.children[self.prefix][0]]
            children.insert(self.withers_under, {"name": "Armature", "children": [
                {"name": "Withers", "position": [0, round(withers[1] * 1.2, 4), 0]}]})
        return {
            "comment": f"The body of {self.code}, generated by {TOOL}; edit the description, not this.",
            "name": self.code, "tag": "Creature",
            "components": [
                {"type": "Rigidbody", "mass": self.mass, "useGravity": False, "drag": 4, "angularDrag": 4},
                {"type": "Animator", "controller": f"Animators/{self.prefix}"},
                # The mesh sits on a child, so the handle cannot read its height: the
                # overhead bar stands the mesh's full height over the creature's origin.
                {"type": "GetFollowBlood", "Parent": {"ref": "."}, "Offset": [0, bounds["size"][1], 0]}],
            "children": children}

    def wild_template(self):
        component = {"type": self.code}
        component.update(self.creature_fields())
        component["UseAI"] = True
        component.update(self.component_fields())
        # The quest messages of its death by the player (0) and of a close encounter (1),
        # each with the species' name, which the quests count kills and encounters by.
        name = self.editor["CreatureName"]
        quest = {"type": "QuestMessageSender", "messagesToSend": [
            {"message": "Kill", "parameter": name}, {"message": "Close", "parameter": name}]}
        return {
            "comment": f"The wild {self.code}, generated by {TOOL}; edit the description, not this.",
            "template": f"Dinos/Bodies/{self.code}", "name": self.code,
            "components": [component, quest], "children": [MAP_MARKER]}

    def player_template(self, name, entry, where):
        component = {"type": name}
        component.update(self.creature_fields())
        component["UseAI"] = False
        component["IsPlayer"] = True
        bones = None
        if "bones" in entry:
            bones = expand(entry["bones"], where, "bones")
            for bone in bones:
                if not self.rig.has(bone):
                    fail(where, f'"bones": no bone "{bone}" in the rig')
        component.update(self.component_fields(bones))
        extra_clips = expand(entry.get("clips", []), where, "clips")
        for clip in extra_clips:
            component[clip] = self.clip_path(clip)
        fields = entry.get("fields", {})
        if not isinstance(fields, dict):
            fail(where, '"fields" must be an object')
        component.update(fields)
        components = [component, {"type": "Player"}] + list(entry.get("components", []))
        # The player's colliders are on the player's layer, as the world's volumes and the
        # player-only queries read them.
        overrides = [{"path": path, "layer": "Player"} for path in self.collider_paths()]
        return {
            "comment": f"The player's {self.code} driven by {name}, generated by {TOOL}; edit the description, not this.",
            "template": f"Dinos/Bodies/{self.code}", "name": self.code, "layer": "Player",
            "components": components, "overrides": overrides, "children": [LISTENER]}, extra_clips

    def collider_paths(self):
        paths = []
        for c in self.colliders:
            path = c["name"] if c.get("under") is None else f'{self.rig.path(c["under"])}/{c["name"]}'
            paths.append(path)
            if "trigger" in c:
                paths.append(f'{path}/{c["name"]}')
        return paths


def idle_value(codes, name):
    return codes[IDLE_NAMES.index(name)]


def graph_of(prefix, members, where):
    """One graph for the species that share a state prefix: the family's shape, the members'
    own states and rules added."""
    first = members[0]
    fam = first.family
    shape = fam.get("graph")
    if not isinstance(shape, dict):
        fail(f"family {first.family_name}", '"graph" is missing')
    check_keys(shape, GRAPH_KEYS, f'family {first.family_name} "graph"')
    for other in members[1:]:
        if other.family.get("graph") is not shape:
            fail(other.where, f'plays the "{prefix}" states of family {first.family_name} from another family')
        if other.idle_codes != first.idle_codes:
            fail(other.where, f'"idleCodes" differ from {first.code}\'s, whose "{prefix}" graph it shares')
    codes = first.idle_codes
    subst = {name: str(code) for name, code in zip(IDLE_NAMES, codes)}

    def fill(text):
        return re.sub(r"\{(\w+)\}", lambda m: subst.get(m.group(1), m.group(0)), text)

    states = dict(shape.get("states", {}))
    removed = set()
    for m in members:
        for name in m.remove_states:
            removed.add(name)
    for m in members:
        for name, desc in m.extra_states.items():
            if name in states and name not in removed:
                fail(m.where, f'"states": duplicate state "{name}"')
            states[name] = desc
    for name in removed:
        if name not in states:
            fail(where, f'"removeStates": no state "{name}"')
        states.pop(name)

    rules = []
    rest = shape.get("rest")
    if rest not in states:
        fail(f"family {first.family_name}", f'"graph": the rest state "{rest}" is not among the states')
    idles = shape.get("idles", {})
    handled = set()
    for name in IDLE_NAMES:
        code = idle_value(codes, name)
        if code == 0 or (code in handled and name not in idles):
            continue  # a code two names share plays the state of the first
        handled.add(code)
        entry = idles.get(name)
        if entry is None:
            fail(first.where, f'"idleCodes": {name} is {code} but the family graph has no state for it')
        if isinstance(entry, str):
            entry = {"chain": [entry]}
        elif isinstance(entry, list):
            entry = {"chain": entry}
        chain = [s for s in entry["chain"] if s not in removed]
        if not chain:
            fail(first.where, f'"removeStates": no state is left for {name}')
        for s in chain:
            if s not in states:
                fail(first.where, f'"idleCodes": the {name} state "{s}" is not among the states')
        rules.append({"from": rest, "to": chain[0], "when": f"Idle == {code} && Move == 0"})
        if len(chain) > 1:
            rules.append({"chain": chain})
        if not entry.get("stay", False):
            back = entry.get("leave", rest)
            for s in chain:
                rules.append({"from": s, "to": back, "when": f"Idle != {code}"})
                rules.append({"from": s, "to": rest, "when": "Move != 0"})
            if back != rest:
                rules.append({"from": back, "to": rest, "exit": 1.0})
    fixed = json.loads(fill(json.dumps(shape.get("rules", []))))
    for m in members:
        fixed += json.loads(fill(json.dumps(m.extra_rules)))
    # The family's rules first (death before anything else), then the idle hub.
    rules = fixed + rules
    # Rules naming a removed state are dropped with it.
    def names(rule):
        out = []
        for key in ("from", "to"):
            v = rule.get(key)
            if isinstance(v, str) and v != "*":
                out.append(v)
            elif isinstance(v, list):
                out += v
        out += rule.get("chain", [])
        if "cases" in rule:
            out += list(rule["cases"].values())
        if "hub" in rule:
            out.append(rule["hub"])
        return out

    kept = []
    for rule in rules:
        if any(n in removed for n in names(rule)):
            rule = prune(rule, removed)
            if rule is None:
                continue
        kept.append(rule)
    desc = {"prefix": prefix, "default": rest, "states": states, "rules": kept}
    if "parameters" in shape:
        desc["parameters"] = shape["parameters"]
    return desc


def prune(rule, removed):
    """A rule without the removed states, or None when nothing of it is left."""
    rule = dict(rule)
    if "cases" in rule:
        rule["cases"] = {v: s for v, s in rule["cases"].items() if s not in removed}
        if rule.get("hub") in removed or len(rule["cases"]) < (1 if "hub" in rule else 2):
            return None
        return rule
    if "chain" in rule:
        chain = [s for s in rule["chain"] if s not in removed]
        if len(chain) < 2:
            return None
        rule["chain"] = chain
        return rule
    if rule.get("to") in removed:
        return None
    src = rule.get("from")
    if isinstance(src, list):
        src = [s for s in src if s not in removed]
        if not src:
            return None
        rule["from"] = src
    elif isinstance(src, str) and src in removed:
        return None
    return rule


def pretty(value):
    return graphs.pretty(value) + "\n"


def load_descriptions(paths):
    families, species, players = {}, {}, {}
    for path in paths:
        where = path.name
        try:
            d = json.loads(path.read_text())
        except json.JSONDecodeError as e:
            fail(where, f"not valid JSON: {e}")
        check_keys(d, {"families", "species", "players", "comment"}, where)
        for table, into in ((d.get("families", {}), families), (d.get("species", {}), species),
                            (d.get("players", {}), players)):
            for name, desc in table.items():
                if name in into:
                    fail(where, f'"{name}" is described twice')
                into[name] = (desc, where)
    return families, species, players


def outputs(paths):
    """Every generated file: relative path -> text. Raises DescriptionError before anything is written."""
    families_raw, species_raw, players_raw = load_descriptions(paths)
    families = {}
    for name, (desc, where) in families_raw.items():
        check_keys(desc, FAMILY_KEYS, f"{where} family {name}")
        families[name] = dict(desc)
    for name, desc in families.items():
        for key in SHARED_KEYS:
            other = desc.get(key)
            if isinstance(other, str):
                if other not in families or isinstance(families[other].get(key), str) or key not in families[other]:
                    fail(f"family {name}", f'"{key}": no family "{other}" with its own "{key}"')
                desc[key] = families[other][key]
    members = []
    for code, (desc, where) in species_raw.items():
        members.append(Species(code, desc, families, f"{where} species {code}"))
    out = {}
    clips = set()

    def put(rel, obj):
        out[rel] = pretty(obj)

    by_prefix = {}
    for s in members:
        put(f"Dinos/Bodies/{s.code}.json", s.build_body())
        if s.wild:
            put(f"Dinos/{s.code}.json", s.wild_template())
        clips.update(s.clips)
        by_prefix.setdefault(s.prefix, []).append(s)
    by_code = {s.code: s for s in members}
    for name, (entry, where) in players_raw.items():
        w = f"{where} player {name}"
        check_keys(entry, PLAYER_KEYS, w)
        s = by_code.get(entry.get("species"))
        if s is None:
            fail(w, f'"species": unknown species "{entry.get("species")}"')
        template, extra = s.player_template(name, entry, w)
        put(f"Dinos/{entry.get('template', 'Players/' + s.code)}.json", template)
        clips.update(extra)
    for prefix, group in sorted(by_prefix.items()):
        where = ", ".join(m.where for m in group)
        desc = graph_of(prefix, group, where)
        try:
            built = graphs.build_graph(desc, {"duration": 0.1}, f"graph {prefix}")
        except graphs.DescriptionError as e:
            fail(group[0].where, f'"graph": {e}')
        sources = sorted({m.where.split(" ")[0] for m in group})
        out[f"Animators/{prefix}.json"] = graphs.render(built, ", ".join(f"tools/creature_bodies/{s}" for s in sources),
                                                        TOOL)
    for clip in sorted(clips):
        out[f"Audio/Dinos/{clip}.json"] = json.dumps({"asset": "AudioClip", "length": CLIP_LENGTH}) + "\n"
    for i in range(SKINS):
        out[f"Dinos/Textures/Skin{i}.json"] = json.dumps({"asset": "Texture2D", "width": 4, "height": 4}) + "\n"
    for i in range(EYES):
        out[f"Dinos/Textures/Eyes{i}.json"] = json.dumps({"asset": "Texture2D", "width": 4, "height": 4}) + "\n"
    for name, tex in (("Skin", "Skin0"), ("Eyes", "Eyes0")):
        out[f"Dinos/Materials/{name}.json"] = json.dumps(
            {"asset": "Material", "shader": "Creature", "textures": {"_MainTex": f"Dinos/Textures/{tex}"}}) + "\n"
    return out


def main(argv):
    args, descriptions = graphs.command_line(
        argv, "Writes every species' body, wild and player templates, animator graphs and clips from compact "
              "descriptions (the format: the top of this file; player templates: README.md).", HERE)
    try:
        files = outputs(descriptions)
    except DescriptionError as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 2
    return graphs.write_outputs([(args.content / rel, text) for rel, text in sorted(files.items())], args.check,
                                " (run tools/creature_bodies/generate.py)")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
