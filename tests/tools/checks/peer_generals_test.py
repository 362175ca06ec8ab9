#!/usr/bin/env python3
"""A general of the scripted server tells one story across his pages: the Stars page's power is
the card's, a star that can still be raised asks for shards, a skill that opens at a higher star
is not shown beside "Highest star reached"."""
import re
import unittest

from peer_scenarios import records, scenarios

NUMBERS = {"two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8,
           "nine": 9, "ten": 10}
OPENS_AT = re.compile(r"Opens at (\w+) stars?")


def starting_values():
    """The values every scenario keeps as it starts, by name: a figure written `{"$kept": name}`
    stands for the kept value until an answer changes it."""
    kept = {}
    for _, scenario in scenarios():
        if isinstance(scenario, dict) and isinstance(scenario.get("kept"), dict):
            kept.update(scenario["kept"])
    return kept


def figure(value, kept):
    if isinstance(value, dict) and "$kept" in value:
        return kept.get(value["$kept"], value)
    return value


def generals():
    """(file, general record) for every general that carries its advance record."""
    for name, scenario in scenarios():
        for record in records(scenario):
            if "General_id" in record and isinstance(record.get("GeneralAdvanceInfoResponse"),
                                                     dict):
                yield name, record


class GeneralPagesTest(unittest.TestCase):
    def test_the_stars_page_gives_the_cards_power(self):
        kept = starting_values()
        for name, general in generals():
            advance = general["GeneralAdvanceInfoResponse"]
            if "Fighting_long" in advance and "General_fighting_capacity_long" in general:
                with self.subTest(file=name, general=general.get("Name")):
                    self.assertEqual(figure(advance["Fighting_long"], kept),
                                     figure(general["General_fighting_capacity_long"], kept))

    def test_a_star_still_to_raise_asks_for_shards_and_the_top_opens_nothing_higher(self):
        for name, general in generals():
            advance = general["GeneralAdvanceInfoResponse"]
            star = advance.get("Trait", 0)
            top = advance.get("Next_trait", 0) == 0 or not advance.get("ItemConditionList")
            with self.subTest(file=name, general=general.get("Name")):
                if advance.get("Next_trait", 0):
                    needs = advance.get("ItemConditionList") or []
                    self.assertTrue(needs and needs[0].get("Num", 0) > 0, "no shards asked")
                if not top:
                    continue
                for skill in general.get("ListResponse") or []:
                    found = OPENS_AT.search(skill.get("SkillOpenTips", ""))
                    if found and found.group(1) in NUMBERS:
                        self.assertLessEqual(NUMBERS[found.group(1)], star, skill["Skill_name"])


if __name__ == "__main__":
    unittest.main()
