#!/usr/bin/env python3
"""An item the scripted server names is drawn as that item: a record that gives an item's name
and its icon gives the icon the cast's item table draws for that name, so that "Star Shard" never
shows another item's picture (a war drum)."""
import re
import unittest

from peer_scenarios import ROOT, records, scenarios

ITEMS = ROOT / "content" / "cast" / "art" / "items.yaml"
ROW = re.compile(r'\{icon: (\d+), name: ("[^"]*"|[^,]*), kind:')
# The fields a record names an item by, with the field that carries that item's icon (a weapon's
# record names the material it is made of beside its own icon).
NAMED_ICONS = {"GoodsName": ("ItemIcon",)}


def icons_by_name():
    icons = {}
    for line in ITEMS.read_text().splitlines():
        row = ROW.search(line)
        if row:
            icons.setdefault(row.group(2).strip('"'), set()).add(int(row.group(1)))
    return icons


class PeerItemIconsTest(unittest.TestCase):
    def test_a_named_item_takes_the_icon_the_table_draws_for_its_name(self):
        icons = icons_by_name()
        self.assertIn(1077, icons.get("Star Shard", set()))
        checked = 0
        for name, scenario in scenarios():
            for record in records(scenario):
                for name_field, icon_fields in NAMED_ICONS.items():
                    item = record.get(name_field)
                    if not isinstance(item, str) or item not in icons:
                        continue
                    for icon_field in icon_fields:
                        icon = record.get(icon_field)
                        if not isinstance(icon, int) or icon == 0:
                            continue
                        checked += 1
                        with self.subTest(file=name, item=item, field=icon_field):
                            self.assertIn(icon, icons[item])
        self.assertGreater(checked, 0)


if __name__ == "__main__":
    unittest.main()
