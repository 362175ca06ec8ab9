#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "actors/actors_install.h"
#include "app/loader/load_under.h"
#include "core/services/vt_services.h"
#include "features/gear/godhead/general_godhead_bag_view.h"
#include "features/gear/godhead/general_godhead_show_panel.h"
#include "features/gear/mounts/mounted_general.h"
#include "godhead_fixture.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "state/package_start_toggle.h"
#include "state/state_services.h"
#include "support/recorded_roles.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"

namespace vt::gear {
namespace {

using messages::VTQ_ArtifactMakeResponse;
using messages::VTQ_WuQiBagResponse;
using testing::Artifact;
using testing::kOwnUserId;
using ui::VTUITriggerState;
using Items = List<Ptr<VTQ_WuQiBagResponse>>;

constexpr int32_t kZhaoYun = 190001;

Ptr<VTQ_WuQiBagResponse> Restricted(int32_t id, const std::string& name, int32_t level,
                                    const std::string& parts, const std::string& generals = "") {
  auto item = Artifact(id, name);
  item->Detail()->SetRequiredLevel(level);
  if (!parts.empty()) item->Detail()->SetNeedBodyParts(parts);
  if (!generals.empty()) item->Detail()->SetNeedGeneralIds(generals);
  return item;
}

class GeneralGodheadTest : public testing::GodheadTest {
 protected:
  GeneralGodheadTest() {
    SetText(GeneralGodheadItem::kEmptyText, "Nothing worn");
    SetText(GeneralGodheadBagView::kLevelTip, "Level too low");
    SetText(GeneralGodheadBagView::kLeftPartTip, "Not for the left hand");
    SetText(GeneralGodheadBagView::kRightPartTip, "Not for the right hand");
    Openable(GeneralGodheadBagView::kSceneId, [this] {
      OpenTemplate(GeneralGodheadBagView::kSceneId,
                   vt::testing::PackedTemplate(GeneralGodheadBagView::kSceneId));
    });
  }

  // The page as the hub loads it for Zhao Yun, with the server's first answer.
  Ref<GeneralGodheadShowPanel> OpenPage(const Items& worn) {
    Ref<engine::SceneObject> root = Scene().CreateObject("page");
    Ref<GeneralGodheadShowPanel> found;
    app::LoadUnder<GeneralGodheadShowPanel>(
        GeneralGodheadShowPanel::kComponentId, root->GetTransform(),
        Unbound<void(Ref<GeneralGodheadShowPanel>)>(
            [&found](Ref<GeneralGodheadShowPanel> page) { found = page; }));
    StepFrames(2);
    if (!found) return nullptr;
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(kZhaoYun);
    general->SetLevel(50);
    found->SetGeneral(general);
    Answer(WornAnswer(GeneralGodheadShowPanel::LoadAnswer, worn));
    return found;
  }
  static Ptr<VTQ_ArtifactMakeResponse> WornAnswer(int8_t kind, const Items& worn) {
    auto info = MakePtr<messages::GeneralArtifactInfo>();
    info->SetArtifactInfoList(worn);
    auto answer = MakePtr<VTQ_ArtifactMakeResponse>();
    answer->SetRespType(kind);
    answer->SetGeneralArtifactInfo(info);
    return answer;
  }
  static std::string NameOf(const Ref<GeneralGodheadShowPanel>& page, int part) {
    Ref<GeneralGodheadItem> cell = page->RefData()->GetEngineElement<GeneralGodheadItem>(part);
    if (!cell) return "no cell";
    const std::string* text =
        ui::VTRefDataExtension::GetText(*cell->RefData(), GeneralGodheadItem::NameLabel);
    return text ? *text : "no text";
  }
  // The general's bag for his left hand, with `items` from the store.
  Ref<GeneralGodheadBagView> OpenBag(const Items& items, int32_t level = 50) {
    GeneralGodheadBagSettings settings;
    settings.generalId = kZhaoYun;
    settings.generalLv = level;
    settings.part = GodHeadWeaponPart::Left;
    GeneralGodheadBagView::Open(settings);
    StepFrames(3);
    auto bag = RefCast<GeneralGodheadBagView>(TopScreen());
    if (bag) bag->FillBagItemData(items);
    StepFrames(2);
    return bag;
  }
};

TEST_F(GeneralGodheadTest, PageShowsTheWornArtifactAndAnEmptyPartOpensTheBagForIt) {
  auto blade = Artifact(7001, "Azure Dragon Blade");
  blade->SetIndex(1);
  Ref<GeneralGodheadShowPanel> page = OpenPage(Items({blade}));
  ASSERT_TRUE(page);
  auto asked = Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), GeneralGodheadShowPanel::LoadRequest);
  EXPECT_EQ(asked[0]->General_id(), kZhaoYun);
  EXPECT_EQ(NameOf(page, 1), "Azure Dragon Blade");
  EXPECT_EQ(NameOf(page, 2), "Nothing worn");
  Ref<GeneralGodheadItem> left = page->RefData()->GetEngineElement<GeneralGodheadItem>(2);
  ASSERT_TRUE(left);
  auto button =
      left->RefData()->GetEngineElement<ui::VTUIEventTrigger>(GeneralGodheadItem::CellButton);
  ASSERT_TRUE(button);
  // The empty cell is not greyed, so that the choose button inside it keeps its words' colour.
  EXPECT_EQ(button->State(), VTUITriggerState::Normal);

  // An equip answer the page did not ask for (the godhead screen's, for a group) changes nothing.
  auto other = Artifact(7009, "Serpent Spear");
  other->SetIndex(2);
  Answer(WornAnswer(GeneralGodheadShowPanel::EquipAnswer, Items({other})));
  EXPECT_EQ(NameOf(page, 2), "Nothing worn");

  left->OnFunction(GeneralGodheadItem::ChooseKey);
  StepFrames(3);
  auto bag = RefCast<GeneralGodheadBagView>(TopScreen());
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->GeneralId, kZhaoYun);
  EXPECT_EQ(bag->Part, GodHeadWeaponPart::Left);
  EXPECT_FALSE(bag->Current);

  // The bag's equip is the page's to show: its answer fills the left part.
  bag->FillBagItemData(Items({Restricted(7009, "Serpent Spear", 20, "2")}));
  bag->ClickItem(bag->sortList[0]);
  StepFrames(3);
  EXPECT_EQ(StateOf(View::EquipKey), VTUITriggerState::Normal);
  Tap(View::EquipKey);
  StepFrames(3);
  asked = Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]->ReqType(), GeneralGodheadBagView::EquipRequest);
  EXPECT_EQ(asked[1]->General_id(), kZhaoYun);
  EXPECT_EQ(asked[1]->InstanceId(), 7009);
  EXPECT_EQ(asked[1]->UserId(), kOwnUserId);
  EXPECT_EQ(asked[1]->BodyPart(), 2);
  EXPECT_FALSE(bag);
  Answer(WornAnswer(GeneralGodheadShowPanel::EquipAnswer, Items({blade, other})));
  EXPECT_EQ(NameOf(page, 2), "Serpent Spear");

  // A worn artifact asks for its operation data; the answer opens the operation view with the
  // replace button, whose press opens the bag for the same part.
  Ref<GeneralGodheadItem> right = page->RefData()->GetEngineElement<GeneralGodheadItem>(1);
  right->OnFunction(GeneralGodheadItem::OperateKey);
  asked = Asked();
  EXPECT_EQ(asked.back()->ReqType(), GeneralGodheadItem::OperationDataRequest);
  EXPECT_EQ(asked.back()->InstanceId(), 7001);
  auto data = MakePtr<VTQ_ArtifactMakeResponse>();
  data->SetRespType(GeneralGodheadShowPanel::OperationDataAnswer);
  Answer(data);
  ASSERT_TRUE(Operation());
  EXPECT_TRUE(Visible(View::ChangeKey));
  EXPECT_EQ(StateOf(View::RecastHintKey), VTUITriggerState::Normal);
  // Pressed from here: the bag's test opener builds its screen, which a tap's frame cannot.
  Operation()->OnFunction(View::ChangeKey);
  StepFrames(3);
  bag = RefCast<GeneralGodheadBagView>(TopScreen());
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->Part, GodHeadWeaponPart::Right);
  ASSERT_TRUE(bag->Current);
  EXPECT_EQ(bag->Current->Instance_id(), 7001);
}

// Wearable artifacts come first even above a lower one he cannot wear; each row and the equip
// button say the first restriction he fails.
// A turned model that the server rebuilds faces as the page's first one did, and the turn key
// starts again from that side.
TEST_F(GeneralGodheadTest, ARebuiltModelFacesAsTheFirstOneDid) {
  Ref<GeneralGodheadShowPanel> page = OpenPage(Items({}));
  ASSERT_TRUE(page);
  engine::Transform* stage =
      page->RefData()->GetEngineElementTransform(GeneralGodheadShowPanel::ModelStage);
  ASSERT_NE(stage, nullptr);
  const glm::quat first = stage->LocalRotation();
  page->OnFunction(GeneralGodheadShowPanel::TurnKey);
  StepFrames(40);
  ASSERT_GT(std::abs(glm::dot(stage->LocalRotation(), first) - 1.0f), 1e-3f) << "no turn";
  // The page asks again (as when the general is shown anew) and the answer rebuilds the model.
  page->SetGeneral(page->_general);
  Answer(WornAnswer(GeneralGodheadShowPanel::LoadAnswer, Items({})));
  EXPECT_NEAR(std::abs(glm::dot(stage->LocalRotation(), first)), 1.0f, 1e-4f);
  EXPECT_EQ(page->defaultRotation, GodHeadWeaponPart::Left);
}

// A general on a mount is not the stage's model and takes no artifact effects; one riding none
// is, with them. The bag key keeps the category its goto picks.
TEST_F(GeneralGodheadTest, AMountedGeneralIsNotTheStagesModelAndTheBagKeepsItsCategory) {
  actors::ActorsInstall::InstallComponents(Scene().Registry());
  auto roles = MakePtr<vt::testing::RecordedRoles>(Scene());
  core::VTServices::Instance()->Register<state::IRoleLoader>(roles);
  // Zhao Yun rides mount 9003 until he gets off it.
  auto mount = MakePtr<messages::UpdateGeneralAttributeResponse>();
  mount->SetAttribute_id(kMountImageAttribute);
  mount->SetAttribute_value(9003);
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(kZhaoYun);
  general->SetLevel(50);
  general->SetAttributeList(List<Ptr<messages::UpdateGeneralAttributeResponse>>{mount});
  state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>{general});
  auto modelAnswer = [] {
    auto answer = WornAnswer(GeneralGodheadShowPanel::LoadAnswer, Items({}));
    answer->GeneralArtifactInfo()->SetModelImage(9001);
    answer->GeneralArtifactInfo()->SetEffectList(List<int32_t>{1});
    return answer;
  };
  Ref<GeneralGodheadShowPanel> page = OpenPage(Items({}));
  ASSERT_TRUE(page);
  auto stage =
      page->RefData()->GetEngineElement<ui::RoleSurface>(GeneralGodheadShowPanel::ModelStage);
  ASSERT_TRUE(stage);
  page->SetGeneral(page->_general);
  Answer(modelAnswer());
  StepFrames(3);
  EXPECT_TRUE(roles->asked.empty()) << "the rider is loaded with his mount, not on the stage";
  engine::Transform* mounted =
      page->RefData()->GetEngineElementTransform(GeneralGodheadShowPanel::MountedModelMount);
  ASSERT_NE(mounted, nullptr);
  EXPECT_EQ(mounted->ChildCount(), 1) << "the general on his mount";
  EXPECT_EQ(roles->effects, 0);

  mount->SetAttribute_value(0);
  page->SetGeneral(page->_general);
  Answer(modelAnswer());
  StepFrames(3);
  EXPECT_EQ(roles->asked, std::vector<int32_t>{9001});
  EXPECT_EQ(roles->effects, 1);
  EXPECT_TRUE(stage->GetModel());
  EXPECT_EQ(mounted->ChildCount(), 0) << "the mounted model goes";

  state::PackageStartToggle::Clear();
  page->OnFunction(GeneralGodheadShowPanel::BagKey);
  EXPECT_TRUE(state::PackageStartToggle::IsPassed());
  state::PackageStartToggle::Clear();
  core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr);
}

TEST_F(GeneralGodheadTest, BagListsWearableFirstAndGreysTheEquipOfOneHeCannotWear) {
  Ref<GeneralGodheadBagView> bag = OpenBag(Items({
      Restricted(1, "Low but right hand", 10, "1"),
      Restricted(2, "Above his level", 60, ""),
      Restricted(3, "Left hand, high", 45, "2"),
      Restricted(4, "Left hand, low", 20, "2;1"),
  }));
  ASSERT_TRUE(bag);
  std::vector<int32_t> order;
  order.reserve(bag->sortList.Count());
  for (int i = 0; i < bag->sortList.Count(); ++i) order.push_back(bag->sortList[i]->Instance_id());
  EXPECT_EQ(order, (std::vector<int32_t>{4, 3, 1, 2}));
  EXPECT_EQ(bag->GetTip(1, true), "Not for the left hand");
  EXPECT_EQ(bag->GetTip(2, true), "Level too low");
  EXPECT_EQ(bag->GetTip(3, true), "");
  EXPECT_FALSE(bag->MeetLevel(99));

  bag->ClickItem(bag->sortList[2]);
  StepFrames(3);
  EXPECT_EQ(StateOf(View::EquipKey), VTUITriggerState::GrayButEnable);
  const size_t before = Asked().size();
  Tap(View::EquipKey);
  StepFrames(2);
  EXPECT_EQ(hints, (std::vector<std::string>{"Not for the left hand"}));
  EXPECT_EQ(Asked().size(), before);
  EXPECT_TRUE(bag);
}

// The parsed restrictions are kept between bags of one player, and not shown to the next one.
TEST_F(GeneralGodheadTest, RestrictionCacheBelongsToThePlayerWhoFilledIt) {
  Ref<GeneralGodheadBagView> bag = OpenBag(Items({Restricted(5, "Left only", 10, "2")}));
  ASSERT_TRUE(bag);
  EXPECT_TRUE(GeneralGodheadBagView::LimitDict().contains(5));
  app::VTUserInfo::GameUserId = kOwnUserId + 1;
  EXPECT_FALSE(GeneralGodheadBagView::LimitDict().contains(5));
}

}  // namespace
}  // namespace vt::gear
