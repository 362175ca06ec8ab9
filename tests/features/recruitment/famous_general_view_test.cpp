#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/recruitment/famous_general_detail_view.h"
#include "features/recruitment/famous_general_item.h"
#include "features/recruitment/famous_general_view.h"
#include "features/recruitment/recruitment.h"
#include "protocol/combat/formation.h"
#include "protocol/general/famous_general.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::recruitment {
namespace {

using messages::FamousGeneralRequest;
using messages::RequestId;
using messages::ResponseId;
using View = FamousGeneralView;
using Item = FamousGeneralItem;
using Detail = FamousGeneralDetailView;

constexpr int32_t kSunJian = 5, kDongZhuo = 2, kLuBu = 1;
constexpr int32_t kGaoShun = 11, kLiJue = 21, kGuoSi = 22, kHuaXiong = 23;

// The ladder as its scenario answers it, for a lord of level 32, with the formation editor
// openable (built bare: the ladder only hands it its settings).
class FamousGeneralViewTest : public vt::testing::FeatureTest {
 protected:
  FamousGeneralViewTest() {
    View::Describe(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kTimesText, "Sweeps left: {0}/{1}");
    SetText(Item::kLevelText, "Opens at Lv.{0}");
    SetText(Item::kLockedText, "Opens once {0} is defeated");
    SetText(Item::kLockedClaimableText, "Claim the boxes of {0} to go on");
    SetText(Detail::kTitleText, "{0}'s stages");
    SetStringDict(Item::kButtonTexts, {{1, "Challenge"}, {2, "Fight again"}, {3, "Sweep"}});
    SetStringDict(FamousGeneralAwardBoxItem::kStateTexts,
                  {{0, "Locked"}, {1, "Claim"}, {2, "Claimed"}});
    SetAttribute(messages::PlayerAttribute::playerLevel, 32);
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
  }
  ~FamousGeneralViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open(const std::string& scenario = "famous_general_view.json") {
    UseScenario(scenario);
    ladder = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                        Row(View::kSceneId, {ResponseId::FamousGeneral})));
    AnswerSent();
    StepFrames(3);
    return ladder;
  }
  Ref<Item> ItemOf(int32_t generalId) {
    for (const Ref<Item>& item : ladder->items) {
      if (item && item->VTThriftData()->General_id() == generalId) return item;
    }
    return nullptr;
  }
  static std::string Text(core::VTBaseRefBehaviour& part, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*part.RefData(), id);
    return text ? *text : std::string("(none)");
  }
  static bool Shown(core::VTBaseRefBehaviour& part, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*part.RefData(), id, true);
  }
  // Opens the famous general's stages by its button, and lets the ladder's scroll arrive.
  Ref<Detail> OpenStages(int32_t generalId) {
    Ref<Item> item = ItemOf(generalId);
    TapObject(*item->RefData()->GetEngineElementSceneObject(Item::ActionButton));
    StepFrames(90);
    return item->detailView;
  }
  // The part of a reward box that takes the click.
  static Ref<engine::SceneObject> BoxHit(FamousGeneralAwardBoxItem& box) {
    return Ref<engine::SceneObject>(&box.GetTransform().GetChild(0).Object());
  }
  std::vector<Ptr<FamousGeneralRequest>> Sent() {
    return Requests<FamousGeneralRequest>(RequestId::FamousGeneral);
  }
  static std::vector<int> Fields(const FamousGeneralRequest& r) {
    return {r.ReqType(), r.General_id(), r.Parent_general_id(), r.Award_id(), r.Clear_up_time()};
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> ladder;
  Ref<army::VTQBattleArrayPanel> editor;
};

TEST_F(FamousGeneralViewTest, EachFamousGeneralShowsItsLockStarsOrCompletion) {
  Open();
  ASSERT_TRUE(ladder);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Fields(*Sent().front()), (std::vector<int>{View::LoadRequest, 0, 0, 0, 0}));
  ASSERT_EQ(ladder->items.size(), 5u);
  EXPECT_EQ(TextOf(View::TimesLabel), "Sweeps left: 3/5");
  EXPECT_EQ(ladder->dungeonId, 9001);

  // Fifteen stars and every own box claimed: the seal, no bar and no button.
  Item& sunJian = *ItemOf(kSunJian);
  EXPECT_TRUE(sunJian.IsCompleted());
  EXPECT_TRUE(Shown(sunJian, Item::CompletedMark));
  EXPECT_FALSE(Shown(sunJian, Item::ActionButton));
  EXPECT_FALSE(Shown(sunJian, Item::StarSlider));
  // Some stars: the bar at their share of fifteen, and the button for another fight.
  Item& dongZhuo = *ItemOf(kDongZhuo);
  EXPECT_EQ(dongZhuo.stars, 5);
  EXPECT_TRUE(Shown(dongZhuo, Item::ActionButton));
  EXPECT_FALSE(Shown(dongZhuo, Item::CompletedMark));
  EXPECT_EQ(dongZhuo.awards.size(), 3u);
  Item& luBu = *ItemOf(kLuBu);
  EXPECT_TRUE(luBu.IsOpen());
  EXPECT_EQ(luBu.stars, 0);
  // Locked by progress, naming the famous general before; locked by level, naming the level.
  Item& yuanShao = *ItemOf(3);
  EXPECT_FALSE(yuanShao.IsOpen());
  EXPECT_EQ(Text(yuanShao, Item::LockLabel), "Opens once Lu Bu is defeated");
  EXPECT_TRUE(Shown(yuanShao, Item::DescLabel));
  EXPECT_FALSE(Shown(yuanShao, Item::ActionButton));
  EXPECT_EQ(Text(*ItemOf(4), Item::LockLabel), "Opens at Lv.60");
  // Without a goto the ladder scrolls towards the one before the last open famous general (Dong
  // Zhuo, the second), as far as its bounds let it; nothing opens.
  Ref<ui::UIPanel> panel = ladder->RefData()->GetEngineElement<ui::UIPanel>(View::LadderScroll);
  const ui::Bounds first = ui::PralMath::CalculateRelativeWidgetBounds(
      &panel->GetTransform(), &ItemOf(kSunJian)->GetTransform());
  const glm::vec4 clip = panel->finalClipRegion();
  EXPECT_LT(first.min().x, clip.x - clip.z * 0.5f - 100) << "Sun Jian scrolled out of the window";
  StepFrames(90);
  EXPECT_FALSE(ladder->current);
  // Stopped at the ladder's end, the first card in view is whole, not cut at the left edge.
  const float left = clip.x - clip.z * 0.5f;
  for (const Ref<Item>& item : ladder->items) {
    const ui::Bounds card = ui::PralMath::CalculateRelativeWidgetBounds(
        &panel->GetTransform(), &item->GetTransform().GetChild(0));
    EXPECT_FALSE(card.min().x < left - 1 && card.max().x > left + 1)
        << "the card of general " << item->VTThriftData()->General_id() << " is cut at the left";
  }
}

TEST_F(FamousGeneralViewTest, ABoxIsClaimedWhenReadyAndPreviewedWhileLocked) {
  Open();
  Item& dongZhuo = *ItemOf(kDongZhuo);
  ASSERT_EQ(dongZhuo.awards.size(), 3u);
  TapObject(*BoxHit(*dongZhuo.awards[0]));
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Fields(*Sent().back()), (std::vector<int>{View::ClaimRequest, 0, kDongZhuo, 201, 0}));
  StepFrames(2);
  // The answer's record of the famous general replaces the item's.
  EXPECT_EQ(Text(*dongZhuo.awards[0], FamousGeneralAwardBoxItem::StateLabel), "Claimed");
  // Each state's word has a colour of its own, so that "Claimed" does not read as "Locked".
  using Box = FamousGeneralAwardBoxItem;
  EXPECT_NE(Box::StateColour(Box::Claimed), Box::StateColour(Box::Locked));
  EXPECT_NE(Box::StateColour(Box::Claimable), Box::StateColour(Box::Locked));
  EXPECT_NE(Box::StateColour(Box::Claimable), Box::StateColour(Box::Claimed));

  TapObject(*BoxHit(*dongZhuo.awards[1]));
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_NE(std::find(openableScreens->loads.begin(), openableScreens->loads.end(),
                      ui::AwardReview::kSceneId),
            openableScreens->loads.end());
}

TEST_F(FamousGeneralViewTest, AStageWithFewerThanThreeStarsIsFoughtThroughTheEditor) {
  Open();
  Ref<Detail> stages = OpenStages(kLuBu);
  ASSERT_TRUE(stages);
  EXPECT_EQ(ladder->current, ItemOf(kLuBu));
  EXPECT_TRUE(stages->Object().ActiveInHierarchy());
  EXPECT_FALSE(Shown(*ItemOf(kLuBu), Item::ActionButton) && ItemOf(kLuBu)->_buttonVisible);
  EXPECT_EQ(Text(*stages, Detail::TitleLabel), "Lu Bu's stages");
  // The last stage that can be fought is chosen, with its restriction.
  ASSERT_TRUE(stages->current);
  EXPECT_EQ(stages->current->VTThriftData()->General_id(), kGaoShun);
  EXPECT_EQ(Text(*stages, Detail::SoldiersLabel), "Cavalry may not fight.");
  EXPECT_FALSE(Shown(*stages, Detail::FoodLabel));

  // The button's press, from outside a frame, since the fixture opens the editor at once.
  stages->OnFunction();
  Step();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(),
            static_cast<int32_t>(messages::EmbattleType::FamousGeneralFight));
  ASSERT_TRUE(editor->EmbattleConditions());
  ASSERT_EQ(editor->EmbattleConditions()->Items().Count(), 1);
  // The condition the stage's text tells: no cavalry (soldier type 3) may fight.
  EXPECT_EQ(editor->EmbattleConditions()->Items()[0]->Key(), 504);
  ASSERT_EQ(editor->EmbattleConditions()->Items()[0]->Values().Count(), 1);
  EXPECT_EQ(editor->EmbattleConditions()->Items()[0]->Values()[0], 3);
  // Nothing is sent before the editor's fight.
  EXPECT_EQ(Sent().size(), 1u);
  ASSERT_TRUE(editor->onSend);
  editor->onSend();
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Fields(*Sent().back()),
            (std::vector<int>{View::ChallengeRequest, kGaoShun, kLuBu, 0, 0}));
}

TEST_F(FamousGeneralViewTest, AThreeStarStageIsSweptOrChallengedWhenNoSweepsAreLeft) {
  Open();
  Ref<Detail> stages = OpenStages(kDongZhuo);
  ASSERT_TRUE(stages);
  // Li Jue has three stars: the food of a sweep shows, and the button sweeps.
  Ref<FamousGeneralIEnemytem> liJue;
  for (const auto& stage : stages->items) {
    if (stage->VTThriftData()->General_id() == kLiJue) liJue = stage;
  }
  ASSERT_TRUE(liJue);
  TapObject(*liJue->RefData()->GetEngineElementSceneObject(FamousGeneralIEnemytem::IconSprite));
  EXPECT_EQ(stages->current, liJue);
  EXPECT_TRUE(Shown(*stages, Detail::FoodLabel));
  EXPECT_EQ(Text(*stages, Detail::FoodLabel), "15");

  // The sweep dialog is a later feature's: asked for by its scene id, it opens nothing yet.
  openableScreens->loads.clear();
  TapObject(*stages->RefData()->GetEngineElementSceneObject(Detail::ActionButton));
  Step();
  EXPECT_EQ(openableScreens->loads, std::vector<int>{app::SceneIds::kSweepCount});
  EXPECT_EQ(Sent().size(), 1u);

  // With no sweeps left the challenge goes at once; the server decides what follows.
  stages->times = 0;
  TapObject(*stages->RefData()->GetEngineElementSceneObject(Detail::ActionButton));
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Fields(*Sent().back()),
            (std::vector<int>{View::ChallengeRequest, kLiJue, kDongZhuo, 0, 0}));
  EXPECT_FALSE(editor);
}

TEST_F(FamousGeneralViewTest, TheBackKeyClosesOpenStagesBeforeTheScreen) {
  Open();
  Ref<Detail> stages = OpenStages(kDongZhuo);
  ASSERT_TRUE(stages);
  // The last stage that can be fought of Dong Zhuo's; the card keeps its boxes.
  EXPECT_EQ(stages->current->VTThriftData()->General_id(), kHuaXiong);
  EXPECT_TRUE(Shown(*ItemOf(kDongZhuo), Item::BoxList));
  EXPECT_TRUE(ItemOf(kDongZhuo)->awards[0]->Object().ActiveInHierarchy());
  ladder->OnBack();
  StepFrames(30);
  EXPECT_TRUE(ladder);
  EXPECT_FALSE(ItemOf(kDongZhuo)->detailView);
  EXPECT_FALSE(stages->Object().ActiveInHierarchy());
  EXPECT_TRUE(ItemOf(kDongZhuo)->_buttonVisible);
  ladder->OnBack();
  StepFrames(3);
  EXPECT_FALSE(ladder);
}

TEST_F(FamousGeneralViewTest, AGotoOpensTheNamedStageOfTheNamedFamousGeneral) {
  UseScenario("famous_general_view.json");
  ladder = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::FamousGeneral})));
  // The goto hands the extra id before the function id, before the ladder arrives.
  ladder->HandleGotoExtraEvent(kDongZhuo);
  ladder->HandleGotoFunction(kGuoSi);
  AnswerSent();
  StepFrames(90);
  ASSERT_EQ(ladder->current, ItemOf(kDongZhuo));
  Ref<Detail> stages = ItemOf(kDongZhuo)->detailView;
  ASSERT_TRUE(stages);
  EXPECT_EQ(stages->current->VTThriftData()->General_id(), kGuoSi);
  EXPECT_EQ(stages->times, 3);
  Item& dongZhuo = *ItemOf(kDongZhuo);
  ASSERT_FALSE(dongZhuo.awards.empty());
  EXPECT_TRUE(dongZhuo.awards[0]->Object().ActiveInHierarchy());
  auto card = dongZhuo.RefData()->GetEngineElementTransform(Item::StarSlider)->Position();
  auto box = dongZhuo.awards[0]->GetTransform().Position();
  EXPECT_LT(box.y, card.y) << box.x << "," << box.y << " vs " << card.x << "," << card.y
                           << " scale " << dongZhuo.awards[0]->GetTransform().LocalScale().x;
}

TEST_F(FamousGeneralViewTest, AnUpdateOfAnUnknownFamousGeneralChangesNothing) {
  Open();
  auto update = MakePtr<messages::FamousGeneralResponse>();
  auto stranger = MakePtr<messages::FamousGeneral>();
  stranger->SetGeneral_id(77);
  stranger->SetGeneral_name("Zhang Jue");
  update->SetFamousGeneral(stranger);
  Push(ResponseId::FamousGeneral, update);
  for (const Ref<Item>& item : ladder->items) {
    EXPECT_NE(item->VTThriftData()->General_id(), 77);
  }
  EXPECT_EQ(TextOf(View::TimesLabel), "Sweeps left: 3/5");
}

// The scripted server counts the granary the sweeps draw on: opening the ladder again names the
// food as the last sweep left it, where it used to send the granary full again.
TEST_F(FamousGeneralViewTest, OpeningTheLadderAgainKeepsTheFoodTheSweepsLeft) {
  auto food = [] {
    return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::food);
  };
  Open();
  EXPECT_EQ(food(), 6000);
  messages::ChildFamousGeneral liJue;
  liJue.SetGeneral_id(kLiJue);
  liJue.SetParent_general_id(kDongZhuo);
  View::SendSweep(liJue, 2);
  AnswerSent();
  EXPECT_EQ(food(), 5970);
  View::SendSweep(liJue, 1);
  AnswerSent();
  EXPECT_EQ(food(), 5955);
  ladder->OnBack();
  StepFrames(3);
  ladder = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::FamousGeneral})));
  AnswerSent();
  StepFrames(3);
  ASSERT_TRUE(ladder);
  EXPECT_EQ(food(), 5955);
}

}  // namespace
}  // namespace vt::recruitment
