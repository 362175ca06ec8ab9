#!/usr/bin/env python3
"""Fails when a source file includes from a higher tier than its own, a service folder of tier 4
includes one that comes after it in the sub-tiers' order, two service folders include each other,
a feature includes a feature it does not name in its CMakeLists.txt, or the features' needs form a
cycle (docs/architecture.md, "Tiers" and "What each feature needs")."""
import re
import sys
from pathlib import Path

TIERS = {
    "base": 0,
    "engine": 1, "protocol": 1,
    "core": 2,
    "ui/toolkit": 3,
    "app": 4, "net": 4, "resources": 4, "actors": 4, "ui/framework": 4, "state": 4,
    "startup": 4,
    "features": 5,
    "main": 6,
}
# The service folders of tier 4 in the order they may include one another: each includes only
# those before it, so that each links as a library of its own. 4a holds the services with no
# screen, 4b the shared views, 4c the start-up.
SERVICE_ORDER = [
    ("net", "4a"), ("app", "4a"), ("state", "4a"), ("actors", "4a"),
    ("ui/framework", "4b"), ("resources", "4b"),
    ("startup", "4c"),
]
SERVICE_RANK = {folder: rank for rank, (folder, _) in enumerate(SERVICE_ORDER)}
SUB_TIER = dict(SERVICE_ORDER)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
FEATURE_CALL = re.compile(r"\bvt_feature\s*\(([^)]*)\)", re.S)
KEYWORDS = {"NEEDS", "DEPS", "PRIVATE_DEPS"}


def tier_of(path):
    for folder in sorted(TIERS, key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder, TIERS[folder]
    return None, None


def read_needs(features_dir):
    """The features each feature folder names after NEEDS in its vt_feature() call, and the
    faults of the calls themselves."""
    needs, faults = {}, []
    if not features_dir.is_dir():
        return needs, faults
    for folder in sorted(p for p in features_dir.iterdir() if p.is_dir()):
        build_file = folder / "CMakeLists.txt"
        if not build_file.exists():
            continue
        text = re.sub(r"#[^\n]*", "", build_file.read_text(errors="replace"))
        call = FEATURE_CALL.search(text)
        if call is None:
            faults.append(f"{build_file}: a feature folder builds with vt_feature()")
            needs[folder.name] = []
            continue
        words = call.group(1).split()
        if not words or words[0] != folder.name:
            faults.append(f"{build_file}: vt_feature() names {words[0] if words else 'nothing'},"
                          f" not its folder {folder.name}")
        listed, section = [], None
        for word in words[1:]:
            if word in KEYWORDS:
                section = word
            elif section == "NEEDS":
                listed.append(word)
        needs[folder.name] = listed
    for feature, listed in needs.items():
        for need in listed:
            if need not in needs:
                faults.append(f"{features_dir / feature / 'CMakeLists.txt'}: needs {need},"
                              " which is no feature")
    return needs, faults


def find_cycle(needs):
    """One cycle of the needs as a list of features from a feature back to itself, or None."""
    state = {}  # 1 while on the walk's path, 2 once every feature below it is seen

    def walk(feature, path):
        state[feature] = 1
        path.append(feature)
        for need in needs.get(feature, []):
            if need not in needs:
                continue
            if state.get(need) == 1:
                return path[path.index(need):] + [need]
            if need not in state:
                found = walk(need, path)
                if found:
                    return found
        path.pop()
        state[feature] = 2
        return None

    for feature in sorted(needs):
        if feature not in state:
            found = walk(feature, [])
            if found:
                return found
    return None


def service_fault(own_folder, folder):
    """Why a file of service folder `own_folder` may not include from service folder `folder`, or
    None when it may."""
    if SERVICE_RANK[folder] <= SERVICE_RANK[own_folder]:
        return None
    own, theirs = SUB_TIER[own_folder], SUB_TIER[folder]
    if own != theirs:
        return f"{own_folder} (tier {own}) includes {folder} (tier {theirs})"
    return f"{own_folder} includes {folder}, which comes after it in tier {own}"


def check(root):
    """Every fault of the tree at `root`, one line each."""
    src = Path(root) / "src"
    needs, faults = read_needs(src / "features")
    service_edges = set()
    cycle = find_cycle(needs)
    if cycle:
        faults.append("the features' needs form a cycle: " + " -> ".join(cycle))
    for source in sorted(src.rglob("*")):
        if source.suffix not in {".h", ".cpp"}:
            continue
        relative = source.relative_to(src)
        own_folder, own = tier_of(relative.as_posix())
        if own is None:
            continue
        for included in INCLUDE.findall(source.read_text(errors="replace")):
            folder, tier = tier_of(included)
            if tier is None:
                continue
            if folder == "features" and own_folder == "features":
                mine = relative.parts[1]
                theirs = included.split("/")[1]
                if theirs != mine and theirs not in needs.get(mine, []):
                    faults.append(f"{source}: includes feature {theirs}, which"
                                  f" src/features/{mine}/CMakeLists.txt does not name:"
                                  f" {included}")
                continue
            if tier > own:
                faults.append(f"{source}: tier {own} includes tier {tier}: {included}")
            elif own_folder in SERVICE_RANK and folder in SERVICE_RANK and folder != own_folder:
                service_edges.add((own_folder, folder))
                why = service_fault(own_folder, folder)
                if why:
                    faults.append(f"{source}: {why}: {included}")
    for a, b in sorted(service_edges):
        if (b, a) in service_edges and SERVICE_RANK[a] < SERVICE_RANK[b]:
            faults.append(f"the service folders {a} and {b} include each other")
    return faults


def main():
    faults = check(sys.argv[1] if len(sys.argv) > 1 else ".")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
