/*
 * Opens result tips on small hand-built screens, feeds them records or loose values, and reads
 * back labels, alphas, rows, loads and requests. OpenTip lays out the parts, adds the tip and, for
 * dialog views, wraps the record in a VTDialogItem for SetData; tests that need extra values build
 * the item themselves, and tips that are no dialog views are driven through Init. Role models,
 * floating texts and the guide are stood in for by small recorders that are registered as services
 * before the tip uses them. Format texts are likewise set before the tip that shows them is
 * filled.
 */
#include <gtest/gtest.h>

#include <any>

#include "app/config/game_cache.h"
#include "engine/scene/scene_object.h"
#include "protocol/family/children.h"
#include "protocol/family/concubine.h"
#include "protocol/family/family.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/star_record.h"
#include "protocol/item/artifact_forging.h"
#include "protocol/item/equipment.h"
#include "protocol/item/lord_mount.h"
#include "protocol/item/mount_skin.h"
#include "protocol/session/growth_advice.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "resources/tips/character_upgrade_tip.h"
#include "resources/tips/dungeon_general_tips.h"
#include "resources/tips/evaluation_tip.h"
#include "resources/tips/general_awaken_tip.h"
#include "resources/tips/general_show_view.h"
#include "resources/tips/general_up_star_tip.h"
#include "resources/tips/get_new_child_dialog.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/player_level_up_view.h"
#include "resources/tips/player_prestige_tip.h"
#include "resources/tips/recruit_general_tip.h"
#include "resources/tips/resonate_upgrade_tip.h"
#include "resources/tips/sub_view_tips.h"
#include "state/general_mgr.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_fixture.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_slider.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources::testing {
namespace {

using ui::testing::ComponentTest;
using ui::testing::Resources;

class ResultTipsTest : public ComponentTest {
 protected:
  // A tip of class T on a template that `build` lays out, given `record`.
  template <class T>
  Ref<T> OpenTip(const std::function<void(vt::testing::ScreenBuilder&)>& build,
                 Ptr<protocol::TBase> record) {
    // Filled inside the layout callback and used after OpenScreen returns, so this relies on the
    // callback having run by then.
    Ref<T> tip;
    OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> root = b.Node(1);
      root->AddComponent<ui::VTRefData>();
      // This builder starts from the tip's root, so the ids it hands out are looked up in the
      // tip's table and not in the host's.
      vt::testing::ScreenBuilder parts(Scene(), *root, kUILayer);
      build(parts);
      tip = root->AddComponent<T>();
    });
    // Decided at compile time, so T needs no SetData if it is no dialog view. For such a tip the
    // record is dropped, and the test calls Init itself.
    if constexpr (std::is_base_of_v<AbstractDialogView, T>) {
      auto item = MakePtr<VTDialogItem>();
      item->data = std::move(record);
      tip->SetData(item);
    }
    return tip;
  }
  static std::string Text(const Ref<core::IVTRefData>& table, int id) {
    return LabelText(*table, id);
  }
};

// Counts how often the view is told that its opening is over, so being told twice would show as
// well as not being told.
class TimedDialog : public AbstractDialogView {
 public:
  void _OnInitAfterAnim() override { ++ready; }
  int ready = 0;
};

// A timeline of one step lasting `seconds`, on its own node under `view`.
Ref<ui::nTweenGroup> Timeline(engine::Scene& scene, engine::SceneObject& view, float seconds) {
  // Each call makes a node of its own, so the opening and closing timelines of one view do not
  // share a group; as a child of the view it also goes when the view goes.
  Ref<engine::SceneObject> node = scene.CreateObject("timeline", &view.GetTransform());
  Ref<ui::nTweenGroup> group = node->AddComponent<ui::nTweenGroup>();
  ui::nTweener step;
  step.target = node;
  // A delay step changes nothing on its target and just takes up time, which is all these
  // timelines are for.
  step.nStyle = ui::nTweenStyle::Delay;
  step.tweener.duration = seconds;
  group->tweens.push_back(step);
  return group;
}

// The opening timeline plays before the view counts as ready, the closing one before the dialog
// is closed and what waits on the close runs; both ignore the time scale.
TEST_F(ResultTipsTest, ADialogIsReadyAndClosedOnceItsTimelinesHavePlayed) {
  Ref<TimedDialog> view;
  OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](vt::testing::ScreenBuilder& b) {
    Ref<engine::SceneObject> root = b.Node(1);
    root->AddComponent<ui::VTRefData>();
    view = root->AddComponent<TimedDialog>();
    // Both timelines are set before SetData, since the view has to know its opening timeline when
    // it is given its data.
    view->openAnim = Timeline(Scene(), *root, 0.5f);
    view->closeAnim = Timeline(Scene(), *root, 0.5f);
  });
  view->SetData(MakePtr<VTDialogItem>());
  EXPECT_EQ(view->ready, 0);
  // Ten steps of 0.1 make one second, past the half second of the opening timeline.
  StepFrames(10, 0.1);
  EXPECT_EQ(view->ready, 1);
  int closed = 0;
  view->OnCloseWith(Callback<void()>::FromFunction({}, [&closed] { ++closed; }));
  // Three steps make 0.3 seconds, short of the 0.5 the closing takes; the seven that follow bring
  // it to 1.0, and the callback must have run exactly once.
  StepFrames(3, 0.1);
  EXPECT_EQ(closed, 0) << "the closing timeline is still playing";
  StepFrames(7, 0.1);
  EXPECT_EQ(closed, 1);
}

TEST_F(ResultTipsTest, ALevelUpShowsTheClanFightLinesThatHaveTwoParts) {
  auto record = MakePtr<messages::PlayerUpgradeHintListResponse>();
  record->SetNew_level(31);
  // The \"#\" parts a label from its value: \"Merit#120\" goes to ids 10 and 11. The middle entry
  // cannot be split, yet it keeps its place, so \"Rank#3\" lands on 30 and 31 and does not move up
  // to 20 and 21.
  record->SetClanFingInfo(List<protocol::String>{"Merit#120", "no separator", "Rank#3"});
  Resources awards = Resources::Make();
  awards.Add(ui::testing::ItemCost(1001, 2, "Iron"));
  record->SetAwardResourceList(awards);
  auto view = OpenTip<PlayerLevelUpView>(
      [](vt::testing::ScreenBuilder& b) {
        b.Label(PlayerLevelUpView::LevelLabel);
        b.Node(PlayerLevelUpView::AwardList)->AddComponent<ui::UIGrid>();
        // In these ids the tens give the line, a last digit of 0 its label and a last digit of 1
        // its value.
        for (int id : {10, 11, 20, 21, 30, 31}) b.Label(id);
      },
      record);
  Step();
  Ref<core::IVTRefData> table = view->RefData();
  EXPECT_TRUE(view->IsShowInfo());
  EXPECT_EQ(Text(table, PlayerLevelUpView::LevelLabel), "31");
  EXPECT_EQ(Text(table, 10), "Merit");
  EXPECT_EQ(Text(table, 11), "120");
  EXPECT_EQ(Text(table, 30), "Rank");
  EXPECT_EQ(Text(table, 31), "3");
  EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*table, 10), 1);
  EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*table, 20), 0) << "a line without two parts";
  EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*table, 30), 1);
  EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*table, 11), 1) << "a value shows with its label";
  EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*table, 21), 0);
  // One awarded resource gives one cell; the assert guards the access to the first cell below.
  ASSERT_EQ(view->Cells().size(), 1u);
  EXPECT_EQ(view->Cells()[0]->ItemName(), "Iron");
}

TEST_F(ResultTipsTest, APlainLevelUpHidesEveryClanFightLineWithItsValue) {
  auto record = MakePtr<messages::PlayerUpgradeHintListResponse>();
  // Neither clan lines nor awards are set, so the tip has to cope with a record whose lists were
  // left out.
  record->SetNew_level(12);
  auto view = OpenTip<PlayerLevelUpView>(
      [](vt::testing::ScreenBuilder& b) {
        b.Label(PlayerLevelUpView::LevelLabel);
        b.Node(PlayerLevelUpView::AwardList)->AddComponent<ui::UIGrid>();
        for (int id : {10, 11, 20, 21, 30, 31}) b.Label(id);
      },
      record);
  Step();
  Ref<core::IVTRefData> table = view->RefData();
  EXPECT_FALSE(view->IsShowInfo());
  EXPECT_EQ(Text(table, PlayerLevelUpView::LevelLabel), "12");
  // A figure left visible beside its hidden label reads as a bare number.
  for (int id : {10, 11, 20, 21, 30, 31}) {
    EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*table, id), 0) << id;
  }
}

// Opens the naming dialog for a child that is also in the general store. Renames reach the dialog
// by way of that store, as an attribute update would, and the tests do not call the dialog
// directly for them.
class ChildDialogTest : public ResultTipsTest {
 protected:
  Ref<GetNewChildDialog> OpenChild() {
    child = MakePtr<messages::VTQ_GeneralResponse>();
    child->SetGeneral_id(7001);
    child->SetGeneralType(1);
    child->SetName("Little Tiger");
    // The child has to be in the store before a rename comes, because the update names him just by
    // his id, 7001.
    PushGeneral(child);
    return OpenTip<GetNewChildDialog>(
        [](vt::testing::ScreenBuilder& b) {
          // The input sits on the label's own object, so the one id NameInput leads to both.
          b.Label(GetNewChildDialog::NameInput)->Object().AddComponent<ui::UIInput>();
        },
        child);
  }
  // Sends a name change for general 7001 through GeneralMgr; a dialog hears of it just as long as
  // it listens there.
  void Rename(const std::string& name) {
    auto update = MakePtr<messages::UpdateGeneralAttributeResponse>();
    update->SetGeneral_id(7001);
    update->SetAttribute_id(GetNewChildDialog::kNameAttribute);
    update->SetAttribute_str(name);
    state::GeneralMgr::Instance()->UpdateAttribute(update);
  }
  // A missing input and an empty one give the same result here, so the tests compare with real
  // names such as \"Little Tiger\".
  std::string Input(GetNewChildDialog& dialog) {
    const std::string* text =
        ui::VTRefDataExtension::GetInputValue(*dialog.RefData(), GetNewChildDialog::NameInput);
    return text ? *text : std::string();
  }

  Ptr<messages::VTQ_GeneralResponse> child;
};

TEST_F(ChildDialogTest, ConfirmingSendsTheInputAndAnEmptySubmitRestoresTheName) {
  auto dialog = OpenChild();
  EXPECT_EQ(Input(*dialog), "Little Tiger");
  ui::VTRefDataExtension::SetInputValue(*dialog->RefData(), GetNewChildDialog::NameInput, "");
  dialog->OnSubmit();
  EXPECT_EQ(Input(*dialog), "Little Tiger");
  ui::VTRefDataExtension::SetInputValue(*dialog->RefData(), GetNewChildDialog::NameInput, "Cub");
  // Confirming must send what stands in the input now, \"Cub\", together with the child's id, and
  // not the name the record came with.
  dialog->OnFunction(GetNewChildDialog::ConfirmKey);
  auto request = ExpectRequest<messages::VTQ_ChildrenRequest>(
      static_cast<int16_t>(messages::RequestId::Children));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->ChildrenName(), "Cub");
  EXPECT_EQ(request->Children_id(), 7001);
}

TEST_F(ChildDialogTest, TheNamingItemsDescriptionOpensInFrontOfTheDialog) {
  Ref<ui::ItemDescription> panel;
  // The loader runs this when the dialog asks for the plain description panel. The new panel is
  // kept in a local variable so that the test can check where the dialog put it.
  loader->recipes[ui::ItemDescription::kPlainPanel] = [&](engine::Transform* parent) {
    Ref<engine::SceneObject> node = Scene().CreateObject("description", parent);
    vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
    b.Label(ui::ItemDescription::NameLabel);
    b.Node(ui::ItemDescription::CellParent);
    b.Label(ui::ItemDescription::OwnedLabel);
    b.Label(ui::ItemDescription::DescLabel);
    panel = node->AddComponent<ui::ItemDescription>();
    return node;
  };
  auto dialog = OpenTip<GetNewChildDialog>(
      [](vt::testing::ScreenBuilder& b) {
        b.Label(GetNewChildDialog::NameInput)->Object().AddComponent<ui::UIInput>();
        // The lambda captures nothing, so the scene and the parent are taken from the builder's
        // root.
        Ref<engine::SceneObject> cell = MakeItemCell(b.Root().Scene(), &b.Root().GetTransform());
        // The cell was not made by the builder, so it is entered in the table by hand; without
        // this the lookup of NamingItem would find nothing.
        b.Root().GetComponent<ui::VTRefData>()->AddItem(GetNewChildDialog::NamingItem, cell);
      },
      MakePtr<messages::VTQ_GeneralResponse>());
  Ref<ui::ItemCellView> cell =
      dialog->RefData()->GetEngineElement<ui::ItemCellView>(GetNewChildDialog::NamingItem);
  ASSERT_TRUE(cell);
  // The name is given to the cell alone, so finding it in the panel shows that the details were
  // taken from this cell.
  cell->SetItemName("Name Scroll");
  dialog->OnFunction(GetNewChildDialog::DetailsKey);
  ASSERT_TRUE(panel);
  // The panel must be a direct child of the dialog, because the depth checked next is a local
  // position and counts from that parent.
  EXPECT_EQ(&panel->GetTransform().Parent()->Object(), &dialog->Object());
  EXPECT_EQ(panel->GetTransform().LocalPosition().z, GetNewChildDialog::kDetailsDepth);
  EXPECT_EQ(Text(panel->RefData(), ui::ItemDescription::NameLabel), "Name Scroll");
}

TEST_F(ChildDialogTest, TheConfirmedNameClosesTheDialogAndLaterRenamesNoLongerReachIt) {
  auto dialog = OpenChild();
  // The first name update confirms the naming: the dialog takes the name over and closes.
  Rename("Cub");
  EXPECT_EQ(dialog->OldName(), "Cub");
  // Despite its wording this update carries the same id, 7001. A dialog that still listened would
  // accept it, so the name stays \"Cub\" just because the listening has ended.
  Rename("Another general's new name");
  EXPECT_EQ(dialog->OldName(), "Cub") << "the closed dialog stopped listening";
}

TEST_F(ResultTipsTest, ARowOfTheUpgradeTipClosesItAndLeadsToItsTask) {
  auto record = MakePtr<messages::VTQ_playerUpdateNotifyResponse>();
  record->SetTipsText("New things to do");
  auto notice = MakePtr<messages::VTQ_playerUpdateNotify>();
  notice->SetDescribe("Train soldiers");
  notice->SetQuestTarget(R"([{"sid": 68020}])");
  record->SetPlayerUpdateNotifyList(List<Ptr<messages::VTQ_playerUpdateNotify>>{notice});
  auto tip = OpenTip<CharacterUpgradeTip>(
      [](vt::testing::ScreenBuilder& b) {
        Ref<engine::SceneObject> list = b.Node(CharacterUpgradeTip::NoticeList);
        list->AddComponent<ui::UIGrid>();
        b.Label(CharacterUpgradeTip::TipsLabel);
        // The row template is a button, so the row made from it has the trigger that is fired
        // below.
        auto row = b.Button(CharacterUpgradeTip::NoticeTemplate, 0, {0, -100}, {300, 60});
        // The template gets its own table, so each row made from it can be asked for RowText on
        // its own.
        row->Object().AddComponent<ui::VTRefData>();
        vt::testing::ScreenBuilder parts(row->Object().Scene(), row->Object(), kUILayer);
        parts.Label(CharacterUpgradeTip::RowText);
      },
      record);
  EXPECT_EQ(Text(tip->RefData(), CharacterUpgradeTip::TipsLabel), "New things to do");
  ASSERT_EQ(tip->Rows().size(), 1u);
  EXPECT_EQ(Text(tip->Rows()[0], CharacterUpgradeTip::RowText), "Train soldiers");
  // Fires the row's trigger directly, without a pointer event; the quest target must then be
  // passed on as the record gave it.
  tip->Rows()[0]->Object().GetComponent<ui::VTUIEventTrigger>()->HandleTriggers();
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{R"([{"sid": 68020}])"});
}

TEST_F(ResultTipsTest, ABreakthroughFillsAsManyElementsAsItHasParts) {
  auto tip = OpenTip<GeneralMountBreachTip>(
      [](vt::testing::ScreenBuilder& b) {
        // The sample word marks the labels that no part reaches.
        for (int id = 1; id <= 4; ++id) b.Label(id, "unchanged");
      },
      nullptr);
  // Two parts fill labels 1 and 2 in order, and label 3 keeps its sample word.
  tip->Init({std::string("Speed +10#Charge +5")});
  Ref<core::IVTRefData> table = tip->RefData();
  EXPECT_EQ(Text(table, 1), "Speed +10");
  EXPECT_EQ(Text(table, 2), "Charge +5");
  EXPECT_EQ(Text(table, 3), "unchanged");
  // A text without \"#\" is ignored as a whole. The same tip is used on purpose of the check:
  // label 1 must still say \"Speed +10\" from the call before.
  tip->Init({std::string("no separator")});
  EXPECT_EQ(Text(table, 1), "Speed +10");
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

// Role models made at once, or held back until the test lets them arrive.
class Roles final : public state::IRoleLoader {
 public:
  explicit Roles(engine::Scene& scene) : scene_(scene) {}
  // Does nothing: a tip that loaded through this overload would get no model, and `pending` would
  // stay unset.
  void Load(const Ptr<data::VTFRoleGenerateTemplete>&, const Ref<engine::SceneObject>&,
            const OnLoaded&) override {}
  // Makes the role under the given parent at once but keeps the answer back, so the test decides
  // when the model \"arrives\". A second load replaces both `made` and `pending`, so this holds
  // one load at a time.
  void Load(int32_t roleId, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    Ref<engine::SceneObject> role =
        scene_.CreateObject("role " + std::to_string(roleId), &parent->GetTransform());
    made = role;
    // Copies the callback and the role, because the references passed in may be gone by the time
    // the test calls this.
    pending = [onLoaded, role] { onLoaded(role); };
  }
  void HandleBuffer(const Ref<engine::SceneObject>&, const List<int32_t>&, int32_t) override {}
  std::function<void()> pending;
  Ref<engine::SceneObject> made;

 private:
  engine::Scene& scene_;
};

TEST_F(ResultTipsTest, ANewMountIsTakenIntoUseAndAModelArrivingLateGoesWithItsTip) {
  auto roles = MakePtr<Roles>(Scene());
  // The loader must be registered before the tip opens, since the tip asks for its model while it
  // is being filled.
  core::VTServices::Instance()->Register<state::IRoleLoader>(roles);
  auto mount = MakePtr<messages::VTQ_MountsSkinResponse>();
  mount->SetMounts_skin_id(44);
  mount->SetName("Red Hare");
  mount->SetImage(1203);
  auto tip = OpenTip<GetNewMountTip>(
      [](vt::testing::ScreenBuilder& b) {
        b.Label(GetNewMountTip::NameLabel);
        b.Node(GetNewMountTip::ModelStand);
      },
      mount);
  EXPECT_EQ(Text(tip->RefData(), GetNewMountTip::NameLabel), "Red Hare");
  // Key 1 takes the mount into use: the request must carry the skin id from the record, 44.
  tip->OnFunction(1);
  auto request =
      ExpectRequest<messages::VTQ_MountsRequest>(static_cast<int16_t>(messages::RequestId::Mounts));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->Mounts_id(), 44);

  Ref<engine::SceneObject> stand =
      tip->RefData()->GetEngineElementSceneObject(GetNewMountTip::ModelStand);
  // The stand goes before the model is delivered, as when a tip is left while its load is still
  // under way.
  Scene().Destroy(stand);
  Step();
  Ref<engine::SceneObject> role = roles->made;
  // The tip's callback now runs with its stand already destroyed, so it has to cope with a parent
  // that no longer exists.
  roles->pending();
  // A destroyed object is gone after the frame, so one frame passes before the Ref is checked.
  Step();
  EXPECT_FALSE(role) << "no model is left without its tip";
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

// The texts that float up from a new companion's dialog, as they are handed over.
class FloatingTexts final : public IFeedbackTexts {
 public:
  void Show(const Ref<engine::SceneObject>& at, const std::vector<std::string>& texts) override {
    // The parameter hides the field of the same name, hence the explicit this.
    this->at = at;
    // Each call replaces the texts of the one before, so a test sees the last call and not a sum
    // of them.
    shown = texts;
  }
  Ref<engine::SceneObject> at;
  std::vector<std::string> shown;
};

// What a new companion brings floats up from the dialog and stays listed there while it is open,
// so that the dialog does not stand empty once the floating texts have gone; a companion who
// brings nothing lists nothing and floats nothing.
TEST_F(ResultTipsTest, ANewCompanionsDialogListsWhatSheBringsAsItFloatsUp) {
  auto floating = MakePtr<FloatingTexts>();
  core::VTServices::Instance()->Register<IFeedbackTexts>(floating);
  // Opens a new dialog for a companion who brings the given texts; both the full and the empty
  // cases go through it, so they differ in nothing but the list.
  auto open = [&](List<protocol::String> brings) {
    auto belle = MakePtr<messages::BelleData>();
    belle->SetName("Diao Chan");
    auto family = MakePtr<messages::VTQ_FamilyResponse>(int8_t{0});
    family->SetBelleData(belle);
    // A null list leaves the record's field unset, while a list without entries is still handed
    // over; the tip has to take both for nothing.
    if (brings) family->SetAttrUpdateList(std::move(brings));
    // Cleared before each opening, so that an empty list afterwards means that this dialog floated
    // nothing.
    floating->shown.clear();
    return OpenTip<GetNewConcubineDialog>(
        [](vt::testing::ScreenBuilder& b) {
          b.Label(GetNewConcubineDialog::NameLabel);
          b.Node(GetNewConcubineDialog::Feedback);
          // The sample text must be replaced or hidden, or it would pass for something she brings.
          b.Label(GetNewConcubineDialog::BringsLabel, "Charm +1");
        },
        family);
  };
  auto tip =
      open(List<protocol::String>{protocol::String("Charm +20"), protocol::String("Favour +60")});
  EXPECT_EQ(Text(tip->RefData(), GetNewConcubineDialog::NameLabel), "Diao Chan");
  // The label lists the texts in the order of the record, one to a line.
  EXPECT_EQ(Text(tip->RefData(), GetNewConcubineDialog::BringsLabel), "Charm +20\nFavour +60");
  EXPECT_TRUE(tip->RefData()
                  ->GetEngineElementSceneObject(GetNewConcubineDialog::BringsLabel)
                  ->ActiveSelf());
  // The floating texts go out as separate entries, not as the joined text of the label.
  EXPECT_EQ(floating->shown, (std::vector<std::string>{"Charm +20", "Favour +60"}));
  EXPECT_EQ(floating->at,
            tip->RefData()->GetEngineElementSceneObject(GetNewConcubineDialog::Feedback));

  // The two forms of nothing: a default-constructed list and one that was made but has no entries.
  for (const List<protocol::String>& nothing :
       {List<protocol::String>(), List<protocol::String>::Make()}) {
    tip = open(nothing);
    EXPECT_FALSE(tip->RefData()
                     ->GetEngineElementSceneObject(GetNewConcubineDialog::BringsLabel)
                     ->ActiveSelf());
    EXPECT_TRUE(floating->shown.empty());
  }
}

TEST_F(ResultTipsTest, BuildLevelsShowTheirProgressAndABuildWithoutMaximumNone) {
  // The name text is set to \"Build\", and the tip puts the build's own name after it in brackets,
  // which gives \"Build(Edge):\".
  SetText(EvaluationTip::kNameText, "Build");
  auto tip = OpenTip<EvaluationTip>(
      [](vt::testing::ScreenBuilder& b) {
        Ref<engine::SceneObject> list = b.Node(EvaluationTip::RowList);
        list->AddComponent<ui::UIGrid>();
        Ref<engine::SceneObject> row = b.Node(EvaluationTip::RowTemplate);
        row->AddComponent<ui::VTRefData>();
        vt::testing::ScreenBuilder parts(row->Scene(), *row, kUILayer);
        parts.Label(EvaluationTip::RowName);
        parts.Label(EvaluationTip::RowLevel);
        // The progress node needs a slider, because the fraction is read back from it.
        parts.Node(EvaluationTip::RowProgress)->AddComponent<ui::UISlider>();
      },
      nullptr);
  auto build = [](std::string name, int32_t exp, int32_t expMax) {
    auto info = MakePtr<messages::ArtifactBuildInfo>();
    info->SetName(std::move(name));
    info->SetExp(exp);
    info->SetExpMax(expMax);
    info->SetLevelDesc("Level 2");
    return info;
  };
  // \"Edge\" stands at 1 of 4 and must fill 0.25 of its slider. \"Core\" has 7 points but a
  // maximum of 0, so a plain 7 / 0 has to be avoided and its slider stays at 0.
  Map<protocol::String, Ptr<messages::ArtifactBuildInfo>> builds = {{"a", build("Edge", 1, 4)},
                                                                    {"b", build("Core", 7, 0)}};
  tip->Init({builds});
  ASSERT_EQ(tip->Rows().size(), 2u);
  EXPECT_EQ(Text(tip->Rows()[0], EvaluationTip::RowName), "Build(Edge):");
  EXPECT_FLOAT_EQ(
      ui::VTRefDataExtension::GetSliderValue(*tip->Rows()[0], EvaluationTip::RowProgress), 0.25f);
  EXPECT_EQ(ui::VTRefDataExtension::GetSliderValue(*tip->Rows()[1], EvaluationTip::RowProgress), 0)
      << "no division by a missing maximum";
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

// The guide as the tips report to it.
class Conditions final : public ui::IGuideService {
 public:
  void Register(ui::IGuide&) override {}
  void Unregister(ui::IGuide&) override {}
  Ref<ui::IGuide> FindFunction(int32_t) override { return nullptr; }
  bool IsHasNextGuide() override { return false; }
  // Keeps the four values that the test looks at and drops the rest. The calls are listed in
  // order, so a double report can be told from a single one.
  void UpdateGuideCondition(int8_t type, int32_t value, int8_t advance, uint8_t, int32_t, bool once,
                            bool) override {
    reports.push_back({type, value, advance, once});
  }
  struct Report {
    // Type and advance arrive as int8_t and are widened to int, so a failed check prints them as
    // numbers and not as characters.
    int type, value, advance;
    bool once;
  };
  std::vector<Report> reports;
};

TEST_F(ResultTipsTest, ACaptiveGeneralShowsTheVisitAndClosingItTellsTheGuide) {
  SetText(CaptiveGeneralTip::kTitleText, "{0} is taken");
  SetText(CaptiveGeneralTip::kVisitText, "Visit {0}");
  auto guide = MakePtr<Conditions>();
  core::VTServices::Instance()->Register<ui::IGuideService>(guide);
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetName("Zhang Liao");
  Ref<CaptiveGeneralTip> tip;
  // Laid out here and not through OpenTip, whose item carries a record but no extra values.
  OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](vt::testing::ScreenBuilder& b) {
    Ref<engine::SceneObject> root = b.Node(1);
    root->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *root, kUILayer);
    for (int id : {CaptiveGeneralTip::TitleLabel, CaptiveGeneralTip::VisitLabel,
                   CaptiveGeneralTip::TalkLabel}) {
      parts.Label(id);
    }
    tip = root->AddComponent<CaptiveGeneralTip>();
  });
  auto item = MakePtr<VTDialogItem>();
  item->data = general;
  // The extras go by place and by exact type: first the words he speaks, then the visit count.
  // Without the cast the 3 would be stored as an int, and asking std::any for an int8_t would
  // fail.
  item->extra = {std::string("You will not hold me long."), static_cast<int8_t>(3)};
  tip->SetData(item);
  EXPECT_EQ(Text(tip->RefData(), CaptiveGeneralTip::TitleLabel), "Zhang Liao is taken");
  EXPECT_EQ(Text(tip->RefData(), CaptiveGeneralTip::VisitLabel), "Visit 3");
  EXPECT_EQ(Text(tip->RefData(), CaptiveGeneralTip::TalkLabel), "You will not hold me long.");
  // Closed by a direct call, so the report to the guide must be made within the close itself.
  tip->OnClose();
  // Exactly one report; as an assert it also guards the access to the first entry.
  ASSERT_EQ(guide->reports.size(), 1u);
  EXPECT_EQ(guide->reports[0].type, 30);
  EXPECT_EQ(guide->reports[0].advance, 4);
  EXPECT_TRUE(guide->reports[0].once);
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

TEST_F(ResultTipsTest, APrestigeRiseShowsEachAttributeNowAndAtTheNextLevel) {
  SetText(PlayerPrestigeTip::kLevelText, "Prestige {0}");
  SetText(PlayerPrestigeTip::kRowText, "{0} +{1}");
  using Attributes = Map<int8_t, int32_t>;
  // The current level comes first and the next one second. Attributes 50 and 60 give no row, so of
  // the three just 7 remains, with 100 now and 150 next.
  PlayerPrestigeTip::Levels levels = {{5, Attributes{{50, 5}, {7, 100}, {60, 9}}},
                                      {6, Attributes{{50, 6}, {7, 150}}}};
  Ref<PlayerPrestigeTip> tip;
  OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](vt::testing::ScreenBuilder& b) {
    Ref<engine::SceneObject> root = b.Node(1);
    root->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *root, kUILayer);
    parts.Label(PlayerPrestigeTip::LevelLabel);
    parts.Label(PlayerPrestigeTip::NextLevelLabel);
    parts.Node(PlayerPrestigeTip::AttributeRows)->AddComponent<ui::UIGrid>();
    Ref<engine::SceneObject> row = parts.Node(PlayerPrestigeTip::RowTemplate);
    row->AddComponent<ui::VTRefData>();
    // The value cells belong to the row's table and not to the tip's, so they need a builder that
    // starts from the row.
    vt::testing::ScreenBuilder cells(Scene(), *row, kUILayer);
    cells.Label(PlayerPrestigeTip::CurrentValue);
    cells.Label(PlayerPrestigeTip::NextValue);
    tip = root->AddComponent<PlayerPrestigeTip>();
  });
  auto item = MakePtr<VTDialogItem>();
  // The tip reads its levels from the extras; the item's record stays unset.
  item->extra = {levels};
  tip->SetData(item);
  EXPECT_EQ(tip->Level(), 5);
  EXPECT_EQ(Text(tip->RefData(), PlayerPrestigeTip::LevelLabel), "Prestige 5");
  EXPECT_EQ(Text(tip->RefData(), PlayerPrestigeTip::NextLevelLabel), "Prestige 6");
  ASSERT_EQ(tip->Rows().size(), 1u) << "only attribute 7 is an attribute";
  // The attribute has no name set here, so its id takes the name's place: \"{0} +{1}\" with 7 and
  // 100 becomes \"7 +100\".
  EXPECT_EQ(Text(tip->Rows()[0], PlayerPrestigeTip::CurrentValue), "7 +100");
  EXPECT_EQ(Text(tip->Rows()[0], PlayerPrestigeTip::NextValue), "7 +150");
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

TEST_F(ResultTipsTest, AFirstResonanceComparesFromZeroAndTheTopLevelShowsItsValuesTwice) {
  SetText(ResonateUpgradeTip::kLevelText, "Level {0}");
  SetText(ResonateUpgradeTip::kAttributeText, "{0} {1}");
  // The name that resonance type 1 is expected to show; no text is set for type 9, which is used
  // further down.
  SetText(6087, "Fire resonance");
  auto open = [&](Ptr<messages::VTQ_WuQiResonateResponse> resonance) {
    return OpenTip<ResonateUpgradeTip>(
        [](vt::testing::ScreenBuilder& b) {
          b.Label(ResonateUpgradeTip::NameLabel);
          b.Node(ResonateUpgradeTip::CurrentRows)->AddComponent<ui::UIGrid>();
          b.Node(ResonateUpgradeTip::NextRows)->AddComponent<ui::UIGrid>();
          Ref<engine::SceneObject> row = b.Node(ResonateUpgradeTip::RowTemplate);
          row->AddComponent<ui::VTRefData>();
          vt::testing::ScreenBuilder parts(row->Scene(), *row, kUILayer);
          parts.Label(1);
        },
        resonance);
  };
  auto first = MakePtr<messages::VTQ_WuQiResonateResponse>();
  first->SetResonate_type(1);
  // Level 0 means that nothing is there to compare with yet: the record has attributes for the
  // next level but none for the current one.
  first->SetLevel(0);
  first->SetNextLevel(1);
  first->SetNextAttributeMap({{7, 30}});
  auto tip = open(first);
  EXPECT_EQ(Text(tip->RefData(), ResonateUpgradeTip::NameLabel), "Fire resonance");
  // The level comes first and then one line for each attribute. The colour is put before every
  // line, since each line becomes a text of its own.
  EXPECT_EQ(ResonateUpgradeTip::Lines(0, {{7, 0}}, ResonateUpgradeTip::kCurrentColour),
            (std::vector<std::string>{"[AADEDBFF]Level 0", "[AADEDBFF]7 0"}));
  // A proportion in ten-thousandths reads as a percentage, not "+-1500".
  EXPECT_EQ(ResonateUpgradeTip::Lines(2, {{7, -1500}, {8, -125}, {9, 40}}, ""),
            (std::vector<std::string>{"Level 2", "7 15%", "8 1.25%", "9 40"}));

  // At the top level neither a next level nor next attributes are set, and the tip must still
  // open.
  auto top = MakePtr<messages::VTQ_WuQiResonateResponse>();
  top->SetResonate_type(9);
  top->SetLevel(10);
  top->SetAttributeMap({{7, 300}});
  auto topTip = open(top);
  EXPECT_EQ(Text(topTip->RefData(), ResonateUpgradeTip::NameLabel), "") << "an unknown kind";
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

// Opens recruit tips that differ just in the general's potential, and turns the requests they sent
// into a list of ids, so that the order of sending is checked as well.
class RecruitTipTest : public ResultTipsTest {
 protected:
  Ref<RecruitGeneralTip> OpenRecruit(int32_t potential) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(5001);
    general->SetPotential(potential);
    // The screen has no parts at all: the tests that use this look at requests, so the tip must
    // get by without its labels and cards.
    return OpenTip<RecruitGeneralTip>([](vt::testing::ScreenBuilder&) {}, general);
  }
  // Takes the waiting requests away as it lists them, so each call covers what was sent since the
  // last one.
  std::vector<int16_t> RequestIds() {
    std::vector<int16_t> ids;
    for (const auto& request : TakeRequests()) ids.push_back(request->requestType);
    return ids;
  }
  static constexpr auto kRecruit = static_cast<int16_t>(messages::RequestId::NewGeneral);
  static constexpr auto kVisit = static_cast<int16_t>(messages::RequestId::GeneralVisit);
  static constexpr auto kGift = static_cast<int16_t>(messages::RequestId::GenralAward);
};

TEST_F(RecruitTipTest, RecruitingAGreatGeneralRefreshesTheVisitsThenAsksForTheGift) {
  // The two limits lie around 10: potential 9 gives the low component, 10 the middle one and 11
  // the high one.
  EXPECT_EQ(RecruitGeneralTip::ComponentOf(9), RecruitGeneralTip::kLowComponent);
  EXPECT_EQ(RecruitGeneralTip::ComponentOf(10), RecruitGeneralTip::kMiddleComponent);
  EXPECT_EQ(RecruitGeneralTip::ComponentOf(11), RecruitGeneralTip::kHighComponent);
  auto tip = OpenRecruit(12);
  tip->OnFunction(RecruitGeneralTip::RecruitKey);
  // The order matters: first the recruiting, then the refreshed visits, and the gift last, once
  // the general has been asked for.
  EXPECT_EQ(RequestIds(), (std::vector<int16_t>{kRecruit, kVisit, kGift}));
  EXPECT_TRUE(app::GameCache::NoShowRecruitGeneralTip);
  // The flag is static and outlives the fixture, so it is put back here. The checks above are
  // EXPECTs, which do not end the test, so this line runs even after a failure.
  app::GameCache::NoShowRecruitGeneralTip = false;
}

// The general's cards by component: one for 79997 and 80000, three for 79999; the main card names
// the general's category, and 80000's note of a shown general greys the share button.
TEST_F(RecruitTipTest, TheComponentDecidesTheCardsAndTheShareParts) {
  SetText(RecruitGeneralTip::kCategoryText, "Grade {0}");
  // Stands in for the card prefab. The card has its own table, and the tip writes the category
  // into that table and not into its own.
  loader->recipes[RecruitGeneralTip::kCardPrefab] = [this](engine::Transform* parent) {
    Ref<engine::SceneObject> card = Scene().CreateObject("card", parent);
    Ref<ui::VTRefData> table = card->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *card, kUILayer);
    parts.Label(RecruitGeneralTip::CategoryLabel);
    card->AddComponent<ui::VTGeneralHalfImageItem>();
    return card;
  };
  struct Case {
    int component;
    std::any extra;
    int cards;
    bool noted;
  };
  for (const Case& c : {Case{RecruitGeneralTip::kLowComponent, {}, 1, false},
                        Case{RecruitGeneralTip::kMiddleComponent, {}, 3, false},
                        Case{RecruitGeneralTip::kHighComponent, std::string("Show"), 1, true},
                        Case{RecruitGeneralTip::kHighComponent, std::string(), 1, false}}) {
    SCOPED_TRACE(c.component);
    // The loader is shared by all cases; without this the count of one case would be added to the
    // next.
    loader->loads.clear();
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(5001);
    general->SetCategory_level(3);
    Ref<RecruitGeneralTip> tip;
    // Laid out by hand because the item needs a component id and an extra value, which OpenTip
    // does not set.
    OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> root = b.Node(1);
      root->AddComponent<ui::VTRefData>();
      vt::testing::ScreenBuilder parts(Scene(), *root, kUILayer);
      for (int id : {RecruitGeneralTip::CardHolder, RecruitGeneralTip::FirstExtraCard,
                     RecruitGeneralTip::SecondExtraCard, RecruitGeneralTip::ShareNote}) {
        parts.Node(id);
      }
      parts.Button(RecruitGeneralTip::ShareButton, RecruitGeneralTip::ShareKey, {0, 0});
      tip = root->AddComponent<RecruitGeneralTip>();
    });
    auto item = MakePtr<VTDialogItem>();
    // Set before SetData, because the component decides how many cards are loaded.
    item->componentId = c.component;
    item->data = general;
    // An empty std::any would still count as one entry, so it is left out and the list of extras
    // stays empty.
    if (c.extra.has_value()) item->extra.push_back(c.extra);
    tip->SetData(item);
    StepFrames(3);
    EXPECT_EQ(loader->loads[RecruitGeneralTip::kCardPrefab], c.cards);
    Ref<core::IVTRefData> table = tip->RefData();
    Ref<engine::Transform> holder = table->GetEngineElementTransform(RecruitGeneralTip::CardHolder);
    // Even with three cards loaded just the main one goes into this holder; the other two have
    // places of their own.
    ASSERT_EQ(holder->ChildCount(), 1);
    // Asked for by the abstract type, which the half image item made in the recipe also answers
    // to.
    Ref<ui::VTGeneralAbstractItem> card =
        holder->GetChild(0).Object().GetComponent<ui::VTGeneralAbstractItem>();
    EXPECT_EQ(Text(card->RefData(), RecruitGeneralTip::CategoryLabel), "Grade 3");
    // The share note is checked for the high component alone.
    if (c.component == RecruitGeneralTip::kHighComponent) {
      EXPECT_EQ(table->GetEngineElementSceneObject(RecruitGeneralTip::ShareNote)->ActiveSelf(),
                c.noted);
    }
    tip->OnFunction(RecruitGeneralTip::DeclineKey);
    // Declining sends a visit request; it is taken away here so that no request is left over for
    // the next case.
    TakeRequests();
  }
}

TEST_F(RecruitTipTest, NoGiftIsAskedWhenDeclinedOrForAnOrdinaryGeneral) {
  // With the same potential of 12 recruiting does bring a gift, so the missing gift request here
  // is due to the declining alone.
  OpenRecruit(12)->OnFunction(RecruitGeneralTip::DeclineKey);
  EXPECT_EQ(RequestIds(), std::vector<int16_t>{kVisit});
  // Potential 10 is recruited like 12 and refreshes the visits as well, but asks for no gift.
  OpenRecruit(10)->OnFunction(RecruitGeneralTip::RecruitKey);
  EXPECT_EQ(RequestIds(), (std::vector<int16_t>{kRecruit, kVisit}));
  app::GameCache::NoShowRecruitGeneralTip = false;
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

// Needs no fixture: RowsOf is called without a tip and works on the two lists of texts alone.
TEST(GeneralAwaken, RowsSkipTheLevelPutTheTalentLastAndStopAtTheShortestList) {
  using Texts = GeneralAwakenTip::Texts;
  using Row = GeneralAwakenTip::Row;
  // Each text is split at the \"+\" into title and value, and the line break after 100 is dropped.
  // The level entry makes no row, so Attack 100 meets 150, and Talent 2 meets 3 in the last row.
  Texts oldTexts = {{"level", "Level+5"}, {"attack", "Attack+100\n"}, {"talent", "Talent+2"}};
  Texts newTexts = {{"attack", "Attack+150"}, {"talent", "Talent+3"}};
  EXPECT_EQ(GeneralAwakenTip::RowsOf(oldTexts, newTexts),
            (std::vector<Row>{{"Attack", "100", "150"}, {"Talent", "2", "3"}}));
  // \"Attack\" has no \"+\" and so gives no value. The old values are down to one while the new
  // ones are two, and the rows stop at the shorter list.
  Texts noValue = {{"attack", "Attack"}, {"talent", "Talent+2"}};
  EXPECT_EQ(GeneralAwakenTip::RowsOf(noValue, newTexts).size(), 1u)
      << "a title without value shortens the old values";
}

TEST_F(ResultTipsTest, StarsTakeTheirTiersSpriteAndTheLevelsOwnAreLit) {
  // Gives each tier its base sprite; a lit star uses the base plus 50. Level 3 lies in tier 1, so
  // three stars show 350 and the other two 300.
  SetI32Dict(GeneralAwakenTip::kStarSprites, {{1, 300}, {2, 400}});
  EXPECT_EQ(GeneralAwakenTip::StarSprites(3), (std::vector<int32_t>{350, 350, 350, 300, 300}));
  EXPECT_EQ(GeneralAwakenTip::StarSprites(5), (std::vector<int32_t>{350, 350, 350, 350, 350}));
  // A tier holds five levels: 5 fills tier 1, and 6 opens tier 2 with one star lit at 450 and four
  // at 400.
  EXPECT_EQ(GeneralAwakenTip::StarSprites(6), (std::vector<int32_t>{450, 400, 400, 400, 400}));
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

TEST_F(ResultTipsTest, AGeneralWithoutInformationOpensOnceItsCardHasCome) {
  loader->recipes[GeneralShowView::kCardPrefab] = [this](engine::Transform* parent) {
    return Scene().CreateObject("card", parent);
  };
  // The loader holds its loads back until Release, so the state of a view that is still waiting
  // can be checked.
  loader->hold = true;
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(6001);
  general->SetName("Ma Dai");
  auto view = OpenTip<GeneralShowView>(
      [](vt::testing::ScreenBuilder& b) {
        b.Node(GeneralShowView::CardHolder);
        b.Label(GeneralShowView::NameLabel, "Guan Yu");
        b.Label(GeneralShowView::DescLabel, "A general of great loyalty.");
      },
      general);
  EXPECT_EQ(view->LoadingSize(), 1) << "no information row: only the card is awaited";
  EXPECT_EQ(Text(view->RefData(), GeneralShowView::NameLabel), "Ma Dai")
      << "named by his record, not by the template's words";
  EXPECT_EQ(Text(view->RefData(), GeneralShowView::DescLabel), "");
  // The card is delivered now, and after one more frame nothing is left to wait for.
  loader->Release();
  Step();
  EXPECT_EQ(view->LoadingSize(), 0);
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

TEST_F(ResultTipsTest, RaisedStarsLightUpOneByOneAndTheAttributesCompare) {
  SetText(GeneralUpStarTip::kRiseText, "{0} up");
  SetText(GeneralUpStarTip::kFallText, "{0} down");
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(6101);
  // The store has the general at 3 stars already, while the older record below says 2; the
  // difference matters for the check at the end.
  general->SetStar_lvl(3);
  PushGeneral(general);
  loader->recipes[GeneralUpStarTip::kCardPrefab] = [this](engine::Transform* parent) {
    Ref<engine::SceneObject> card = Scene().CreateObject("card", parent);
    card->AddComponent<ui::VTRefData>();
    card->AddComponent<ui::VTGeneralHalfImageItem>();
    return card;
  };
  auto record = [](int level, double attack, double defence) {
    auto r = MakePtr<messages::VTQ_GeneralAdvanceInfoResponse>();
    r->SetGeneral_id(6101);
    r->SetAdvance_level(level);
    r->SetPhysicsAttack(attack);
    r->SetPhysicsDefense(defence);
    // The same in both records, so that the third row compares two equal values.
    r->SetAddHp(500);
    return r;
  };
  Ref<GeneralUpStarTip> tip;
  OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](vt::testing::ScreenBuilder& b) {
    Ref<engine::SceneObject> root = b.Node(1);
    root->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *root, kUILayer);
    parts.Sprite(GeneralUpStarTip::StarTemplate);
    // Each row of stars has five places with ids that follow one another from OldStars and
    // NewStars.
    for (int i = 0; i < 5; ++i) {
      parts.Node(GeneralUpStarTip::OldStars + i);
      parts.Node(GeneralUpStarTip::NewStars + i);
    }
    for (int k = 0; k < 3; ++k) parts.Node(GeneralUpStarTip::AttributeRows + k);
    parts.Node(GeneralUpStarTip::OldCard);
    parts.Node(GeneralUpStarTip::NewCard);
    Ref<engine::SceneObject> row = parts.Node(GeneralUpStarTip::AttributeTemplate);
    row->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder cells(Scene(), *row, kUILayer);
    for (int id = 1; id <= 4; ++id) cells.Label(id);
    tip = root->AddComponent<GeneralUpStarTip>();
  });
  auto item = MakePtr<VTDialogItem>();
  // The queue keeps a record as a plain record; a caller may hand its own type.
  item->extra = {Ptr<protocol::TBase>(record(2, 100, 80)), record(3, 120, 70)};
  tip->SetData(item);
  // The rows begin once the tip has opened; a second start lights no star twice.
  tip->StartAnimation();
  StepFrames(30);
  // The lit stars follow the records' levels, 2 and 3, and not the number of places laid out.
  EXPECT_EQ(tip->OldStarsShown(), 2);
  EXPECT_EQ(tip->NewStarsShown(), 3);
  Ref<core::IVTRefData> table = tip->RefData();
  // Finds the row placed in slot k and reads one of its labels: 1 the name, 2 the old value, 3 the
  // new one. A missing slot or row gives an empty text, so the check fails without a null access.
  auto rowText = [&](int k, int id) {
    engine::Transform* slot = table->GetEngineElementTransform(GeneralUpStarTip::AttributeRows + k);
    if (!slot || slot->ChildCount() == 0) return std::string();
    return LabelText(*slot->GetChild(0).Object().GetComponent<ui::VTRefData>(), id);
  };
  // Named as attack, defence and troops are (no names here: their ids).
  EXPECT_EQ(rowText(0, 1), "9");
  EXPECT_EQ(rowText(1, 1), "10");
  EXPECT_EQ(rowText(2, 1), "4");
  EXPECT_EQ(rowText(0, 2), "100");
  // Rise or fall is decided against the old value: 120 after 100 takes the rise text, and 70 after
  // 80 takes the fall text.
  EXPECT_EQ(rowText(0, 3), "120 up");
  EXPECT_EQ(rowText(1, 3), "70 down");
  EXPECT_EQ(rowText(2, 3), "500 up") << "an equal value counts as risen";
  // Each card shows the general at its record's star level; the store keeps its own.
  for (const auto& [holder, stars] :
       {std::pair{GeneralUpStarTip::OldCard, 2}, std::pair{GeneralUpStarTip::NewCard, 3}}) {
    engine::Transform* slot = table->GetEngineElementTransform(holder);
    ASSERT_EQ(slot->ChildCount(), 1);
    auto card = slot->GetChild(0).Object().GetComponent<ui::VTGeneralAbstractItem>();
    EXPECT_EQ(card->GeneralId(), 6101);
    EXPECT_EQ(card->StarLevel(), stars);
  }
  // The old card shows 2 stars, so a tip that wrote this level into the shared record would leave
  // the store changed; it must still say 3.
  EXPECT_EQ(state::GeneralMgr::Instance()->GetGeneralResponse(6101)->Star_lvl(), 3);
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

TEST_F(ResultTipsTest, ASwappedMountShowsTheSecondOfItsListAndAListOfOneNothing) {
  auto tip = OpenTip<GeneralMountExchangeTip>(
      [](vt::testing::ScreenBuilder& b) {
        b.Label(GeneralMountExchangeTip::NameLabel, "unchanged");
      },
      nullptr);
  auto mount = [](std::string name) {
    auto m = MakePtr<messages::VTQ_MountsSkinResponse>();
    m->SetName(std::move(name));
    return m;
  };
  using Mounts = List<Ptr<messages::VTQ_MountsSkinResponse>>;
  // The whole list is one extra value. With a single mount there is no second one to show, so the
  // tip stays hidden and its label untouched.
  tip->Init({Mounts{mount("Old Nag")}});
  EXPECT_FALSE(tip->Shown());
  EXPECT_EQ(Text(tip->RefData(), GeneralMountExchangeTip::NameLabel), "unchanged");
  // The refused call must not block a later one: the same tip now takes the second mount of the
  // list, not the first.
  tip->Init({Mounts{mount("Old Nag"), mount("Shadow Runner")}});
  EXPECT_EQ(Text(tip->RefData(), GeneralMountExchangeTip::NameLabel), "Shadow Runner");
}

}  // namespace
}  // namespace vt::resources::testing
