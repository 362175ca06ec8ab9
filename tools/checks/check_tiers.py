#!/usr/bin/env python3
"""Fails when a source file includes from a higher tier than its own (docs/architecture.md)."""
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
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def tier_of(path):
    for folder in sorted(TIERS, key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder, TIERS[folder]
    return None, None


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".") / "src"
    faults = []
    for source in sorted(root.rglob("*")):
        if source.suffix not in {".h", ".cpp"}:
            continue
        own_folder, own = tier_of(source.relative_to(root).as_posix())
        if own is None:
            continue
        for included in INCLUDE.findall(source.read_text(errors="replace")):
            folder, tier = tier_of(included)
            if tier is None:
                continue
            # A feature may include only itself among the features.
            if folder == "features" and own_folder == "features":
                mine = source.relative_to(root).parts[1]
                if included.split("/")[1] != mine:
                    faults.append(f"{source}: includes another feature: {included}")
                continue
            if tier > own:
                faults.append(f"{source}: tier {own} includes tier {tier}: {included}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
