#!/usr/bin/env python3
"""Checks of the encyclopedia content generator: python3 tools/dino_info/test_generate.py"""

import copy
import json
import pathlib
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import generate  # noqa: E402

ROW = ["Troo", 2.4, 3, 2, 2, 1.6, 150, "Troo", "A small hunter."]


def table(*rows):
    return {"columns": list(generate.COLUMNS), "rows": [list(r) for r in rows]}


class GenerateTest(unittest.TestCase):
    diets = {"Troo": "Carnivore", "Brach": "Herbivore"}
    english = {"asset": "LanguageTerms", "language": "English", "terms": {"Keep": "kept", "DinoName_Troo": "old"}}

    def test_a_row_gives_its_record_model_and_terms(self):
        brach = ["Brach", 25, 7, 8, 0, 0.16, 90, "Brach", "Tall."]
        files = generate.build(table(ROW, brach), self.diets, self.english)
        info = json.loads(files["DinosInfo/Brach.json"])
        self.assertEqual(info["asset"], "DinoInfo")
        self.assertEqual(info["diet"], "Herbivore")
        self.assertEqual(info["riskFactor"], 0)
        self.assertEqual(info["BodyScale"], [0.16, 0.16, 0.16])
        self.assertEqual(info["BodyRotate"], [0, 90, 0])
        self.assertEqual(info["dinoNameTerm"], "DinoName_Brach")
        self.assertEqual(json.loads(files["DinosInfo/Troo.json"])["diet"], "Carnivore")
        model = json.loads(files["DinosUI/Troo.json"])
        self.assertEqual(model["name"], "Troo")
        # The press that turns the model must hit its collider on the interface layer.
        hit = model["children"][0]
        self.assertEqual((model["layer"], hit["name"], hit["layer"]), ("UI", "PlayerDino", "UI"))
        box = hit["components"][0]
        self.assertEqual((box["center"], box["size"]), ([0, 0.48, 0], [0.72, 0.96, 2.4]))
        terms = json.loads(files["Languages/English.json"])["terms"]
        self.assertEqual(list(terms)[:2], ["Keep", "DinoName_Troo"])  # order and other terms kept
        self.assertEqual(terms["DinoName_Troo"], "Troo")
        self.assertEqual(terms["DinoDes_Brach"], "Tall.")

    def test_a_bad_table_names_row_and_column(self):
        cases = [
            (table(ROW, ROW), "row 2 (Troo): name repeats"),
            (table(["Nobody"] + ROW[1:]), "row 1 (Nobody): name: no species template"),
            (table(ROW[:3] + [11] + ROW[4:]), "row 1 (Troo): armor must be a whole number from 1 to 10"),
            (table(ROW[:4] + [6] + ROW[5:]), "risk must be a whole number from 0 to 5"),
            (table(ROW[:5] + [0] + ROW[6:]), "scale must be above 0"),
            (table(ROW[:8] + [""]), "description must be a non-empty text"),
            (table(ROW[:5]), "row 1 must hold 9 values"),
            ({"columns": ["name"], "rows": []}, "columns must be"),
        ]
        for t, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(generate.TableError) as caught:
                    generate.build(t, self.diets, copy.deepcopy(self.english))
                self.assertIn(message, str(caught.exception))

    def test_an_idle_display_loops_its_state_of_the_species_graph(self):
        anky = ["Anky", 7, 6, 10, 2, 0.6, 150, "Anky", "Armoured."]
        diets = {"Anky": "Herbivore"}
        graph = {"layers": [{"states": [{"name": "Anky|Idle2C", "clip": "Anky|Idle2C", "length": 2.5}]}]}
        files = generate.build(table(anky), diets, self.english, {"Anky": graph})
        loop = json.loads(files["DinosUI/Animators/Anky.json"])["layers"][0]
        self.assertEqual((loop["default"], loop["states"][0]["length"], loop["states"][0]["loop"]),
                         ("Anky|Idle2C", 2.5, True))
        types = [c["type"] for c in json.loads(files["DinosUI/Anky.json"])["components"]]
        self.assertEqual(types, ["MeshRenderer", "Animator", "AudioSource", "DinoIdle"])
        with self.assertRaises(generate.TableError) as caught:
            generate.build(table(anky), diets, copy.deepcopy(self.english), {})
        self.assertIn('no state "Anky|Idle2C" in content/Animators/Anky.json', str(caught.exception))

    def test_the_diet_comes_from_the_species_template(self):
        content = pathlib.Path(generate.ROOT) / "content"
        diets = generate.species_diets(content)
        self.assertEqual(diets.get("Brach"), "Herbivore")
        self.assertEqual(diets.get("Rex"), "Carnivore")


if __name__ == "__main__":
    unittest.main()
