// The mounts tab of the character screen and the mount skin list, played from the shipped
// templates against the mounts' scenario.
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/fonts/font.h"
#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/army/character/mount_list_data_panel.h"
#include "features/army/character/mount_view.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/item/lord_mount.h"
#include "protocol/item/player_mount.h"
#include "protocol/item/resource.h"
#include "resources/resources_install.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/recorded_roles.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vtq_general_upgrade_skill_tip.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::army {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_MountsAllResponse;
using messages::VTQ_MountsRequest;
using messages::VTQ_MountsResponse;
using messages::VTQ_PlayerMountsRequest;
using ui::VTRefDataExtension;

Ptr<data::FunctionItem> Tab(int32_t id, int component) {
  auto entry = MakePtr<data::FunctionItem>();
  entry->SetId(id);
  entry->SetType(CharacterView::kTabMenuType);
  entry->SetFuncName("Mounts");
  entry->SetCmd(R"({"Items":[{"ExtraId":)" + std::to_string(component) + "}]}");
  return entry;
}

Ptr<VTQ_MountsAllResponse> Answer(int32_t respType, int32_t id, int32_t exp, int32_t cost,
                                  int32_t nextId) {
  auto mount = MakePtr<VTQ_MountsResponse>();
  mount->SetMounts_id(id);
  mount->SetImage(9003);
  mount->SetNext_image(9003);
  mount->SetExp(exp);
  mount->SetUpgrade_exp(120);
  mount->SetNext_id(nextId);
  auto costs = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  if (cost > 0) {
    auto coins = MakePtr<messages::VTQ_ResourceResponse>();
    coins->SetType(1);
    coins->SetNum(cost);
    costs.Add(coins);
  }
  mount->SetResourceList(costs);
  auto answer = MakePtr<VTQ_MountsAllResponse>();
  answer->SetRespType(respType);
  answer->SetMountsResponse(mount);
  return answer;
}

// Role models as plain objects under their parent, at once.
bool Shown(core::IVTRefData& table, int id) {
  return table.Exist(id) && core::VTRefDataBaseExtension::GetVisible(table, id, true);
}

class MountTest : public vt::testing::FeatureTest {
 protected:
  MountTest() {
    resources::InstallComponents(Scene().Registry());
    InstallCharacter(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<state::IRoleLoader>(roles);
    SetText(1005, "{0}/{1}");
    SetText(MountListDataPanel::kRiderText, "Ridden by {0}");
    SetText(MountListDataPanel::kPlayerNameText, "you");
    SetText(MountListDataPanel::kTameText, "Lv.{0}");
    data::FunctionItemList table;
    table.SetItems(
        Map<int32_t, Ptr<data::FunctionItem>>{{1015003, Tab(1015003, MountTabView::kComponentId)}});
    tables->Put("FunctionItemList", table);
    SetAttribute(messages::PlayerAttribute::money, 5000);
    Openable(MountListDataPanel::kSceneId, [this] {
      SetRow(Row(MountListDataPanel::kSceneId, {ResponseId::PlayerMounts, ResponseId::MountsAll}));
      OpenTemplate(MountListDataPanel::kSceneId,
                   vt::testing::PackedTemplate(MountListDataPanel::kSceneId));
    });
  }
  ~MountTest() override {
    core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  Ref<MountTabView> OpenTab() {
    OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CharacterView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    return page ? page->GetComponent<MountTabView>() : nullptr;
  }
  std::vector<int8_t> Kinds() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_MountsRequest>(RequestId::Mounts))
      kinds.push_back(r->ReqType());
    return kinds;
  }
  int Upgrades() {
    const auto kinds = Kinds();
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), MountTabView::UpgradeRequest));
  }
  // Frames in which the scenario answers what the tab sent, as the server would.
  void Answered(int frames = 12) {
    for (int k = 0; k < frames; ++k) AnswerSent();
  }
  float Bar(MountTabView& tab) { return VTRefDataExtension::GetSliderValue(*tab.RefData(), 300); }

  Ptr<vt::testing::RecordedRoles> roles = MakePtr<vt::testing::RecordedRoles>(Scene());
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The tab stands whole inside the character screen's page, clear of its clip's soft edge, so
// that its wells keep their rims.
TEST_F(MountTest, TheTabStandsWholeInsideTheCharacterScreensPage) {
  UseScenario("mount_tab.json");
  Ref<MountTabView> tab = OpenTab();
  ASSERT_TRUE(tab);
  auto screen = RefCast<CharacterView>(TopScreen());
  ASSERT_TRUE(screen);
  Ref<ui::UIPanel> page =
      screen->RefData()->GetEngineElement<ui::UIPanel>(CharacterView::ScrollPanel);
  ASSERT_TRUE(page);
  const float room = page->baseClipRegion().w - 2 * page->clipSoftness().y;
  const ui::Bounds shown =
      ui::PralMath::CalculateRelativeWidgetBounds(&page->GetTransform(), &tab->GetTransform());
  EXPECT_LE(shown.size().y, room);
}

TEST_F(MountTest, OnceFillsTheBarAndAutoSendsOneRequestPerAnswerUntilALevelUp) {
  UseScenario("mount_tab.json");
  Ref<MountTabView> tab = OpenTab();
  ASSERT_TRUE(tab);
  Answered(20);
  EXPECT_EQ(Kinds(), (std::vector<int8_t>{0}));
  EXPECT_FLOAT_EQ(Bar(*tab), 0.25f);  // 30 of 120
  EXPECT_EQ(*VTRefDataExtension::GetText(*tab->RefData(), MountTabView::ExpLabel), "30/120");
  EXPECT_TRUE(tab->mount);

  tab->OnFunction(MountTabView::OnceKey);
  Answered(20);
  EXPECT_EQ(Upgrades(), 1);
  EXPECT_FLOAT_EQ(Bar(*tab), 0.5f);

  // Two answers of the same level keep it going; the third is a level-up, which stops it.
  tab->OnFunction(MountTabView::AutoKey);
  EXPECT_TRUE(tab->isAutoing());
  tab->OnFunction(MountTabView::OnceKey);  // refused while it runs
  tab->OnFunction(MountTabView::AutoKey);  // and so is a second start
  Answered(6);
  EXPECT_EQ(Upgrades(), 3);
  EXPECT_FALSE(tab->isAutoing());
  EXPECT_TRUE(tab->upLv);
  EXPECT_TRUE(Shown(*tab->RefData(), MountTabView::LevelUpGroup));
  float highest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    AnswerSent();
    highest = std::max(highest, Bar(*tab));
  }
  EXPECT_FLOAT_EQ(highest, 1.0f);  // the old level fills first
  EXPECT_NEAR(Bar(*tab), 10.0f / 120.0f, 1e-4);
  EXPECT_FALSE(tab->upLv);
  EXPECT_EQ(tab->mountId, 2);
  // The next answer of the new level is no second level-up.
  Push(ResponseId::MountsAll, Answer(1, 2, 50, 100, 3));
  EXPECT_FALSE(tab->upLv);
}

TEST_F(MountTest, AutoStopsOnAMissingCostAnEmptyCostAndAfterTheTopLevelsRequest) {
  struct Case {
    const char* what;
    int32_t cost;
    int32_t nextId;
    int sent;
  };
  Ref<MountTabView> tab = OpenTab();
  ASSERT_TRUE(tab);
  for (Case c : {Case{"cost not held", 9000, 2, 0}, Case{"no cost", 0, 2, 0},
                 Case{"top level", 1000, 0, 1}}) {
    SCOPED_TRACE(c.what);
    Push(ResponseId::MountsAll, Answer(0, 1, 10, c.cost, c.nextId));
    const int before = Upgrades();
    tab->OnFunction(MountTabView::AutoKey);
    EXPECT_EQ(Upgrades() - before, c.sent);
    EXPECT_FALSE(tab->isAutoing());
  }
  // A bar of a level without a need is empty, not a division by 0.
  Push(ResponseId::MountsAll, Answer(0, 1, 10, 100, 0));
  auto empty = Answer(1, 1, 10, 100, 0);
  empty->MountsResponse()->SetUpgrade_exp(0);
  Push(ResponseId::MountsAll, empty);
  StepFrames(20);
  EXPECT_FLOAT_EQ(Bar(*tab), 0.0f);
  // Hiding the tab stops auto-upgrading.
  Push(ResponseId::MountsAll, Answer(0, 1, 10, 100, 2));
  tab->OnFunction(MountTabView::AutoKey);
  EXPECT_TRUE(tab->isAutoing());
  tab->Object().SetActive(false);
  EXPECT_FALSE(tab->isAutoing());
}

TEST_F(MountTest, TheBonusPanelAndTheSkillTipLoadOnceAndShowTheNewestAnswer) {
  UseScenario("mount_tab.json");
  Ref<MountTabView> tab = OpenTab();
  Answered();
  tab->OnFunction(MountTabView::AddedKey);
  Answered();
  ASSERT_TRUE(tab->mountAddPanel);
  EXPECT_EQ(tab->mountAddPanel->desc, "Every mount owned: Attack +120   Defence +80   Speed +30");
  tab->mountAddPanel->Hide();
  StepFrames(20);
  EXPECT_FALSE(tab->mountAddPanel->Object().ActiveSelf());
  tab->OnFunction(MountTabView::AddedKey);
  Answered();
  EXPECT_TRUE(tab->mountAddPanel->Object().ActiveSelf());
  const auto kinds = Kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), MountTabView::AddedRequest), 2);
  EXPECT_EQ(std::count(components->loads.begin(), components->loads.end(),
                       MountAddPanel::kMountComponentId),
            1);

  // A skill's cell opens its tip; its upgrade asks for that skill of this mount.
  auto cell = tab->RefData()
                  ->GetEngineElementSceneObject(MountTabView::FirstSkill)
                  ->GetComponent<MountSkillItem>();
  ASSERT_TRUE(cell && cell->SkillResponse());
  cell->OnFunction();
  Answered(3);
  ASSERT_TRUE(tab->skillTip);
  EXPECT_EQ(tab->skillTip->GeneralSkillResponse(), cell->SkillResponse());
  tab->SkillBttonClick();
  auto sent = Requests<VTQ_MountsRequest>(RequestId::Mounts).back();
  EXPECT_EQ(sent->ReqType(), MountTabView::SkillRequest);
  EXPECT_EQ(sent->Mounts_id(), 1);
  EXPECT_EQ(sent->Skill_id(), 801);
  // The cache lets both go.
  tab->ComponentCachePush();
  StepFrames(1);
  EXPECT_FALSE(tab->mountAddPanel);
  EXPECT_FALSE(tab->skillTip);
}

TEST_F(MountTest, RidingASkinChangesItsRiderAndTheTabsMark) {
  UseScenario("mount_tab.json");
  Ref<MountTabView> tab = OpenTab();
  Answered();
  // The player rides the mount of image 9003; attribute 107 names another.
  Ref<core::IVTRefData> parts = tab->RefData();
  EXPECT_TRUE(Shown(*parts, MountTabView::NotRiddenMark));

  tab->OnFunction(MountTabView::SkinsKey);
  Answered();
  auto skins = RefCast<MountListDataPanel>(TopScreen());
  ASSERT_TRUE(skins);
  EXPECT_EQ(skins->GeneralId(), MountListDataPanel::kPlayerRider);
  EXPECT_EQ(Requests<VTQ_PlayerMountsRequest>(RequestId::PlayerMounts).back()->ReqType(), 1);
  ASSERT_EQ(skins->mountSkins.size(), 3u);
  // Opened from the tab: the skin in use is chosen while binding.
  ASSERT_TRUE(skins->current);
  EXPECT_EQ(skins->_mountSkin->Mounts_skin_id(), 1);
  EXPECT_TRUE(Shown(*skins->RefData(), MountListDataPanel::RiddenButton));
  EXPECT_FALSE(Shown(*skins->RefData(), MountListDataPanel::RideButton));
  auto rider = [&](int k) {
    return *VTRefDataExtension::GetText(*skins->mountSkins[k]->RefData(),
                                        MountSkinItem::RiderLabel);
  };
  EXPECT_EQ(rider(0), "Ridden by you");
  // The taming level in the cell's corner reads as a level.
  const std::string* tame =
      VTRefDataExtension::GetText(*skins->mountSkins[0]->RefData(), MountSkinItem::TameLabel);
  ASSERT_TRUE(tame);
  EXPECT_EQ(tame->rfind("Lv.", 0), 0u) << *tame;

  // An unactivated skin shows its cost and neither ride button.
  skins->mountSkins[2]->OnFunction();
  EXPECT_FALSE(Shown(*skins->RefData(), MountListDataPanel::RideButton));
  EXPECT_FALSE(Shown(*skins->RefData(), MountListDataPanel::RiddenButton));
  EXPECT_TRUE(Shown(*skins->RefData(), MountListDataPanel::CostMount));

  skins->mountSkins[1]->OnFunction();
  EXPECT_TRUE(Shown(*skins->RefData(), MountListDataPanel::RideButton));
  skins->OnFunction(MountListDataPanel::RideKey);
  Answered(3);
  EXPECT_EQ(rider(1), "Ridden by you");
  EXPECT_EQ(rider(0), "");
  EXPECT_TRUE(Shown(*skins->RefData(), MountListDataPanel::RiddenButton));
  EXPECT_TRUE(Shown(*parts, MountTabView::NotRiddenMark));  // 6820116 shows the mark
  // Taking it off: a one-entry answer without a rider.
  skins->OnFunction(MountListDataPanel::RideKey);
  Answered(3);
  EXPECT_EQ(rider(1), "");
  EXPECT_TRUE(Shown(*skins->RefData(), MountListDataPanel::RideButton));
  EXPECT_FALSE(Shown(*parts, MountTabView::NotRiddenMark));

  // An activation answer (324, 3) refreshes the skin's cell and shows its details.
  skins->mountSkins[2]->OnFunction();
  skins->OnFunction(MountListDataPanel::ActivateKey);
  Answered(3);
  EXPECT_EQ(skins->mountSkins[2]->MountsSkinResponse->State(), 1);
  EXPECT_FALSE(Shown(*skins->RefData(), MountListDataPanel::CostMount));
}

// A skin's cell reads as an icon, one line of name and the rider under it: a long name
// ("Shadow Runner") keeps to one line at the others' size, clear of the rider and inside the cell.
TEST_F(MountTest, ASkinsNameAndRiderLieOnALineEachInsideTheCell) {
  UseScenario("mount_tab.json");
  Ref<MountTabView> tab = OpenTab();
  Answered();
  tab->OnFunction(MountTabView::SkinsKey);
  Answered();
  auto skins = RefCast<MountListDataPanel>(TopScreen());
  ASSERT_TRUE(skins);
  auto fonts = engine::FontLibrary::Create(nullptr);
  ASSERT_TRUE(fonts);
  bool longest = false;
  for (const Ref<MountSkinItem>& skin : skins->mountSkins) {
    Ref<ui::UILabel> name =
        skin->RefData()->GetEngineElement<ui::UILabel>(MountSkinItem::NameLabel);
    Ref<ui::UILabel> rider =
        skin->RefData()->GetEngineElement<ui::UILabel>(MountSkinItem::RiderLabel);
    Ref<ui::UIWidget> cell = skin->Object().GetComponent<ui::UIWidget>();
    ASSERT_TRUE(name && rider && cell);
    SCOPED_TRACE(name->text());
    longest = longest || name->text() == "Shadow Runner";
    for (const Ref<ui::UILabel>& label : {name, rider}) {
      label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
      label->printedText();
      EXPECT_GE(label->finalFontSize(), 16);
      EXPECT_EQ(label->finalFontSize(), label->fontSize()) << "shrunk below the other cells'";
      EXPECT_LT(label->printedSize().y, 1.5f * static_cast<float>(label->finalFontSize()))
          << "on more than one line";
      EXPECT_GE(label->worldCorners()[0].x, cell->worldCorners()[0].x);
      EXPECT_LE(label->worldCorners()[2].x, cell->worldCorners()[2].x);
      EXPECT_GE(label->worldCorners()[0].y, cell->worldCorners()[0].y);
    }
    EXPECT_GE(name->worldCorners()[0].y, rider->worldCorners()[1].y - 0.5f);
  }
  EXPECT_TRUE(longest);
}

// The panel form of the skin list: one button for the chosen skin's state, a state answer
// re-binds the cells it names and moves the button, and riding sends its request and hides it.
TEST_F(MountTest, TheSkinPanelsButtonFollowsTheChosenSkinsStateAndAStateAnswer) {
  auto skin = [](int32_t id, int8_t state) {
    auto made = MakePtr<messages::VTQ_MountsSkinResponse>();
    made->SetMounts_skin_id(id);
    made->SetName("Skin " + std::to_string(id));
    made->SetImage(9000 + id);
    made->SetState(state);
    made->SetAdd_desc("Speed +" + std::to_string(id));
    return made;
  };
  Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
      vt::testing::PackedTemplate(MountListPanel::kComponentId, vt::testing::kComponentResource),
      "panel");
  ASSERT_TRUE(parsed);
  engine::TemplateInstance instance = parsed->Instantiate(Scene(), nullptr);
  ASSERT_TRUE(instance.root);
  ui::VTRefData::Bind(instance);
  StepFrames(1);
  Ref<MountListPanel> panel = instance.root->GetComponent<MountListPanel>();
  ASSERT_TRUE(panel);
  Ref<core::IVTRefData> parts = panel->RefData();
  const std::vector<int> buttons = {MountListPanel::ActivateButton, MountListPanel::RideButton,
                                    MountListPanel::TakeOffButton};
  auto shownButtons = [&] {
    std::vector<int> shown;
    for (int id : buttons)
      if (Shown(*parts, id)) shown.push_back(id);
    return shown;
  };
  EXPECT_TRUE(shownButtons().empty()) << "no skin is chosen yet";

  auto skins = List<Ptr<messages::VTQ_MountsSkinResponse>>::Make();
  skins.Add(skin(1, 2));
  skins.Add(skin(2, 1));
  skins.Add(skin(3, 0));
  panel->Init(skins);
  ASSERT_EQ(panel->mountSkins.size(), 3u);
  EXPECT_FALSE(panel->current) << "the panel chooses no skin by itself";
  // Only the skin in use carries the rider line.
  auto rider = [&](int cell) {
    return *VTRefDataExtension::GetText(*panel->mountSkins[cell]->RefData(),
                                        MountSkinItem::RiderLabel);
  };
  EXPECT_NE(rider(0), "");
  EXPECT_EQ(rider(1), "");
  EXPECT_EQ(rider(2), "");

  const struct {
    int cell;
    int button;
    bool cost;
  } cases[] = {{0, MountListPanel::TakeOffButton, false},
               {1, MountListPanel::RideButton, false},
               {2, MountListPanel::ActivateButton, true}};
  for (const auto& c : cases) {
    panel->mountSkins[c.cell]->OnFunction();
    EXPECT_EQ(shownButtons(), std::vector<int>{c.button}) << "cell " << c.cell;
    EXPECT_EQ(Shown(*parts, MountListPanel::CostMount), c.cost) << "cell " << c.cell;
    EXPECT_EQ(*VTRefDataExtension::GetText(*parts, MountListPanel::AddedLabel),
              "Speed +" + std::to_string(c.cell + 1));
  }
  EXPECT_EQ(roles->asked.size(), 3u) << "each skin's model loads once";
  panel->mountSkins[0]->OnFunction();
  EXPECT_EQ(roles->asked.size(), 3u) << "a model shown before is reused";

  // The chosen skin (1) is taken off and skin 3 activated: the cells take the new records and
  // the button follows the chosen one; an entry without a cell changes nothing.
  auto answer = List<Ptr<messages::VTQ_MountsSkinResponse>>::Make();
  answer.Add(skin(1, 1));
  answer.Add(skin(3, 1));
  answer.Add(skin(7, 2));
  panel->UpdateMountState(answer);
  EXPECT_EQ(panel->mountSkins[0]->MountsSkinResponse->State(), 1);
  EXPECT_EQ(rider(0), "") << "taken off, no longer ridden";
  EXPECT_EQ(panel->mountSkins[1]->MountsSkinResponse->State(), 1);
  EXPECT_EQ(panel->mountSkins[2]->MountsSkinResponse->State(), 1);
  EXPECT_EQ(shownButtons(), std::vector<int>{MountListPanel::RideButton});
  EXPECT_EQ(panel->current, panel->mountSkins[0]);

  // Riding asks for the chosen skin and hides the panel once its tween ends.
  panel->OnFunction(MountListPanel::RideKey);
  auto sent = Requests<VTQ_MountsRequest>(RequestId::Mounts);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()->ReqType(), MountListPanel::kUseRequest);
  EXPECT_EQ(sent.back()->Mounts_id(), 1);
  StepFrames(30);
  EXPECT_FALSE(instance.root->ActiveSelf());
}

}  // namespace
}  // namespace vt::army
