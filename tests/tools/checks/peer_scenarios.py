"""The scripted server's scenario files, read as the checks of its story read them."""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
PEER = ROOT / "content" / "peer"


def load(name):
    return json.loads((PEER / name).read_text())


def records(node):
    """Every object of a scenario, depth first."""
    if isinstance(node, dict):
        yield node
        for value in node.values():
            yield from records(value)
    elif isinstance(node, list):
        for value in node:
            yield from records(value)


def scenarios():
    """(file name, scenario) for every scenario file. A scenario written in the reader's wider form
    (a bare clock value, say) is left out."""
    for path in sorted(PEER.glob("*.json")):
        try:
            yield path.name, json.loads(path.read_text())
        except json.JSONDecodeError:
            continue
