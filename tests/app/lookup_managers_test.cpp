/*
 * Each test builds table records in memory, stores them in `tables` under the version name its
 * manager loads, then queries the manager's singleton and compares the answers. The table has to
 * be stored before the manager is first asked for data. The story skill test also registers an
 * attribute service, because its manager compares conditions with a general's attributes. The
 * small builders at the top keep the nested skill description tables readable.
 */
#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/managers/evaluate_data_manager.h"
#include "app/managers/general_info_manager.h"
#include "app/managers/general_talk_manager.h"
#include "app/managers/player_name_item_mgr.h"
#include "app/managers/skill_desc_manager.h"
#include "app/managers/story_general_skill_manager.h"
#include "app/services/app_services.h"
#include "protocol/general/general.h"
#include "support/app_test.h"

namespace vt::app {
namespace {

using protocol::String;

// Fills only the number list of a level entry. GetDesc prints such numbers divided by ten
// thousand, whereas the entries made by Formulas hold expressions in x that are worked out for the
// level asked.
Ptr<data::SkillDescLevelItem> Numbers(List<int32_t> values) {
  auto entry = MakePtr<data::SkillDescLevelItem>();
  entry->SetI32Vals(std::move(values));
  return entry;
}

Ptr<data::SkillDescLevelItem> Formulas(List<String> formulas) {
  auto entry = MakePtr<data::SkillDescLevelItem>();
  entry->SetStrVals(std::move(formulas));
  return entry;
}

Ptr<data::SkillDescStarLevelItem> Star(Map<int32_t, Ptr<data::SkillDescLevelItem>> levels) {
  auto star = MakePtr<data::SkillDescStarLevelItem>();
  star->SetLevels(std::move(levels));
  return star;
}

Ptr<data::SkillDescItem> Skill(std::string desc,
                               Map<int32_t, Ptr<data::SkillDescStarLevelItem>> stars) {
  auto skill = MakePtr<data::SkillDescItem>();
  skill->SetDesc(std::move(desc));
  skill->SetStars(std::move(stars));
  return skill;
}

class LookupManagersTest : public testing::AppTest {};

TEST_F(LookupManagersTest, DescriptionsFallBackInStarAndLevelButEvaluateTheAskedLevel) {
  // Levels 1 to 6 share the same formulas, so a request for level 9 has to borrow level 6. The
  // result still uses x = 9: 9*2 gives 18 and 9/4 gives 2.25, where x = 6 would give 12 and 1.5.
  // The request also names star 3, which lies between the stars 1 and 5 of the table and falls
  // back to the lower one.
  Map<int32_t, Ptr<data::SkillDescLevelItem>> levels =
      Map<int32_t, Ptr<data::SkillDescLevelItem>>::Make();
  for (int level = 1; level <= 6; ++level) levels.Set(level, Formulas(List<String>{"x*2", "x/4"}));
  data::SkillDescItemList2 table(Map<int32_t, Ptr<data::SkillDescItem>>{
      {1,
       Skill("{0} and {1}", {{1, Star(levels)}, {5, Star({{1, Numbers(List<int32_t>{20000})}})}})},
      {2, Skill("{0}", {{1, Star({{1, Numbers(List<int32_t>{1})}})}})},
      {3, Skill("{0}|{1}|{2}|{3}|{4}|{5}",
                {{1, Star({{1, Numbers(List<int32_t>{15000, -5000, 100, 10000, 1234, 0})}})}})}});
  tables->Put("SkillDescItemList2", table);
  data::ConstStringDict dict("1");
  dict.SetI32DDicts(Map<int32_t, Map<int32_t, int32_t>>{
      {SkillDescManager::kCostDict, Map<int32_t, int32_t>{{3, 450}}}});
  tables->Put("ConstStringDict", dict);
  auto& manager = *SkillDescManager::Instance();
  EXPECT_EQ(manager.GetDesc(1, 9, 3), "18 and 2.25");  // star 1, level 6, x = 9
  // Star 5 holds one number for two placeholders. The template then comes back whole, and is not
  // half filled as "2 and {1}".
  EXPECT_EQ(manager.GetDesc(1, 1, 5), "{0} and {1}");  // too few arguments: as it stands
  // The cost comes from the dictionary under kCostDict with the middle argument as its key: 3
  // finds 450 for both skills and both stars.
  EXPECT_EQ(manager.GetCost(1, 3, 1), 450);
  EXPECT_EQ(manager.GetCost(2, 3, 4), 450);
  EXPECT_EQ(manager.GetParamCount(1, 9, 1), 0);                   // no fallback for the count
  // Fractions show at most two decimals and no trailing zeros: 1234 is 0.1234 and prints as 0.12,
  // while 10000 prints as 1.
  EXPECT_EQ(manager.GetDesc(3, 1, 1), "1.5|-0.5|0.01|1|0.12|0");  // numbers in ten-thousandths
  EXPECT_EQ(manager.GetParamCount(3, 1, 1), 6);
}

TEST_F(LookupManagersTest, ReviewTextsByGroupAndRange) {
  // Builds a review row from its id, its group and the range it covers. The ids differ from the
  // group ids, so a lookup that mixed up the two would show.
  auto row = [](int16_t id, int8_t group, int16_t min, int16_t max) {
    auto item = MakePtr<data::EvaluateItem>(id, group);
    item->SetRangeMin(min);
    item->SetRangeMax(max);
    return item;
  };
  tables->Put("EvaluateItemList", data::EvaluateItemList(List<Ptr<data::EvaluateItem>>{
                                      row(1, 4, 0, 50), row(2, 5, 40, 90), row(3, 4, 91, 99)}));
  auto& manager = *EvaluateDataManager::Instance();
  // 45 lies in 0..50 of group 4 and in 40..90 of group 5, so table order decides. 60 lies only in
  // the second range, and 100 is past the last one, which ends at 99, so the answer is -1.
  EXPECT_EQ(manager.GetGroupId(45), 4);  // overlapping ranges: the earlier row
  EXPECT_EQ(manager.GetGroupId(60), 5);
  EXPECT_EQ(manager.GetGroupId(100), -1);
  // Rows 1 and 3 share group 4, so both come back. An unknown group gives an empty list.
  EXPECT_EQ(manager.GetItemsByGroupId(4).Count(), 2);
  EXPECT_TRUE(manager.GetItemsByGroupId(8).Empty());
  EXPECT_EQ(manager.GetItem(2)->GroupId(), 5);
}

TEST_F(LookupManagersTest, NamePartsByColumnAndRowRange) {
  auto names = List<Ptr<data::PlayerNameItemList>>::Make();
  for (int i = 0; i < 6; ++i) {
    names.Add(
        MakePtr<data::PlayerNameItemList>("F" + std::to_string(i), "S" + std::to_string(i), ""));
  }
  tables->Put("PlayerNameItemDataList", data::PlayerNameItemDataList(names));
  auto& manager = *PlayerNameItemMgr::Instance();
  // The arguments are column, first row and end row. Column 2 holds the "S" parts, and the end row
  // is left out: rows 3 and 4 are returned, row 5 is not.
  EXPECT_EQ(manager.GetNames(2, 3, 5).Items(), (std::vector<std::string>{"S3", "S4"}));
  EXPECT_TRUE(manager.GetNames(4, 0, 0).Empty());
  EXPECT_TRUE(manager.GetNames(3, 0, 0).Empty());
  // The name is random, so only its shape can be checked: one "F" part followed by one "S" part,
  // as in "F2S5". Six rows keep each index to one digit, which is what makes the length of 4
  // certain.
  std::string name = manager.GetRandomName();
  EXPECT_EQ(name.size(), 4u);
  EXPECT_EQ(name[0], 'F');
  EXPECT_EQ(name[2], 'S');
}

// The lookup goes by general first and by event second. A miss at either step gives a null list,
// which callers must tell apart from an empty one.
TEST_F(LookupManagersTest, TalkLinesAreTheTablesOwnList) {
  auto talk = MakePtr<data::GeneralTalkItem>(int16_t{3});
  talk->SetGeneralTalkMsg(Map<int32_t, List<String>>{{101, List<String>{"hi"}}});
  tables->Put("GeneralTalkItemList",
              data::GeneralTalkItemList(Map<int16_t, Ptr<data::GeneralTalkItem>>{{3, talk}}));
  auto& manager = *GeneralTalkManager::Instance();
  EXPECT_EQ(manager.GetTalkDicByEventId(3, 101).Count(), 1);
  EXPECT_TRUE(manager.GetTalkDicByEventId(3, 102).IsNull());
  EXPECT_TRUE(manager.GetTalkDicByEventId(4, 101).IsNull());
}

// Reports 12 for attribute 5 and 0 for every other attribute, whichever general is asked about.
// The value sits between the thresholds 10 and 13 used below, so one condition passes and the
// other fails.
class FixedAttributes final : public IGeneralAttributes {
 public:
  int32_t GetAttributeI32(const Ptr<messages::VTQ_GeneralResponse>&, int32_t id) override {
    return id == 5 ? 12 : 0;
  }
};

TEST_F(LookupManagersTest, StorySkillsOfAGeneralStartWithItsOwnAndFollowTheConditions) {
  auto info = MakePtr<data::GeneralInfoItem>(77);
  info->SetStorySkillId(30);
  tables->Put("GeneralInfoItemList",
              data::GeneralInfoItemList(Map<int32_t, Ptr<data::GeneralInfoItem>>{{77, info}}));
  auto skill = [](int32_t id, std::string condition) {
    auto row = MakePtr<data::StoryGeneralSkillItem>(id);
    row->SetCondition(std::move(condition));
    return row;
  };
  tables->Put("StoryGeneralSkillItemList",
              data::StoryGeneralSkillItemList(Map<int32_t, Ptr<data::StoryGeneralSkillItem>>{
                  {10, skill(10, "5#10#6")},  // only attribute 5 >= 10 is tested
                  {20, skill(20, "5#13")},
                  {30, skill(30, "")}}));
  core::VTServices::Instance()->Register<IGeneralAttributes>(MakePtr<FixedAttributes>());
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(77);
  auto& manager = *StoryGeneralSkillManager::Instance();
  auto ids = [](const List<Ptr<data::StoryGeneralSkillItem>>& rows) {
    std::vector<int32_t> out;
    for (const auto& row : rows) out.push_back(row->SkillId());
    return out;
  };
  // The general's own skill 30 comes first, then the table rows whose condition holds: 10 passes
  // since 12 >= 10, 20 fails since 12 < 13, and 30 appears a second time as a table row.
  // Duplicates are kept.
  EXPECT_EQ(ids(manager.GetSkills(general, nullptr)), (std::vector<int32_t>{30, 10, 30}));
  // A list of ids takes the place of the pass over the table, but the general's own skill still
  // leads.
  EXPECT_EQ(ids(manager.GetSkills(general, List<int32_t>{10})), (std::vector<int32_t>{30, 10}));
  // Without a general no condition is tested, so 20 is returned here although it failed above. The
  // order of the ids is kept and the unknown 99 is skipped.
  EXPECT_EQ(ids(manager.GetSkills(List<int32_t>{20, 99, 10})), (std::vector<int32_t>{20, 10}));
}

}  // namespace
}  // namespace vt::app
