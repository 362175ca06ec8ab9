#!/usr/bin/env python3
"""The tier check on small trees: the features' needs read from their build files, an include of
a feature left unnamed, a cycle of needs, an include from a higher tier, and the order of the
service folders of tier 4."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "checks"))
import check_tiers  # noqa: E402


class TreeTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = Path(self._dir.name)

    def tearDown(self):
        self._dir.cleanup()

    def write(self, path, text):
        file = self.root / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)

    def feature(self, name, call, includes=()):
        self.write(f"src/features/{name}/CMakeLists.txt", f"# The {name} feature.\n{call}\n")
        self.write(f"src/features/{name}/{name}_view.cpp",
                   "".join(f'#include "{path}"\n' for path in includes))

    def faults(self):
        return check_tiers.check(self.root)


class FeatureNeedsTest(TreeTest):
    def test_an_included_feature_must_be_named(self):
        self.feature("generals", "vt_feature(generals)")
        self.feature("gear", "vt_feature(gear)", ["features/generals/general_mgr.h"])
        faults = self.faults()
        self.assertEqual(len(faults), 1)
        self.assertIn("gear_view.cpp: includes feature generals", faults[0])

    def test_a_named_feature_may_be_included_over_several_lines(self):
        self.feature("generals", "vt_feature(generals)")
        self.feature("army", "vt_feature(army)")
        self.feature("gear", "vt_feature(gear\n  NEEDS generals # the cards\n  army\n"
                     "  PRIVATE_DEPS nlohmann_json::nlohmann_json)",
                     ["features/generals/general_mgr.h", "features/army/army.h",
                      "features/gear/gear_view.h", "state/state_services.h"])
        self.assertEqual(self.faults(), [])

    def test_a_need_reaches_no_further_than_the_feature_named(self):
        self.feature("generals", "vt_feature(generals)")
        self.feature("gear", "vt_feature(gear NEEDS generals)")
        self.feature("clan_fight", "vt_feature(clan_fight NEEDS gear)",
                     ["features/generals/general_mgr.h"])
        self.assertEqual(len(self.faults()), 1)

    def test_a_cycle_of_needs_fails_and_is_spelt_out(self):
        self.feature("army", "vt_feature(army NEEDS gear)")
        self.feature("gear", "vt_feature(gear NEEDS generals)")
        self.feature("generals", "vt_feature(generals NEEDS army)")
        self.feature("battle", "vt_feature(battle NEEDS army)")
        faults = self.faults()
        self.assertEqual(len(faults), 1)
        self.assertIn("cycle: army -> gear -> generals -> army", faults[0])

    def test_build_files_that_name_no_feature_or_the_wrong_one(self):
        cases = [
            ("vt_library(gear DEPS vt_state)", "builds with vt_feature()"),
            ("vt_feature(gears)", "names gears, not its folder gear"),
            ("vt_feature(gear NEEDS shop)", "needs shop, which is no feature"),
        ]
        for call, expected in cases:
            with self.subTest(call=call):
                self.feature("gear", call)
                faults = self.faults()
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])


class TierTest(TreeTest):
    def test_a_lower_tier_includes_no_higher_one(self):
        self.write("src/state/general_mgr.cpp",
                   '#include "core/services/vt_services.h"\n#include "features/gear/gear.h"\n')
        faults = self.faults()
        self.assertEqual(len(faults), 1)
        self.assertIn("tier 4 includes tier 5: features/gear/gear.h", faults[0])

    def test_service_folders_include_only_those_before_them(self):
        cases = [
            ("src/state/player_mgr.cpp", "app/config/const_dict.h", None),
            ("src/resources/dialogs/dialog_mgr.cpp", "ui/framework/binding/vt_ref_data.h", None),
            ("src/startup/startup_install.cpp", "resources/screens/scene_mgr.h", None),
            ("src/app/utils/utils.cpp", "state/player_mgr.h",
             "app includes state, which comes after it in tier 4a"),
            ("src/state/player_mgr.cpp", "ui/framework/binding/vt_ref_data.h",
             "state (tier 4a) includes ui/framework (tier 4b)"),
            ("src/ui/framework/binding/vt_ref_data.cpp", "resources/screens/scene_mgr.h",
             "ui/framework includes resources, which comes after it in tier 4b"),
            ("src/resources/tips/update_dialog_view.cpp", "startup/update/url_lists.h",
             "resources (tier 4b) includes startup (tier 4c)"),
        ]
        for source, included, expected in cases:
            with self.subTest(source=source, included=included):
                self.tearDown()
                self.setUp()
                self.write(source, f'#include "{included}"\n')
                faults = self.faults()
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(expected, faults[0])
                    self.assertIn(included, faults[0])

    def test_two_service_folders_that_include_each_other_fail_as_a_cycle(self):
        self.write("src/app/hints/ui_hint_view.cpp", '#include "resources/screens/scene_mgr.h"\n')
        self.write("src/resources/screens/scene_mgr.cpp", '#include "app/config/const_dict.h"\n')
        faults = self.faults()
        self.assertEqual(len(faults), 2, faults)
        self.assertIn("app (tier 4a) includes resources (tier 4b)", faults[0])
        self.assertIn("the service folders app and resources include each other", faults[1])

    def test_the_program_includes_every_feature(self):
        self.feature("gear", "vt_feature(gear)")
        self.write("src/main/installs.cpp", '#include "features/gear/gear_install.h"\n')
        self.assertEqual(self.faults(), [])


if __name__ == "__main__":
    unittest.main()
