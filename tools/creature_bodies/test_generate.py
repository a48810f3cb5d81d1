#!/usr/bin/env python3
"""Checks of the species content generator: python3 tools/creature_bodies/test_generate.py"""

import copy
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import generate  # noqa: E402

SCRIPT = HERE / "generate.py"

# A small biped of two spine bones with its head, jaw, marker and two legs whose
# feet carry the toe and its tip the small-biped plan reads.
FAMILY = {
    "plan": "SmBiped",
    "limbs": [["RHip", "RLeg", "RFoot"], ["LHip", "LLeg", "LFoot"]],
    "rig": [
        {"bones": "Spine0..Spine1", "at": [0, 1, 0], "step": [0, 0, 0.2]},
        {"bones": ["Head", "Jaw", "HeadPos"], "under": "Spine1", "at": [[0, 0.2, 0.2], [0, -0.1, 0], [0, 0, 0.2]]},
        {"bones": ["RHip", "RLeg", "RFoot", "RToe", "RTip"], "under": "Spine0",
         "at": [[0.1, 0, 0], [0, -0.5, 0], [0, -0.4, 0], [0, -0.05, 0.1], [0, -0.05, 0]]},
        {"bones": ["LHip", "LLeg", "LFoot", "LToe", "LTip"], "under": "Spine0",
         "at": [[-0.1, 0, 0], [0, -0.5, 0], [0, -0.4, 0], [0, -0.05, 0.1], [0, -0.05, 0]]},
    ],
    "colliders": [{"name": "jaw", "under": "Jaw", "sphere": 0.1},
                  {"name": "root", "box": [[0, 1, 0], [0.5, 0.5, 1]], "trigger": 2}],
    "bounds": [[0, 1, 0], [1, 2, 2]],
    "bones": ["Spine0..Spine1", "RHip", "LHip"],
    "clips": ["Bite", "{voice}1..{voice}2"],
    "idleCodes": [1, 0, 0, 0, 2, 0, 3],
    "editor": {"Yaw_Max": 20, "BaseMass": 10},
    "graph": {
        "rest": "IdleA",
        "states": {"IdleA": 2.0, "IdleB": 2.0, "Walk": 1.0, "EatA": 1.0, "ToSleep": {"length": 1, "loop": False},
                   "Sleep": 3.0, "Die": {"length": 1, "loop": False}},
        "idles": {"idle1": "IdleB", "eat": "EatA", "sleep": ["ToSleep", "Sleep"]},
        "rules": [{"from": {"allBut": ["Die"]}, "to": "Die", "when": "Idle == -1"},
                  {"switch": "Move", "cases": {"0": "IdleA", "1": "Walk"}},
                  {"from": "EatA", "to": "IdleA", "when": "Idle != {eat}"}],
    },
}


def description(species=None, family=None, players=None):
    d = {"families": {"Biped": family or copy.deepcopy(FAMILY)},
         "species": species or {"Tiny": {"family": "Biped", "scale": 2.0},
                                "Other": {"family": "Biped", "prefix": "Tiny", "voice": "Tiny"}}}
    if players:
        d["players"] = players
    return d


class GeneratorTest(unittest.TestCase):
    def generate(self, d):
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / "d.json"
            path.write_text(json.dumps(d))
            return {rel: json.loads(text) for rel, text in generate.outputs([path]).items()}

    def fails(self, d, pattern):
        with self.assertRaisesRegex(generate.DescriptionError, pattern):
            self.generate(d)

    def test_body_is_laid_out_as_the_core_reads_it(self):
        out = self.generate(description())
        body = out["Dinos/Bodies/Tiny.json"]
        self.assertEqual(body["tag"], "Creature")
        self.assertEqual([c["type"] for c in body["components"]], ["Rigidbody", "Animator", "GetFollowBlood"])
        self.assertEqual(body["components"][2]["Offset"], [0, 4, 0])  # the bar over the mesh, 2 high scaled by 2
        self.assertEqual(body["components"][1]["controller"], "Animators/Tiny")
        rig = body["children"][0]
        self.assertEqual(rig["name"], "Tiny")                        # the state prefix
        spine0 = rig["children"][0]
        self.assertEqual(spine0["name"], "Spine0")                   # the withers
        self.assertEqual(spine0["position"], [0, 2, 0])              # scaled by 2
        head = spine0["children"][0]["children"][0]
        jaw = head["children"][0]
        self.assertEqual((head["name"], jaw["name"], jaw["children"][0]["name"]), ("Head", "Jaw", "HeadPos"))
        self.assertEqual(jaw["children"][1]["name"], "jaw")          # the bite collider after the marker
        foot = spine0["children"][1]["children"][0]["children"][0]
        self.assertEqual([foot["name"], foot["children"][0]["name"], foot["children"][0]["children"][0]["name"]],
                         ["RFoot", "RToe", "RTip"])
        names = [c["name"] for c in body["children"]]
        self.assertEqual(names, ["Tiny", "root", "Mesh", "Voice", "Body"])
        root = body["children"][1]
        self.assertEqual([c.get("isTrigger", False) for c in root["components"]], [False])
        trigger = root["children"][0]                                # its own object, named as the part
        self.assertEqual((trigger["name"], trigger["layer"]), ("root", "CreatureTrigger"))
        self.assertNotIn("position", trigger)
        self.assertEqual(trigger["components"][0]["isTrigger"], True)
        self.assertEqual(trigger["components"][0]["size"], [2, 2, 4])  # twice the body box
        mesh = body["children"][2]["components"][0]
        self.assertEqual(len(mesh["materials"]), 2)
        for source in body["children"][3:]:                          # heard at the saved sound level
            self.assertEqual(source["components"], [{"type": "AudioSource", "playOnAwake": False,
                                                     "output": "Audio/Mixers/SoundMixer"}])

    def test_a_turned_bone_keeps_its_children_in_the_body_axes(self):
        def apply(m, v):
            return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]
        for turn in ([0, 90, 0], [90, 90, 0], [30, -45, 10]):
            family = copy.deepcopy(FAMILY)
            family["rig"][0] = {"bones": "Spine0", "at": [0, 1, 0], "turn": turn}
            family["rig"].insert(1, {"bones": "Spine1", "under": "Spine0", "at": [0.1, 0.2, 0.3]})
            spine0 = self.generate(description(family=family))["Dinos/Bodies/Tiny.json"]["children"][0]["children"][0]
            self.assertEqual(spine0["rotation"], turn)
            spine1 = spine0["children"][0]
            m = generate.euler_matrix(turn)
            for got, want in zip(apply(m, spine1["position"]), [0.2, 0.4, 0.6]):  # at scale 2
                self.assertAlmostEqual(got, want, places=3, msg=f"{turn}: the offset is the body's")
            both = [[sum(m[i][k] * generate.euler_matrix(spine1["rotation"])[k][j] for k in range(3))
                     for j in range(3)] for i in range(3)]
            for i in range(3):
                for j in range(3):
                    self.assertAlmostEqual(both[i][j], 1.0 if i == j else 0.0, places=3,
                                           msg=f"{turn}: the child turns back to the body's axes")

    def test_wild_template_sets_the_species_fields_in_declaration_order(self):
        out = self.generate(description())
        c = out["Dinos/Tiny.json"]["components"][0]
        self.assertEqual(out["Dinos/Tiny.json"]["template"], "Dinos/Bodies/Tiny")
        self.assertEqual(c["type"], "Tiny")
        keys = list(c)
        fields = ["Spine0", "Spine1", "RHip", "LHip", "Bite", "Tiny1", "Tiny2"]
        self.assertEqual([k for k in keys if k in fields], fields)
        self.assertEqual(c["RHip"], {"ref": "Tiny/Spine0/RHip"})
        self.assertEqual(c["Tiny2"], "Audio/Dinos/Tiny2")
        self.assertEqual(c["Head"], {"ref": "Tiny/Spine0/Spine1/Head"})
        self.assertTrue(c["UseAI"])
        self.assertEqual((len(c["skin"]), len(c["eyes"])), (3, 16))
        self.assertEqual(c["CreatureName"], "Tiny")
        self.assertIn("Audio/Dinos/Tiny1.json", out)
        marker = out["Dinos/Tiny.json"]["children"][-1]              # hidden until the spawner shows it
        self.assertEqual((marker["name"], marker["active"]), ("HUD Element Pivot", False))
        self.assertEqual([c["type"] for c in marker["components"]], ["MiniMapElement"])
        # A member playing another's states shares its graph and voice.
        self.assertEqual(out["Dinos/Bodies/Other.json"]["children"][0]["name"], "Tiny")
        self.assertIn("Tiny1", out["Dinos/Other.json"]["components"][0])
        self.assertNotIn("Animators/Other.json", out)

    def test_graph_has_an_idle_state_per_code_and_the_family_rules(self):
        graph = self.generate(description())["Animators/Tiny.json"]
        layer = graph["layers"][0]
        states = {s["name"]: s for s in layer["states"]}
        self.assertEqual(layer["default"], "Tiny|IdleA")
        hub = [(t["to"], t.get("when")) for t in states["Tiny|IdleA"]["transitions"]]
        self.assertIn(("Tiny|IdleB", [["Idle", "equals", 1], ["Move", "equals", 0]]), hub)
        self.assertIn(("Tiny|EatA", [["Idle", "equals", 2], ["Move", "equals", 0]]), hub)
        self.assertIn(("Tiny|ToSleep", [["Idle", "equals", 3], ["Move", "equals", 0]]), hub)
        # "{eat}" reads the idle code; the death rule comes first in every state but the dying one.
        eat = states["Tiny|EatA"]["transitions"]
        self.assertEqual(eat[0], {"to": "Tiny|Die", "when": [["Idle", "equals", -1]], "duration": 0.1})
        self.assertIn({"to": "Tiny|IdleA", "when": [["Idle", "notEqual", 2]], "duration": 0.1}, eat)
        self.assertNotIn("Tiny|Die", [t["to"] for t in states["Tiny|Die"].get("transitions", [])])
        sleep = [t["to"] for t in states["Tiny|ToSleep"]["transitions"]]
        self.assertIn("Tiny|Sleep", sleep)

    def test_member_states_join_the_shared_graph_and_removed_states_leave_it(self):
        d = description(species={
            "Tiny": {"family": "Biped", "removeStates": ["Walk"]},
            "Swimmer": {"family": "Biped", "prefix": "Tiny", "states": {"Swim": 1.0},
                        "rules": [{"from": "IdleA", "to": "Swim", "when": "!OnGround"}]}})
        states = {s["name"]: s for s in self.generate(d)["Animators/Tiny.json"]["layers"][0]["states"]}
        self.assertIn("Tiny|Swim", states)
        self.assertNotIn("Tiny|Walk", states)
        self.assertNotIn("Tiny|Walk", [t["to"] for t in states["Tiny|IdleA"]["transitions"]])

    def test_player_template_from_one_entry(self):
        out = self.generate(description(players={"TinyMove": {"species": "Tiny", "clips": ["Spit"],
                                                               "fields": {"AttackParticle": {"ref": "Mesh"}},
                                                               "components": [{"type": "PlayerEquipment"}]}}))
        t = out["Dinos/Players/Tiny.json"]
        self.assertEqual(t["template"], "Dinos/Bodies/Tiny")
        self.assertEqual([c["type"] for c in t["components"]], ["TinyMove", "Player", "PlayerEquipment"])
        c = t["components"][0]
        self.assertEqual((c["IsPlayer"], c["UseAI"]), (True, False))
        self.assertEqual((c["Spine0"], c["Spit"], c["Yaw_Max"]), ({"ref": "Tiny/Spine0"}, "Audio/Dinos/Spit", 20))
        self.assertIn("Audio/Dinos/Spit.json", out)
        self.assertEqual(t["layer"], "Player")
        self.assertEqual(t["overrides"], [{"path": "Tiny/Spine0/Spine1/Head/Jaw/jaw", "layer": "Player"},
                                          {"path": "root", "layer": "Player"},
                                          {"path": "root/root", "layer": "Player"}])
        # The music zones' listener: a trigger named as the zones look for it, kept from everything else.
        self.assertEqual(t["children"], [{"name": "AudioDetect", "layer": "Ignore Raycast", "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.5}]}])

    def test_description_errors_name_species_and_field(self):
        def with_species(**fields):
            s = {"family": "Biped"}
            s.update(fields)
            return description(species={"Tiny": s})

        bad_family = copy.deepcopy(FAMILY)
        bad_family["rig"][2]["bones"] = ["RHip", "RLeg", "RFoot"]
        bad_family["rig"][2]["at"] = [[0.1, 0, 0], [0, -0.5, 0], [0, -0.4, 0]]
        dup_family = copy.deepcopy(FAMILY)
        cases = [
            (with_species(family="Nope"), r"species Tiny: \"family\": unknown family \"Nope\""),
            (description(family=bad_family), r"species Tiny: \"rig\": the SmBiped plan reads child 0 of \"RFoot\""),
            (with_species(states={"Walk": 1.0}), r"species Tiny: \"states\": duplicate state \"Walk\""),
            (with_species(editor={"Yaw_Max": 0}), r"species Tiny: \"editor\": \"Yaw_Max\" must be given and not 0"),
            (with_species(bones=["Spine0", "Tail9"]), r"species Tiny: \"bones\": no bone \"Tail9\""),
            (with_species(clips=["Bite", "Bite"]), r"species Tiny: \"clips\" names \"Bite\" twice"),
            (with_species(idleCodes=[1, 2, 0, 0, 0, 0, 0]), r"species Tiny: \"idleCodes\": idle2 is 2"),
            (with_species(rules=[{"from": "IdleA", "to": "Fly", "when": "Attack"}]),
             r"species Tiny: \"graph\": .*no state 'Fly'"),
            (with_species(colour=1), r"species Tiny: unknown field \"colour\""),
        ]
        dup_family["rig"].append({"bones": "Spine1", "under": "Spine0"})
        cases.append((description(family=dup_family), r"bone \"Spine1\" is in the rig twice"))
        for d, pattern in cases:
            with self.subTest(pattern=pattern):
                self.fails(d, pattern)

    def test_an_error_writes_nothing_and_check_reports_stale_output(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            good = tmp / "good.json"
            good.write_text(json.dumps(description()))
            bad = tmp / "bad.json"
            bad.write_text(json.dumps({"species": {"Broken": {"family": "Missing"}}}))
            content = tmp / "content"
            run = lambda *args: subprocess.run([sys.executable, str(SCRIPT), "--content", str(content), *args],
                                               capture_output=True, text=True)
            failed = run(str(good), str(bad))
            self.assertEqual(failed.returncode, 2)
            self.assertIn("species Broken", failed.stderr)
            self.assertFalse(content.exists())
            self.assertEqual(run("--check", str(good)).returncode, 1)
            self.assertEqual(run(str(good)).returncode, 0)
            self.assertEqual(run("--check", str(good)).returncode, 0)
            (content / "Dinos" / "Tiny.json").write_text("{}")
            stale = run("--check", str(good))
            self.assertEqual(stale.returncode, 1)
            self.assertIn("Tiny.json", stale.stderr)


if __name__ == "__main__":
    unittest.main()
