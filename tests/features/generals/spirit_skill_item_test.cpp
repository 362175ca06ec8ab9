/*
 * Builds a spirit skill item from bare nodes, labels and one button, then checks what it shows for
 * a skill measured against a soul level. Both ways of filling it, SetData and Init, are covered,
 * as are the guide id of its button and its click callback. The parts are created before the
 * component is added, because the item works on them by id.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "protocol/general/soul.h"
#include "support/feature_test.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/spirit_skill_item.h"

namespace vt::ui {
namespace {

using Item = SpiritSkillItem;

class SpiritSkillItemTest : public vt::testing::FeatureTest {
 protected:
  void SetUp() override {
    SetText(Item::kUnlockText, "Soul level {0}");
    SetText(Item::kAllTagText, "Spirit mark");
    Ref<engine::SceneObject> node = Scene().CreateObject("spirit_skill");
    vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
    parts.Button(Item::SkillIcon, Item::IconKey, {0, 0});
    for (int id : {Item::UnlockHint, Item::AllTagPicture, Item::UpgradeMark, Item::LevelRow}) {
      parts.Node(id);
    }
    for (int id : {Item::AllTagText, Item::LevelLabel, Item::ConditionLabel}) parts.Label(id, "");
    item = node->AddComponent<Item>();
    Step();
  }
  bool Shown(int id) { return item->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }
  // The id must name a label built in SetUp, since the pointer from GetText is dereferenced at
  // once.
  std::string Text(int id) { return *VTRefDataExtension::GetText(*item->RefData(), id); }

  Ref<Item> item;
};

// Each record is constructed with 3, the figure an open skill shows in its level label.
Ptr<messages::VTQ_GeneralSoulSkillResponse> Skill(int32_t unlock, int32_t required, int8_t kind) {
  auto skill = MakePtr<messages::VTQ_GeneralSoulSkillResponse>(int32_t{3});
  skill->SetImage_id(151);
  skill->SetUnlockLevel(unlock);
  skill->SetRequiredLevel(required);
  skill->SetSkillType(kind);
  return skill;
}

Ptr<messages::VTQ_GeneralSoulResponse> Soul(int32_t level) {
  return MakePtr<messages::VTQ_GeneralSoulResponse>(level);
}

TEST_F(SpiritSkillItemTest, ALockedSkillTellsItsSoulLevelAnOpenOneItsLevelAndWhetherItCanRise) {
  // Unlock level 6 is above soul level 4, so the item is locked and the 6 fills the {0} of the
  // unlock text.
  item->SetData(Skill(6, 0, 1), Soul(4));
  EXPECT_TRUE(item->IsLock);
  EXPECT_TRUE(Shown(Item::ConditionLabel));
  EXPECT_EQ(Text(Item::ConditionLabel), "Soul level 6");
  EXPECT_FALSE(Shown(Item::LevelLabel));
  EXPECT_FALSE(Shown(Item::UpgradeMark));
  EXPECT_EQ(Text(Item::AllTagText), "Spirit mark");

  // Unlock level 2 is within soul level 4: the lock is gone, and parts set by the previous call
  // must change back on the same item.
  item->SetData(Skill(2, 3, 0), Soul(4));
  EXPECT_FALSE(item->IsLock);
  EXPECT_FALSE(Shown(Item::ConditionLabel));
  EXPECT_EQ(Text(Item::LevelLabel), "3");
  EXPECT_TRUE(Shown(Item::UpgradeMark)) << "its required level 3 is below soul level 4";
  EXPECT_EQ(Text(Item::AllTagText), "");

  // Required level 4 equals soul level 4 and gives no mark, so the soul must be strictly above it.
  item->SetData(Skill(2, 4, 0), Soul(4));
  EXPECT_FALSE(Shown(Item::UpgradeMark));
}

// The page fills its slots through Init: a locked slot has no level, so it names the soul level
// that opens it rather than leaving the level row bare.
TEST_F(SpiritSkillItemTest, APageSlotLockedTellsItsSoulLevelInsteadOfAnEmptyLevel) {
  item->Init(Skill(6, 0, 0), Soul(4));
  EXPECT_TRUE(item->IsLock);
  EXPECT_TRUE(Shown(Item::ConditionLabel));
  EXPECT_EQ(Text(Item::ConditionLabel), "Soul level 6");
  EXPECT_FALSE(Shown(Item::LevelRow));

  // The required level is 0 here, so the 3 expected in the label can only come from the record's
  // constructor argument.
  item->Init(Skill(2, 0, 0), Soul(4));
  EXPECT_FALSE(item->IsLock);
  EXPECT_FALSE(Shown(Item::ConditionLabel));
  EXPECT_TRUE(Shown(Item::LevelRow));
  EXPECT_EQ(Text(Item::LevelLabel), "3");
}

TEST_F(SpiritSkillItemTest, ItsNumberGivesItsButtonAGuideIdAndAClickHandsTheItemOver) {
  item->SetIndex(3);
  Ref<VTUIEventTrigger> button =
      item->RefData()->GetEngineElement<VTUIEventTrigger>(Item::SkillIcon);
  EXPECT_EQ(button->Guid(), 1600021403);
  Ref<Item> clicked;
  // The callback receives the item itself; comparing the raw pointers below proves it is the same
  // object.
  item->OnClickCallBack = Bind(&*item, [&clicked](Ref<Item> i) { clicked = i; });
  item->_OnFunction(Item::IconKey);
  EXPECT_EQ(clicked.Get(), item.Get());
}

}  // namespace
}  // namespace vt::ui
