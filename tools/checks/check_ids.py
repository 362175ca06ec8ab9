#!/usr/bin/env python3
"""Fails when one scene, dialog or event id is declared by more than one named constant under
`src/`: each is declared once, by its owner, and every other file uses it by that name
(docs/architecture.md, "Scene and event ids"). A duplicate that `known_duplicate_ids.txt` lists
passes until it is mended; `--all` prints every duplicate and their number.

A constant is an id of a kind when its name says so (its last word, before an `Id`, is Scene,
Screen, View, Viewer or Window for a scene, Dialog for a dialog, Event for an event; for an enum
member, the enum's name may say it instead), when it stands in the event list's or the scene
table's namespace, or when a file of its own pair (`x.h` and `x.cpp`) passes it bare to the
screen manager's or the event bus's calls or opens a dialog with it. The kind keeps apart equal
numbers that name different things: an item id may equal a scene id, and a feature's event ids
begin with its screen's id. Numbers too small to be an id of their kind (a count of rows in a
view, a warning code) are left out. A constant named for neither kind and used only through
another call (a component id kept as `kComponent`) is not seen."""
import re
import sys
from collections import defaultdict
from pathlib import Path

SCENE, DIALOG, EVENT = "scene", "dialog", "event"
LAST_WORD_KIND = {
    "scene": SCENE, "screen": SCENE, "view": SCENE, "viewer": SCENE, "window": SCENE,
    "dialog": DIALOG,
    "event": EVENT,
}
# The smallest id of each kind: scene and dialog ids have five digits or more, the global events
# begin at 995.
SMALLEST = {SCENE: 10000, DIALOG: 10000, EVENT: 995}
# Enums named for a kind of record or of element are no lists of ids.
NOT_ID_ENUM = re.compile(r"(Type|Types|Element|Elements|Key|Keys|State|States|Kind|Mode)$")
KNOWN = "tools/checks/known_duplicate_ids.txt"
EVENT_NAMESPACE = re.compile(r"\bnamespace\s+(\w*Event\w*)\s*\{")
SCENE_NAMESPACE = re.compile(r"\bnamespace\s+(\w*Scene\w*)\s*\{")

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
NUMBER = r"(-?(?:0x[0-9a-fA-F]+|\d+))[uUlL]*"
CONSTANT = re.compile(
    r"\b(?:constexpr|const)\s+(?:(?:std::)?u?int(?:8|16|32|64)?_t|int|long|unsigned|short|auto)"
    r"\s+(\w+)\s*(?:=\s*|\{\s*)" + NUMBER + r"\s*\}?\s*;")
ENUM = re.compile(r"\benum\s+(?:class\s+|struct\s+)?(\w*)\s*(?::\s*[\w:]+\s*)?\{([^{}]*)\}")
MEMBER = re.compile(r"(\w+)\s*=\s*" + NUMBER + r"\s*(?:,|$)")
# Calls that take a scene id or an event id first, on the receivers that hold the screen manager
# and the event bus.
NAME = r"([A-Za-z_]\w*)\s*[,)]"
SCENE_CALL = re.compile(
    r"(?:(?:SceneMgr::Instance\(\)|\bscreens?|\bscenes?)\s*(?:->|\.)\s*"
    r"(?:LoadAsync|Remove|Get(?:<[^<>()]*>)?|Contain|IsCached|IsLoading|LoadFightScene)"
    r"|\b(?:OpenScene|OpenSubView|IsGuideScene))\(\s*" + NAME)
DIALOG_CALL = re.compile(r"\b(?:OpenComponent\(|SetItemData\([^;]*?,)\s*" + NAME)
EVENT_CALL = re.compile(
    r"(?:GameEventManager::Instance\(\)|\bevents)\s*->\s*"
    r"(?:Register|UnRegister|UnAllRegister|Dispatch|DispatchOnce)\(\s*" + NAME)


def words(name):
    """The words of a name: `kDiceMarchScene` and `DICE_MARCH_SCENE` give Dice, March, Scene."""
    if re.match(r"k[A-Z]", name):
        name = name[1:]
    found = []
    for part in name.split("_"):
        found += re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\d+", part)
    return found


def kind_of_name(name):
    parts = [w.lower() for w in words(name)]
    while parts and parts[-1] in {"id", "ids"}:
        parts.pop()
    return LAST_WORD_KIND.get(parts[-1]) if parts else None


def clean(text):
    """The text without comments and strings, with its line breaks kept."""
    text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)
    return STRING.sub('""', text)


def namespace_spans(text, pattern):
    """The spans of the blocks of namespaces that match `pattern`."""
    spans = []
    for found in pattern.finditer(text):
        depth, at = 1, found.end()
        while at < len(text) and depth:
            depth += {"{": 1, "}": -1}.get(text[at], 0)
            at += 1
        spans.append((found.end(), at))
    return spans


def declarations(text):
    """(name, value, offset, kind by name or place, or None) of each integer constant and enum
    member in a cleaned text."""
    events = namespace_spans(text, EVENT_NAMESPACE)
    scenes = namespace_spans(text, SCENE_NAMESPACE)
    found = []
    for match in CONSTANT.finditer(text):
        name, value = match.group(1), number(match.group(2))
        kind = kind_of_name(name)
        if any(start <= match.start() < end for start, end in events):
            kind = EVENT
        elif any(start <= match.start() < end for start, end in scenes):
            kind = SCENE
        found.append((name, value, match.start(1), kind))
    for match in ENUM.finditer(text):
        enum_kind = None
        if not NOT_ID_ENUM.search(match.group(1)):
            enum_kind = kind_of_name(match.group(1))
        for member in MEMBER.finditer(match.group(2)):
            name, value = member.group(1), number(member.group(2))
            found.append((name, value, match.start(2) + member.start(1),
                          kind_of_name(name) or enum_kind))
    return found


def number(literal):
    """The value of a C++ integer literal: hexadecimal, octal or decimal."""
    if literal.lstrip("-").lower().startswith("0x"):
        return int(literal, 16)
    if re.fullmatch(r"-?0\d+", literal):
        return int(literal, 8)
    return int(literal)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def find(root):
    """{(kind, value): [(path, line, name), ...]} of every scene, dialog or event id declared
    under `root`/src, and the duplicates among them as a sorted list of (kind, value, places)."""
    src = Path(root) / "src"
    texts = {}
    for source in sorted(src.rglob("*")):
        if source.suffix in {".h", ".cpp"} and source.is_file():
            texts[source] = clean(source.read_text(errors="replace"))
    # Names passed bare to the scene and event calls, by the pair of files they are used in.
    used = defaultdict(dict)
    for source, text in texts.items():
        pair = source.with_suffix("")
        for pattern, kind in ((SCENE_CALL, SCENE), (DIALOG_CALL, DIALOG), (EVENT_CALL, EVENT)):
            for match in pattern.finditer(text):
                used[pair].setdefault(match.group(1), kind)
    ids = defaultdict(list)
    for source, text in texts.items():
        pair = used.get(source.with_suffix(""), {})
        for name, value, offset, kind in declarations(text):
            kind = pair.get(name, kind)
            if kind is None or value < SMALLEST[kind]:
                continue
            ids[(kind, value)].append((source.relative_to(root).as_posix(),
                                       line_of(text, offset), name))
    duplicates = [(kind, value, places) for (kind, value), places in sorted(ids.items())
                  if len(places) > 1]
    return ids, duplicates


def read_known(path):
    """{(kind, value): why} of the duplicates that `path` lists as not yet mended: lines of
    `kind value  # why`."""
    known = {}
    if not path.exists():
        return known
    for line in path.read_text().splitlines():
        entry, _, why = line.partition("#")
        if entry.split():
            kind, value = entry.split()
            known[(kind, int(value))] = why.strip()
    return known


def check(root, known_path=None):
    """Every fault of the tree at `root`, one line each: a duplicate that the list of known ones
    (`tools/checks/known_duplicate_ids.txt` under `root` unless named) leaves out, and a listed
    one that is declared once by now."""
    root = Path(root)
    known = read_known(known_path or root / KNOWN)
    _, duplicates = find(root)
    faults, seen = [], set()
    for kind, value, places in duplicates:
        seen.add((kind, value))
        if (kind, value) in known:
            continue
        faults.append(f"{kind} id {value} is declared {len(places)} times; declare it once, by"
                      " its owner, and use it by that name:")
        faults += [f"  {path}:{line}: {name}" for path, line, name in places]
    for kind, value in sorted(set(known) - seen):
        faults.append(f"{KNOWN}: {kind} id {value} is declared once now; take it off the list")
    return faults


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("-")]
    root = Path(args[0] if args else ".")
    if "--all" in sys.argv:
        # Every duplicate, listed or not, and their number.
        _, duplicates = find(root)
        for kind, value, places in duplicates:
            print(f"{kind} id {value}: " + ", ".join(f"{p}:{l} {n}" for p, l, n in places))
        print(f"{len(duplicates)} ids declared more than once")
        return 0
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
