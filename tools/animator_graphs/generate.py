#!/usr/bin/env python3
"""Writes animator graphs (content/<output>/<name>.json, "asset": "AnimatorController")
from compact descriptions of many species.

A description file:

  {"output": "Animators",                      # folder under content/
   "defaults": {"duration": 0.1},              # for every transition that gives none
   "graphs": [{
     "name": "Troo",                           # the file; default: the prefix
     "prefix": "Troo",                         # states are "<prefix>|<State>"
     "parameters": {"Move": "int", "OnGround": ["bool", true]},   # optional, see CONTRACT
     "default": "IdleA",
     "states": {"IdleA": 2.0,                  # a looping clip of 2 s
                "Die": {"length": 1.5, "loop": false},
                "IdleAtk1": {"length": 0.8, "loop": false, "tag": "Attack"},
                "Pose": {"clip": false}},      # no clip
     "rules": [
       {"switch": "Move", "cases": {"0": "IdleA", "1": "Walk", "2": "Run"}},
           # each case state goes to each other one when the parameter equals that one's value
       {"switch": "Idle", "hub": "IdleA", "cases": {"1": "IdleB"}, "when": "Move == 0"},
           # hub -> case when the parameter equals the value (and "when" holds); case -> hub when it differs
       {"chain": ["ToSleep", "Sleep"]},        # each to the next when its clip has played (exit 1)
       {"from": "IdleA", "to": "IdleAtk1", "when": "Attack"},
       {"from": ["IdleAtk1"], "to": "IdleA", "exit": 0.9, "duration": 0.2},
       {"from": "*", "to": "Die", "when": "Idle == -1"},        # "*": from any state
       {"from": {"allBut": ["Die", "Die-"]}, "to": "Die2", "when": "Idle == -2"}]}]}
           # every state but those, each by a transition of its own (checked after "*")

Conditions are terms joined by "&&": "Move == 1", "Move != 1", "Move > 0",
"Turn < 0.5", "Attack" (a bool is true, a trigger is set), "!Attack". Rules may
also give "exit", "duration" (seconds), "normalizedDuration", "offset" and, for
"*", "toSelf". Transitions of a state keep the order of the rules.

Usage: generate.py [--check] [--content DIR] [DESCRIPTION.json ...]
Without descriptions, every *.json beside this script is read. --check writes
nothing and fails when a generated file is missing or differs.
"""

import argparse
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent

# The animator parameters every creature graph shares, with their types and defaults.
CONTRACT = {
    "Move": ("int", 0),
    "Idle": ("int", 0),
    "Attack": ("bool", False),
    "Spit": ("bool", False),
    "Pitch": ("float", 0.0),
    "Turn": ("float", 0.0),
    "Delta": ("int", 0),
    "OnGround": ("bool", True),
    "Revival": ("trigger", None),
}

TYPES = ("float", "int", "bool", "trigger")


class DescriptionError(Exception):
    pass


def fail(where, message):
    raise DescriptionError(f"{where}: {message}")


def parameters_of(graph, where):
    given = graph.get("parameters")
    if given is None:
        return dict(CONTRACT)
    if not isinstance(given, dict):
        fail(where, '"parameters" must be an object of name: type or [type, default]')
    out = {}
    for name, desc in given.items():
        if isinstance(desc, str):
            kind, default = desc, None
        elif isinstance(desc, list) and len(desc) == 2 and isinstance(desc[0], str):
            kind, default = desc
        else:
            fail(where, f"parameter '{name}' must be a type or [type, default]")
        if kind not in TYPES:
            fail(where, f"parameter '{name}' has unknown type '{kind}'")
        if kind == "trigger" and default is not None:
            fail(where, f"trigger '{name}' has no default")
        if default is None and kind != "trigger":
            default = CONTRACT.get(name, (kind, {"int": 0, "float": 0.0, "bool": False}[kind]))[1]
        out[name] = (kind, default)
    return out


def parse_condition(text, params, where):
    terms = []
    for raw in text.replace(" and ", "&&").split("&&"):
        term = raw.strip()
        if not term:
            fail(where, f"empty term in '{text}'")
        for op, mode in (("==", "equals"), ("!=", "notEqual"), (">", "greater"), ("<", "less")):
            if op in term:
                name, value = (part.strip() for part in term.split(op, 1))
                if name not in params:
                    fail(where, f"no parameter '{name}' in '{text}'")
                kind = params[name][0]
                try:
                    number = int(value) if kind == "int" else float(value)
                except ValueError:
                    fail(where, f"'{value}' is not a number for {kind} parameter '{name}'")
                if kind not in ("int", "float") or (mode in ("equals", "notEqual") and kind != "int"):
                    fail(where, f"'{op}' does not fit {kind} parameter '{name}'")
                terms.append([name, mode, number])
                break
        else:
            negated = term.startswith("!")
            name = term[1:].strip() if negated else term
            if name not in params:
                fail(where, f"no parameter '{name}' in '{text}'")
            kind = params[name][0]
            if kind == "bool":
                terms.append([name, "false" if negated else "true"])
            elif kind == "trigger" and not negated:
                terms.append([name, "trigger"])
            else:
                fail(where, f"'{term}' does not fit {kind} parameter '{name}'")
    return terms


def state_entry(prefix, name, desc, where):
    full = f"{prefix}|{name}"
    entry = {"name": full}
    if isinstance(desc, (int, float)) and not isinstance(desc, bool):
        desc = {"length": desc}
    if not isinstance(desc, dict):
        fail(where, f"state '{name}' must be a length or an object")
    for key in desc:
        if key not in ("length", "loop", "tag", "clip", "speed", "speedParameter"):
            fail(where, f"state '{name}' has unknown field '{key}'")
    if desc.get("clip", True) is not False:
        entry["clip"] = full if desc.get("clip", True) is True else f"{prefix}|{desc['clip']}"
        entry["length"] = desc.get("length", 1.0)
        entry["loop"] = desc.get("loop", True)
        if not isinstance(entry["length"], (int, float)) or entry["length"] <= 0:
            fail(where, f"state '{name}' needs a length above 0")
    elif "length" in desc or "loop" in desc:
        fail(where, f"state '{name}' has no clip, so no length or loop")
    for key in ("speed", "speedParameter", "tag"):
        if key in desc:
            entry[key] = desc[key]
    entry["transitions"] = []
    return entry


def build_graph(graph, defaults, where):
    for key in graph:
        if key not in ("name", "prefix", "parameters", "default", "states", "rules", "comment"):
            fail(where, f"unknown field '{key}'")
    prefix = graph.get("prefix")
    if not isinstance(prefix, str) or not prefix or "|" in prefix:
        fail(where, '"prefix" must be a name without "|"')
    where = f"{where} ({prefix})"
    params = parameters_of(graph, where)
    states = graph.get("states")
    if not isinstance(states, dict) or not states:
        fail(where, '"states" must name at least one state')
    entries = {name: state_entry(prefix, name, desc, where) for name, desc in states.items()}
    default = graph.get("default", next(iter(states)))
    if default not in entries:
        fail(where, f"the default state '{default}' is not among the states")
    any_state = []

    def full(name, rule_where):
        if name not in entries:
            fail(rule_where, f"no state '{name}'")
        return entries[name]["name"]

    def transition(rule, to, conditions, rule_where, from_any=False):
        t = {"to": full(to, rule_where)}
        if conditions:
            t["when"] = conditions
        if "exit" in rule:
            if from_any:
                fail(rule_where, "a transition from any state has no exit time")
            t["exitTime"] = rule["exit"]
        if "normalizedDuration" in rule:
            t["normalizedDuration"] = rule["normalizedDuration"]
        else:
            t["duration"] = rule.get("duration", defaults.get("duration", 0.0))
        if "offset" in rule:
            t["offset"] = rule["offset"]
        if from_any:
            t["toSelf"] = rule.get("toSelf", False)
        if not conditions and "exit" not in rule:
            fail(rule_where, "a transition needs a condition or an exit time")
        return t

    def add(source, t):
        entries[source]["transitions"].append(t)

    for index, rule in enumerate(graph.get("rules", [])):
        rule_where = f"{where} rule {index + 1}"
        if not isinstance(rule, dict):
            fail(rule_where, "must be an object")
        extra = parse_condition(rule["when"], params, rule_where) if "when" in rule else []
        if "switch" in rule:
            name = rule["switch"]
            if params.get(name, ("",))[0] != "int":
                fail(rule_where, f"a switch needs an int parameter, not '{name}'")
            cases = rule.get("cases")
            if not isinstance(cases, dict) or not cases:
                fail(rule_where, '"cases" must map values to states')
            try:
                values = {int(v): s for v, s in cases.items()}
            except ValueError:
                fail(rule_where, "case values must be whole numbers")
            hub = rule.get("hub")
            if hub is None:
                for a_value, a in values.items():
                    for b_value, b in values.items():
                        if a != b:
                            full(a, rule_where)
                            add(a, transition(rule, b, [[name, "equals", b_value]] + extra, rule_where))
            else:
                full(hub, rule_where)
                for value, case in values.items():
                    add(hub, transition(rule, case, [[name, "equals", value]] + extra, rule_where))
                    add(case, transition(rule, hub, [[name, "notEqual", value]], rule_where))
        elif "chain" in rule:
            chain = rule["chain"]
            if not isinstance(chain, list) or len(chain) < 2:
                fail(rule_where, '"chain" needs two states or more')
            step = dict(rule)
            step.setdefault("exit", 1.0)
            for a, b in zip(chain, chain[1:]):
                full(a, rule_where)
                add(a, transition(step, b, extra, rule_where))
        elif "to" in rule:
            sources = rule.get("from")
            if sources == "*":
                any_state.append(transition(rule, rule["to"], extra, rule_where, from_any=True))
                continue
            if isinstance(sources, dict) and set(sources) == {"allBut"} and isinstance(sources["allBut"], list):
                for name in sources["allBut"]:
                    full(name, rule_where)
                sources = [name for name in states if name not in sources["allBut"] and name != rule["to"]]
            elif isinstance(sources, str):
                sources = [sources]
            if not isinstance(sources, list) or not sources:
                fail(rule_where, '"from" must be a state, a list of states, {"allBut": [...]} or "*"')
            for source in sources:
                full(source, rule_where)
                add(source, transition(rule, rule["to"], extra, rule_where))
        else:
            fail(rule_where, 'a rule is a "switch", a "chain" or has "to"')

    parameters = []
    for name, (kind, default_value) in params.items():
        p = {"name": name, "type": kind}
        if kind != "trigger":
            p["default"] = default_value
        parameters.append(p)
    for entry in entries.values():
        if not entry["transitions"]:
            del entry["transitions"]
    layer = {"name": "Base Layer", "default": full(default, where), "states": list(entries.values())}
    if any_state:
        layer["anyState"] = any_state
    return {"asset": "AnimatorController", "parameters": parameters, "layers": [layer]}


def pretty(value, indent=0, lead=0, width=110):
    """JSON with each object or array on one line when it fits, else one member per line.
    `lead` is how much of the line the value's key already takes."""
    compact = json.dumps(value, separators=(", ", ": "))
    if not isinstance(value, (dict, list)) or indent + lead + len(compact) <= width:
        return compact
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = json.dumps(k) + ": "
            items.append(pad + key + pretty(v, indent + 2, len(key), width))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + pretty(v, indent + 2, 0, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def render(graph_json, source, tool="tools/animator_graphs/generate.py"):
    graph = {"comment": f"Generated by {tool} from {source}; edit that, not this."}
    graph.update(graph_json)
    return pretty(graph) + "\n"


def outputs_of(description_path):
    where = description_path.name
    try:
        description = json.loads(description_path.read_text())
    except json.JSONDecodeError as e:
        fail(where, f"not valid JSON: {e}")
    if not isinstance(description, dict) or not isinstance(description.get("graphs"), list):
        fail(where, 'a description needs "graphs": [...]')
    output = description.get("output", "Animators")
    defaults = description.get("defaults", {})
    source = description_path.resolve().relative_to(ROOT).as_posix() if ROOT in description_path.resolve().parents \
        else description_path.name
    for index, graph in enumerate(description["graphs"]):
        graph_where = f"{where} graph {index + 1}"
        if not isinstance(graph, dict):
            fail(graph_where, "must be an object")
        built = build_graph(graph, defaults, graph_where)
        name = graph.get("name", graph.get("prefix"))
        yield pathlib.Path(output) / f"{name}.json", render(built, source)


def write_outputs(files, check, hint=""):
    """Writes {path: text} where it differs; with `check`, writes nothing and reports what is
    missing or differs. Returns the exit status: 0, 1 (out of date) or 2 (not writable)."""
    stale = []
    for target, text in files:
        if check:
            if not target.exists() or target.read_text() != text:
                stale.append(str(target))
            continue
        try:
            target.parent.mkdir(parents=True, exist_ok=True)
            if not target.exists() or target.read_text() != text:
                target.write_text(text)
                print(f"wrote {target}")
        except OSError as e:
            print(f"generate.py: {e}", file=sys.stderr)
            return 2
    if stale:
        print(f"generate.py: out of date{hint}: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


def command_line(argv, about, folder):
    """The generators' shared options: descriptions (default: every *.json in `folder`),
    --content and --check."""
    parser = argparse.ArgumentParser(description=about)
    parser.add_argument("descriptions", nargs="*", type=pathlib.Path)
    parser.add_argument("--content", type=pathlib.Path, default=ROOT / "content")
    parser.add_argument("--check", action="store_true", help="fail when a generated file is missing or differs")
    args = parser.parse_args(argv)
    return args, args.descriptions or sorted(folder.glob("*.json"))


def main(argv):
    args, descriptions = command_line(argv, "Writes animator graphs from compact descriptions.", HERE)
    try:
        files = [(args.content / relative, text) for description in descriptions
                 for relative, text in outputs_of(description)]
    except (DescriptionError, OSError) as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 2
    return write_outputs(files, args.check)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
