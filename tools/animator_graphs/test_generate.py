#!/usr/bin/env python3
"""Checks of the graph generator: python3 tools/animator_graphs/test_generate.py"""

import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import generate  # noqa: E402

SCRIPT = pathlib.Path(__file__).resolve().parent / "generate.py"


def graph(**fields):
    g = {"prefix": "T", "states": {"Idle": 1.0, "Walk": 1.0}, "rules": []}
    g.update(fields)
    return g


class GenerateTest(unittest.TestCase):
    def build(self, g):
        return generate.build_graph(g, {"duration": 0.1}, "test")

    def test_switch_and_hub(self):
        built = self.build(graph(states={"Idle": 1, "Walk": 1, "Run": 1, "IdleB": 1},
                                 rules=[{"switch": "Move", "cases": {"0": "Idle", "1": "Walk", "2": "Run"}},
                                        {"switch": "Idle", "hub": "Idle", "cases": {"1": "IdleB"}, "when": "Move == 0"}]))
        states = {s["name"]: s for s in built["layers"][0]["states"]}
        self.assertEqual([t["to"] for t in states["T|Walk"]["transitions"]], ["T|Idle", "T|Run"])
        self.assertEqual(states["T|Idle"]["transitions"][2]["when"], [["Idle", "equals", 1], ["Move", "equals", 0]])
        self.assertEqual(states["T|IdleB"]["transitions"][0]["when"], [["Idle", "notEqual", 1]])

    def test_all_but_gives_every_other_state_its_own_transition_first(self):
        built = self.build(graph(states={"Idle": 1, "Walk": 1, "Die": 1, "Die-": 1},
                                 rules=[{"from": {"allBut": ["Die-"]}, "to": "Die", "when": "Idle == -1"},
                                        {"from": "Idle", "to": "Walk", "when": "Move == 1"}]))
        states = {s["name"]: s.get("transitions", []) for s in built["layers"][0]["states"]}
        self.assertEqual([t["to"] for t in states["T|Idle"]], ["T|Die", "T|Walk"])
        self.assertEqual([t["to"] for t in states["T|Walk"]], ["T|Die"])
        self.assertEqual(states["T|Die"], [])
        self.assertEqual(states["T|Die-"], [])
        with self.assertRaisesRegex(generate.DescriptionError, "no state 'Swim'"):
            self.build(graph(rules=[{"from": {"allBut": ["Swim"]}, "to": "Walk", "when": "Attack"}]))

    def test_conditions(self):
        params = generate.CONTRACT
        self.assertEqual(generate.parse_condition("Move > 0 && !Attack && Revival", params, "t"),
                         [["Move", "greater", 0], ["Attack", "false"], ["Revival", "trigger"]])
        for bad in ("Flap == 1", "Turn == 1", "Attack > 0", "!Revival", "Move == x"):
            with self.assertRaises(generate.DescriptionError, msg=bad):
                generate.parse_condition(bad, params, "t")

    def test_errors_name_the_rule(self):
        with self.assertRaisesRegex(generate.DescriptionError, r"test \(T\) rule 1: no state 'Jump'"):
            self.build(graph(rules=[{"from": "Idle", "to": "Jump", "when": "Attack"}]))
        with self.assertRaisesRegex(generate.DescriptionError, "needs a condition or an exit time"):
            self.build(graph(rules=[{"from": "Idle", "to": "Walk"}]))
        with self.assertRaisesRegex(generate.DescriptionError, "no exit time"):
            self.build(graph(rules=[{"from": "*", "to": "Walk", "exit": 1}]))

    def test_check_reports_stale_output(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            description = tmp / "d.json"
            description.write_text(json.dumps({"output": "A", "graphs": [graph()]}))
            run = lambda *extra: subprocess.run([sys.executable, str(SCRIPT), "--content", str(tmp), *extra,
                                                 str(description)], capture_output=True, text=True)
            self.assertEqual(run("--check").returncode, 1)
            self.assertEqual(run().returncode, 0)
            self.assertEqual(run("--check").returncode, 0)
            self.assertTrue((tmp / "A" / "T.json").exists())


if __name__ == "__main__":
    unittest.main()
