#!/usr/bin/env python3
"""The scripted server's lord is one man: the allies' screens and every fight give him the face
and level the main screen's attributes give him, and one power and supremacy rank."""
import unittest

from peer_scenarios import load, records, scenarios

LORD_ID = 1001
LORD_NAME = "Liu Xuan"
LEVEL_ATTRIBUTE = 3
ICON_ATTRIBUTE = 154
ALLY_FILES = ("advance_ally.json", "ally_tabs.json", "supremacy_view.json",
              "supremacy_ranking.json")


def attributes():
    """The lord's attributes as the main screen's first attribute list gives them."""
    found = {}
    for record in records(load("hub.json")):
        for attribute in record.get("AttrList", ()):
            if "Attribute_value" in attribute:
                found.setdefault(attribute["Attribute_id"], attribute["Attribute_value"])
    return found


class LordTest(unittest.TestCase):
    def setUp(self):
        hub = attributes()
        self.level = hub[LEVEL_ATTRIBUTE]
        self.icon = hub[ICON_ATTRIBUTE]

    def lord_rows(self, name):
        return [r for r in records(load(name))
                if r.get("User_name") == LORD_NAME and r.get("User_id", LORD_ID) == LORD_ID]

    def test_allies_screens_tell_one_story(self):
        powers, ranks = set(), set()
        for name in ALLY_FILES:
            rows = self.lord_rows(name)
            self.assertTrue(rows, name)
            for row in rows:
                self.assertEqual(row.get("Icon"), self.icon, name)
                self.assertEqual(row.get("Level"), self.level, name)
                if "Fighting_long" in row:
                    powers.add(row["Fighting_long"])
                for key in ("Dungeon_ranking", "Ranking"):
                    if row.get(key):
                        ranks.add(row[key])
        self.assertEqual(len(powers), 1, powers)
        self.assertEqual(len(ranks), 1, ranks)

    def test_every_fight_shows_his_face(self):
        for name, scenario in scenarios():
            for row in records(scenario):
                if row.get("Player_name") == LORD_NAME and "Player_icon" in row:
                    with self.subTest(name):
                        self.assertEqual(row["Player_icon"], self.icon, name)


    def test_every_ranking_row_of_his_shows_his_face(self):
        for name, scenario in scenarios():
            for row in records(scenario):
                if (row.get("User_name") == LORD_NAME and row.get("User_id") == LORD_ID
                        and "Top_id" in row and "User_icon" in row):
                    with self.subTest(name):
                        self.assertEqual(row["User_icon"], self.icon, name)

class ClanOverviewTest(unittest.TestCase):
    """The clan overview's map draws each point in its holder's colour, and the point it calls the
    lord's own is one his country holds, as the war map shows his troops there."""

    def test_the_points_colours_and_his_own_point_agree_with_their_holders(self):
        points = [p for r in records(load("clan_fight_clan_new_view.json"))
                  for p in r.get("PointList", ()) if p.get("PointColor")]
        colours = {}
        for point in points:
            colours.setdefault(point["Clan_id"], set()).add(point["PointColor"])
        for clan in (1, 2, 3):
            with self.subTest(clan=clan):
                self.assertEqual(len(colours.get(clan, ())), 1, colours.get(clan))
        holders = {p["Point_id"]: p["Clan_id"] for r in records(load("clan_fight_map_view.json"))
                   for p in r.get("PointList", ()) if "Clan_id" in p}
        own = [r["Attribute_value"] for r in records(load("clan_fight_map_view.json"))
               if r.get("Attribute_id") == 168]
        country = [r["Attribute_value"] for r in records(load("clan_fight_map_view.json"))
                   if r.get("Attribute_id") == 31]
        self.assertTrue(own and country)
        self.assertEqual(holders[own[0]], country[0])


    def test_the_overview_keeps_each_points_defender_as_the_war_map_has_him(self):
        # The overview's answer replaces the war map's points: a defender it leaves out empties
        # the map's leader plates behind it.
        def defenders(name):
            return {p["Point_id"]: p.get("DefendLeader", {}).get("UserId")
                    for r in records(load(name)) for p in r.get("PointList", ())
                    if "PointName" in p}
        war_map, overview = defenders("clan_fight_map_view.json"), defenders(
            "clan_fight_clan_new_view.json")
        for point, leader in overview.items():
            with self.subTest(point=point):
                self.assertEqual(leader, war_map.get(point, leader))

if __name__ == "__main__":
    unittest.main()
