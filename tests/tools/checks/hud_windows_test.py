#!/usr/bin/env python3
"""A window the HUD opens stands over the screen the HUD was pressed on: opening a screen closes
every screen of its level or above, so each window of the HUD's functions keeps a level above the
screens that show the HUD (the world map, the dungeon cities), or the city a player stood in is
closed under the window and he comes back to the map."""
import re
import unittest
from pathlib import Path

import yaml

CONTENT = Path(__file__).resolve().parents[3] / "content"
FUNCTIONS = CONTENT / "features" / "main" / "functions.rows.yaml"
# Screens the HUD opens that may take the place of the screen under the HUD (none today).
KNOWN = set()


def screen_rows():
    rows = {}
    for path in CONTENT.rglob("*.rows.yaml"):
        table = yaml.safe_load(path.read_text())
        if not isinstance(table, dict) or table.get("table") != "ScenePrefabItemList":
            continue
        for row in table.get("rows", ()):
            rows[row["id"]] = row
    return rows


def hud_targets():
    """The screens the HUD's function buttons open first."""
    return {int(sid) for sid in re.findall(r'"Sid":(\d+)', FUNCTIONS.read_text())}


class HudWindowsTest(unittest.TestCase):
    def test_hud_windows_stand_over_the_screens_under_the_hud(self):
        rows = screen_rows()
        under = {i: r for i, r in rows.items() if r.get("showMainUI") and r.get("fullScreen")}
        self.assertIn(68020, under, "the world map shows the HUD")
        faults = []
        for target in sorted(hud_targets() - KNOWN):
            window = rows.get(target)
            if window is None or window.get("fullScreen"):
                continue
            for screen_id, screen in under.items():
                if window.get("level", 0) <= screen.get("level", 0):
                    faults.append(f"{target} (level {window.get('level', 0)}) closes {screen_id} "
                                  f"(level {screen.get('level', 0)})")
        self.assertEqual(faults, [])


if __name__ == "__main__":
    unittest.main()
