#!/usr/bin/env python3
"""The id check on trees of two headers: a scene or event id declared twice fails whatever each
copy is called, a number that names two kinds of thing does not, and the list of known duplicates
lets through only what it lists."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "checks"))
import check_ids  # noqa: E402

DICE_VIEW = """#pragma once
namespace vt::activities {
// The dice march (scene 69079 in the template's comment is no declaration).
class DiceMarchView {
 public:
  static constexpr int kSceneId = 69079;
  static constexpr int kRowsInView = 6;
};
}  // namespace vt::activities
"""


class IdsTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = Path(self._dir.name)
        self.write("src/features/activities/dice_march_view.h", DICE_VIEW)

    def tearDown(self):
        self._dir.cleanup()

    def write(self, path, text):
        file = self.root / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)

    def faults(self):
        return check_ids.check(self.root)

    def test_a_second_declaration_fails_however_it_is_named_or_declared(self):
        openers = {
            "a scene constant": "static constexpr int32_t kDiceScene = 69079;",
            "an enum of scenes": "enum WelfareScene : int32_t { DiceScene = 69079, Other = 69080 };",
            "a constant the screen manager opens": (
                "constexpr int kDice = 69079;\n"
                "void Open() { screens->LoadAsync(kDice, nullptr); }"),
        }
        for how, text in openers.items():
            with self.subTest(how):
                self.write("src/features/welfare/welfare_view.cpp", text + "\n")
                faults = self.faults()
                self.assertEqual(len(faults), 3, faults)
                self.assertIn("scene id 69079 is declared 2 times", faults[0])
                self.assertIn("dice_march_view.h:6: kSceneId", faults[1])
                self.assertIn("welfare_view.cpp:1:", faults[2])

    def test_equal_numbers_of_other_kinds_and_small_numbers_are_no_duplicates(self):
        self.write("src/features/welfare/welfare_view.h", """#pragma once
// kDiceScene = 69079 in a comment is none either.
static constexpr int kDiceItem = 69079;
static constexpr int kRowsInView = 6;
enum DiceEvent { ThrownEvent = 69079 };
const char* kName = "kSceneId = 69079;";
""")
        self.assertEqual(self.faults(), [])

    def test_an_event_heard_by_a_bare_name_repeats_the_event_list(self):
        self.write("src/app/events/game_event_const.h", """#pragma once
namespace vt::app {
namespace GameEventConst {
inline constexpr int32_t DICE_THROWN = 6907901;
}
}
""")
        self.write("src/features/activities/dice_march_view.cpp", """
namespace {
constexpr int kThrown = 6907901;
}
void DiceMarchView::_OnEnable() {
  events->Register(kThrown, Bind(this, &DiceMarchView::OnThrown));
}
""")
        faults = self.faults()
        self.assertEqual(len(faults), 3, faults)
        self.assertIn("event id 6907901 is declared 2 times", faults[0])

    def test_the_known_list_lets_through_what_it_lists_until_it_is_mended(self):
        self.write("src/features/welfare/welfare_view.h", "constexpr int kDiceScene = 69079;\n")
        self.write(check_ids.KNOWN, "# Not yet declared once.\n"
                   "scene 69079  # welfare may not include activities\n")
        self.assertEqual(self.faults(), [])
        self.write("src/features/welfare/welfare_view.h", "\n")
        faults = self.faults()
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("scene id 69079 is declared once now", faults[0])


if __name__ == "__main__":
    unittest.main()
