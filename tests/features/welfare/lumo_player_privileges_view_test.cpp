/*
 * Feeds PlayerGrandel replies to the privileges view and checks the panels, entries, buttons,
 * requests and hover tips that result. Reply builds a whole answer with six entries, and the
 * fixture's Entry and Item then find an entry's data or its row by id. A Build reply fills a
 * panel, an Update patches entries already there, and a TierChange can activate the panel. Most
 * cases therefore push a Build first, since the later kinds act on what it left.
 */
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/welfare/halls/lumo_player_privileges_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/channel_privilege.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_event_trigger.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using messages::GrandelLeftResource;
using messages::GrandelRightResource;
using messages::HoverResource;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_PlayerGrandelRequest;
using messages::VTQ_PlayerGrandelResponse;
using View = LumoPlayerPrivilegesView;

// The description is set only when one is given, so the default leaves the field untouched. A # in
// it separates the two lines of an entry's text.
Ptr<HoverResource> Reward(const std::string& desc = "") {
  auto reward = MakePtr<HoverResource>();
  reward->SetHoverType(2);
  auto item = MakePtr<messages::VTQ_ResourceResponse>();
  item->SetResource("Jade");
  item->SetIcon(2002);
  item->SetNum(5);
  reward->SetResource(item);
  if (!desc.empty()) reward->SetDesc(desc);
  return reward;
}

// Where the pointer rests on `prop`: the middle of its touch area.
glm::vec2 Over(engine::Camera& camera, LumoPlayerPropItem& prop) {
  // Takes the first trigger whose own object also carries a widget, because only a widget gives an
  // area to point at. When there is none the test is marked failed, but the caller goes on with an
  // empty position.
  for (const Ref<ui::UIEventTrigger>& trigger :
       prop.Object().GetComponentsInChildren<ui::UIEventTrigger>(true)) {
    if (Ref<ui::UIWidget> area = trigger->Object().GetComponent<ui::UIWidget>()) {
      return vt::testing::ScreenMiddle(camera, *area);
    }
  }
  ADD_FAILURE() << "the reward has no touch area";
  return {};
}

// Get values of the six entries. Designated initializers name only the ones a test cares about,
// and the rest stay 0. The same number can act differently by entry: 1 gives "Go" for the share
// but "Claim" for the invest entry.
struct Gets {
  int8_t share = 0, invest = 0, ticket = 0, week = 0, out = 0, service = 0;
};

// The tier is the one the reply reports for the player, while open names the panel to show; the
// two are set separately. A cmd that is not empty makes the panel inactive, with that command as
// the way to activate it. Ids 11 to 13 are the left entries and 21 to 23 the right ones, so an id
// alone identifies an entry.
Ptr<VTQ_PlayerGrandelResponse> Reply(int8_t type, int32_t tier, int32_t open, Gets g,
                                     const std::string& cmd = "") {
  auto reply = MakePtr<VTQ_PlayerGrandelResponse>();
  reply->SetReqType(type);
  reply->SetGrandelType(tier);
  reply->SetGrandelValue(320);
  reply->SetOpenGrandelType(open);
  reply->SetCmd(cmd);
  auto left = MakePtr<GrandelLeftResource>();
  left->SetShareId(11);
  left->SetShareResource(Reward("Share the game#with a friend"));
  left->SetShareGet(g.share);
  left->SetShareName("Share");
  left->SetInvestId(12);
  left->SetInvestResource(Reward("Invest once"));
  left->SetInvestGet(g.invest);
  left->SetInvestName("Invest");
  // The invest entry has a command of its own, apart from the reply's cmd, so a test can tell
  // which of the two a button followed.
  left->SetInvestCmd("invest-page");
  left->SetTicketId(13);
  left->SetTicketResource(Reward());
  left->SetTicketGet(g.ticket);
  left->SetTicketName("Tickets");
  reply->SetLeftResource(left);
  auto right = MakePtr<GrandelRightResource>();
  right->SetWeekId(21);
  // The week has two rewards where the other right entries have one.
  right->SetWeekResources({Reward(), Reward()});
  right->SetWeekGet(g.week);
  right->SetWeekName("Weekly gift");
  right->SetOutOfPrintId(22);
  right->SetOutOfPrintResources({Reward()});
  right->SetOutOfPrintGet(g.out);
  right->SetOutOfPrintName("Out of print");
  right->SetCustomerServiceId(23);
  right->SetCustomerServiceResources({Reward()});
  right->SetCustomerServiceGet(g.service);
  right->SetCustomerName("Customer service");
  reply->SetRightResource(right);
  return reply;
}

class LumoPlayerPrivilegesViewTest : public vt::testing::FeatureTest {
 protected:
  LumoPlayerPrivilegesViewTest() {
    Install(Scene().Registry());
    SetRow(Row(View::kSceneId, {ResponseId::PlayerGrandel}));
    vt::testing::PackedComponents::Install(components);
  }
  // Uninstalls while the components member is still alive, since members are destroyed only after
  // this body.
  ~LumoPlayerPrivilegesViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<View> Open() {
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    // Tests receive the view two frames after opening and read the requests it has sent by then.
    StepFrames(2);
    return view;
  }
  Ref<LumoPlayerPrivilegesPanel> Panel(int part) {
    Ref<engine::SceneObject> object = TopScreen()->RefData()->GetEngineElementSceneObject(part);
    return object->GetComponent<LumoPlayerPrivilegesPanel>();
  }
  // Returns the panel's own data object, or null when neither side lists the id; one test relies
  // on that null. The loop runs over pointers to the two lists because a braced list of the lists
  // themselves would copy them.
  Ptr<WrapData> Entry(int part, int32_t id) {
    auto panel = Panel(part);
    for (auto* list : {&panel->wrapDatasLeft, &panel->wrapDatasRight}) {
      for (const auto& entry : *list) {
        if (entry->ItemId == id) return entry;
      }
    }
    return nullptr;
  }
  // Finds a row by the data it currently shows and passes over slots that are null or have no data
  // yet. The result is null when no row shows the id.
  Ref<LumoPlayerPrivilegesItem> Item(int part, int32_t id) {
    auto panel = Panel(part);
    for (auto* items : {&panel->LeftItems(), &panel->RightItems()}) {
      for (const auto& item : *items) {
        if (item && item->Resp && item->Resp->ItemId == id) return item;
      }
    }
    return nullptr;
  }
  // The id must belong to a row of that panel, as the row is used without a null check.
  bool ButtonShown(int part, int32_t id) {
    auto item = Item(part, id);
    return core::VTRefDataBaseExtension::GetVisible(*item->RefData(),
                                                    LumoPlayerPrivilegesItem::ActionButton, true);
  }
  // Oldest first: the tests read [0] for the request made on opening and back() for the latest
  // claim.
  std::vector<Ptr<VTQ_PlayerGrandelRequest>> Sent() {
    return Requests<VTQ_PlayerGrandelRequest>(RequestId::PlayerGrandel);
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(LumoPlayerPrivilegesViewTest, TheFirstTabAsksForItsTierAndTheReplyBuildsItsPanel) {
  Ref<View> view = Open();
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent()[0]->ReqType(), 0);
  EXPECT_EQ(Sent()[0]->GrandelType(), View::BTier);

  // The view asked for BTier, yet the reply opens STier, so the panel that shows must follow the
  // reply and not the tab.
  Push(ResponseId::PlayerGrandel, Reply(View::Build, 2, View::STier, {}));
  EXPECT_FALSE(view->IsUp());
  EXPECT_EQ(TextOf(View::TierLabel), "Gold Grandel");
  EXPECT_EQ(TextOf(View::ValueLabel), "320");
  auto table = view->RefData();
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*table, View::SPanelPart, true));
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*table, View::BPanelPart, true));
  EXPECT_EQ(Panel(View::SPanelPart)->wrapDatasLeft.size(), 3u);
  EXPECT_EQ(Panel(View::SPanelPart)->wrapDatasRight.size(), 3u);
  // Only the opened panel receives entries; the other one stays empty as well as hidden.
  EXPECT_TRUE(Panel(View::BPanelPart)->wrapDatasLeft.empty());
}

TEST_F(LumoPlayerPrivilegesViewTest, EachEntryTakesItsLabelAndActionFromItsGetValue) {
  Ref<View> view = Open();
  struct Case {
    const char* what;
    Gets gets;
    int32_t id;
    std::string label;
    bool isGoto;
    bool disabled;
  };
  // Once claimed, at value 2, the invest and service entries turn into "Go", while the week keeps
  // its "Claim" but greyed. An empty label means that there is no button at all.
  const Case cases[] = {
      {"share reached", {.share = 1}, 11, "Go", true, false},
      {"share other", {.share = 2}, 11, "", false, false},
      {"invest claimable", {.invest = 1}, 12, "Claim", false, false},
      {"invest claimed", {.invest = 2}, 12, "Go", true, false},
      {"invest none", {.invest = 0}, 12, "", false, false},
      {"week claimable", {.week = 1}, 21, "Claim", false, false},
      {"week claimed", {.week = 2}, 21, "Claim", false, true},
      {"week none", {.week = 0}, 21, "", false, false},
      {"service claimable", {.service = 1}, 23, "Claim", false, false},
      {"service claimed", {.service = 2}, 23, "Go", true, false},
  };
  for (const Case& c : cases) {
    Push(ResponseId::PlayerGrandel, Reply(View::Build, 1, View::BTier, c.gets));
    // Looked up after every push, because each case builds the panel anew.
    Ptr<WrapData> entry = Entry(View::BPanelPart, c.id);
    ASSERT_TRUE(entry) << c.what;
    EXPECT_EQ(entry->ButtonName, c.label) << c.what;
    EXPECT_EQ(entry->IsGoto, c.isGoto) << c.what;
    EXPECT_EQ(entry->ButtonDisable, c.disabled) << c.what;
    // The replies in this loop carry no cmd, so the panel is active and the label alone decides
    // whether the button shows.
    EXPECT_EQ(ButtonShown(View::BPanelPart, c.id), !c.label.empty()) << c.what;
  }
  // The invest button leads to the reply's own command; the claimed week's button is grey.
  Push(ResponseId::PlayerGrandel, Reply(View::Build, 1, View::BTier, {.invest = 2, .week = 2}));
  Item(View::BPanelPart, 12)->OnFunction(LumoPlayerPrivilegesItem::ActionCode);
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);
  // This text is the invest entry's own command; the reply's cmd was empty.
  EXPECT_EQ(Screens().GotoTexts()[0], "invest-page");
  auto week = Item(View::BPanelPart, 21);
  auto button = week->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
      LumoPlayerPrivilegesItem::ActionButton);
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);
}

TEST_F(LumoPlayerPrivilegesViewTest, WhileTheTierIsNotActiveNoEntryShowsItsButton) {
  Ref<View> view = Open();
  // With an empty cmd, these three get values would each give a button, as the table in the
  // previous test shows. The only thing hiding them here is the activation command.
  Push(ResponseId::PlayerGrandel,
       Reply(View::Build, 1, View::BTier, {.share = 1, .invest = 1, .week = 1}, "activate-page"));
  for (int32_t id : {11, 12, 21}) EXPECT_FALSE(ButtonShown(View::BPanelPart, id)) << id;
  auto table = Panel(View::BPanelPart)->RefData();
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(
      *table, LumoPlayerPrivilegesPanel::InactivePart, true));
  // Calls the panel's handler directly with the activation key. The text that goes out is the cmd
  // of the reply that built the panel.
  Panel(View::BPanelPart)->OnFunction(LumoPlayerPrivilegesPanel::ActivateKey);
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);
  EXPECT_EQ(Screens().GotoTexts()[0], "activate-page");
}

TEST_F(LumoPlayerPrivilegesViewTest, OnlyARiseToThePanelsOwnTierActivatesIt) {
  Ref<View> view = Open();
  Push(ResponseId::PlayerGrandel,
       Reply(View::Build, 1, View::BTier, {.invest = 2, .week = 1}, "activate-page"));
  // The same tier again: only the command changes.
  Push(ResponseId::PlayerGrandel, Reply(View::TierChange, 1, View::BTier, {}, "new-page"));
  // The tier stays at 1, so the command is replaced while the panel remains inactive, and its
  // share button stays hidden.
  EXPECT_EQ(Panel(View::BPanelPart)->Cmd(), "new-page");
  EXPECT_FALSE(ButtonShown(View::BPanelPart, 11));
  // A rise, but past this panel's tier.
  Push(ResponseId::PlayerGrandel, Reply(View::TierChange, 2, View::BTier, {}, "new-page"));
  // From 1 to 2 is a rise, but this panel belongs to tier 1, so it must not react.
  EXPECT_FALSE(ButtonShown(View::BPanelPart, 11));

  // From a fresh view: a rise to tier 1 activates the panel of tier 1.
  Push(ResponseId::PlayerGrandel,
       Reply(View::Build, 0, View::BTier, {.invest = 2, .week = 1}, "activate-page"));
  // The Build just above put the tier back to 0, which makes 1 a rise. Without it the view would
  // come from tier 2, and 1 would be no rise at all.
  Push(ResponseId::PlayerGrandel, Reply(View::TierChange, 1, View::BTier, {}));
  ASSERT_TRUE(view->IsUp());
  struct After {
    int32_t id;
    bool isGoto;
  };
  // The week and out-of-print entries become claims and the other four lead somewhere. Entry 12
  // was built as already claimed and 21 as claimable, yet activation brings every entry to the
  // same state.
  for (After a : {After{11, true}, {13, true}, {23, true}, {21, false}, {22, false}, {12, true}}) {
    Ptr<WrapData> entry = Entry(View::BPanelPart, a.id);
    EXPECT_EQ(entry->State, 1) << a.id;
    // Compared with the entry's own initial name, so the check holds for all six without spelling
    // out the labels.
    EXPECT_EQ(entry->ButtonName, entry->InitButtonName) << a.id;
    EXPECT_EQ(entry->IsGoto, a.isGoto) << a.id;
    EXPECT_TRUE(ButtonShown(View::BPanelPart, a.id)) << a.id;
  }
  // Claiming names the entry and the tier of the reply that created it.
  Item(View::BPanelPart, 21)->OnFunction(LumoPlayerPrivilegesItem::ActionCode);
  ASSERT_FALSE(Sent().empty());
  // A claim goes out as type 1, where the request made on opening was type 0. The last request is
  // read because the list also holds that earlier one.
  EXPECT_EQ(Sent().back()->ReqType(), 1);
  EXPECT_EQ(Sent().back()->GrandelType(), View::BTier);
  EXPECT_EQ(Sent().back()->Id(), 21);
}

TEST_F(LumoPlayerPrivilegesViewTest, UpdatesPatchListedEntriesAndSplitTheirTexts) {
  Ref<View> view = Open();
  Push(ResponseId::PlayerGrandel, Reply(View::Build, 1, View::BTier, {}));
  auto share = Item(View::BPanelPart, 11);
  auto parts = share->RefData();
  auto text = [&](int id) { return parts->GetEngineElement<ui::UILabel>(id)->text(); };
  // "Share the game#with a friend" is cut at the #, and the mark itself appears in neither label.
  EXPECT_EQ(text(LumoPlayerPrivilegesItem::RewardText), "Share the game");
  EXPECT_EQ(text(LumoPlayerPrivilegesItem::SecondRewardText), "with a friend");
  EXPECT_EQ(text(LumoPlayerPrivilegesItem::NameLabel), "Share");

  auto update = Reply(View::Update, 1, View::BTier, {.share = 1});
  update->LeftResource()->SetShareName("Share again");
  // No entry of the panel has id 99, so the invest part of this update has nothing to patch. It
  // must neither be added nor replace entry 12, and the left side keeps its 3 entries.
  update->LeftResource()->SetInvestId(99);
  Push(ResponseId::PlayerGrandel, update);
  EXPECT_EQ(Entry(View::BPanelPart, 11)->Name, "Share again");
  // The share's get value went from 0 to 1, so the patch has to work out the button again and not
  // only copy the name.
  EXPECT_EQ(Entry(View::BPanelPart, 11)->ButtonName, "Go");
  EXPECT_EQ(Entry(View::BPanelPart, 99), nullptr);
  EXPECT_EQ(Panel(View::BPanelPart)->wrapDatasLeft.size(), 3u);
}

// A reward told in one line stands in the middle of the two lines' places; an entry told in
// two keeps them one over the other, and a row that changes to one line drops its second.
TEST_F(LumoPlayerPrivilegesViewTest, AOneLineRewardStandsBetweenTheTwoLinesPlaces) {
  Ref<View> view = Open();
  Push(ResponseId::PlayerGrandel, Reply(View::Build, 1, View::BTier, {}));
  auto y = [](LumoPlayerPrivilegesItem& item, int id) {
    return item.RefData()->GetEngineElementSceneObject(id)->GetTransform().LocalPosition().y;
  };
  auto text = [](LumoPlayerPrivilegesItem& item, int id) {
    return item.RefData()->GetEngineElement<ui::UILabel>(id)->text();
  };
  Ref<LumoPlayerPrivilegesItem> share = Item(View::BPanelPart, 11);
  Ref<LumoPlayerPrivilegesItem> invest = Item(View::BPanelPart, 12);
  ASSERT_TRUE(share && invest);
  // The share has two lines at this point, so its labels give both places. They are measured now
  // because the update below leaves the share with one line.
  const double upper = y(*share, LumoPlayerPrivilegesItem::RewardText);
  const double lower = y(*share, LumoPlayerPrivilegesItem::SecondRewardText);
  // If the two places were equal, the middle would equal both and the checks below would prove
  // nothing.
  ASSERT_GT(upper, lower);
  EXPECT_EQ(text(*invest, LumoPlayerPrivilegesItem::RewardText), "Invest once");
  // With places at 20 and -10, for example, a single line would stand at 5.
  EXPECT_DOUBLE_EQ(y(*invest, LumoPlayerPrivilegesItem::RewardText), (upper + lower) / 2);

  auto update = Reply(View::Update, 1, View::BTier, {});
  // This text has no #, so the share goes from two lines to one.
  update->LeftResource()->SetShareResource(Reward("Share the game"));
  Push(ResponseId::PlayerGrandel, update);
  // Fetched again by id, so the checks read the row that shows the entry after the update.
  share = Item(View::BPanelPart, 11);
  ASSERT_TRUE(share);
  EXPECT_EQ(text(*share, LumoPlayerPrivilegesItem::RewardText), "Share the game");
  // The second label must be emptied, or the old "with a friend" would remain beside the centred
  // line.
  EXPECT_EQ(text(*share, LumoPlayerPrivilegesItem::SecondRewardText), "");
  EXPECT_DOUBLE_EQ(y(*share, LumoPlayerPrivilegesItem::RewardText), (upper + lower) / 2);
}

TEST_F(LumoPlayerPrivilegesViewTest, ThePointerOnARewardShowsTheViewsTipOnTheEntrysSide) {
  Ref<View> view = Open();
  auto reply = Reply(View::Build, 1, View::BTier, {});
  // Only the share's reward changes to type 3; the other rewards keep the type 2 that Reward sets.
  // The test needs both kinds in one panel, and the change must come before the push.
  reply->LeftResource()->ShareResource()->SetHoverType(3);
  Push(ResponseId::PlayerGrandel, reply);
  StepFrames(5);
  Ref<core::IVTRefData> table = view->RefData();
  auto shown = [&](int id) { return table->GetEngineElementSceneObject(id)->ActiveSelf(); };
  // Moves the pointer to the middle of the reward's touch area, so the hover arrives through the
  // input path and not by a direct call.
  auto rest = [&](LumoPlayerPropItem& prop) {
    glm::vec2 at = Over(Camera(), prop);
    Player().MoveTo(at.x, at.y);
  };

  // A gift's reward on the right: the view's item tip, framed on the reward's left.
  rest(*Item(View::BPanelPart, 21)->Props()[0]);
  // Element 302 is the view's tip for a type 2 reward. The test stops here if it is hidden, since
  // everything below looks inside it.
  ASSERT_TRUE(shown(302));
  auto tip = table->GetEngineElement<ui::HoverTipsWidget>(302)->RefData();
  EXPECT_TRUE(tip->GetEngineElementSceneObject(ui::HoverTipsWidget::LeftFrame)->ActiveSelf());
  EXPECT_FALSE(tip->GetEngineElementSceneObject(ui::HoverTipsWidget::RightFrame)->ActiveSelf());
  // The tip's item cell lies in its holder, drawn by the screen's camera above the tip's ink.
  StepFrames(2);
  Ref<engine::SceneObject> content = tip->GetEngineElementSceneObject(ui::HoverTipsWidget::Content);
  auto ink = content->GetComponent<ui::UIWidget>();
  Ref<engine::SceneObject> holder =
      content->GetComponent<core::IVTRefData>()->GetEngineElementSceneObject(
          ui::HoverTipsWidget::Holder);
  // Stops the test on any other count, because the next line takes child 0.
  ASSERT_EQ(holder->GetTransform().ChildCount(), 1);
  engine::SceneObject& cell = holder->GetTransform().GetChild(0).Object();
  EXPECT_TRUE(cell.ActiveInHierarchy());
  EXPECT_EQ(cell.Layer(), tip->Object().Layer());
  for (const Ref<ui::UIWidget>& part : cell.GetComponentsInChildren<ui::UIWidget>(true)) {
    // Every widget of the cell is compared, since a single part at or below the ink's depth could
    // be covered by it.
    EXPECT_GT(part->depth(), ink->depth()) << part->Object().Name();
  }
  // A point off the reward, so the tip has to go away again.
  Player().MoveTo(5, 5);
  EXPECT_FALSE(shown(302));

  // The share's reward describes itself: no tip, the entry's own words while the pointer stays.
  Ref<LumoPlayerPrivilegesItem> share = Item(View::BPanelPart, 11);
  // The share's reward hangs under the row's single mount, so it is searched for there, whereas
  // the week's was taken from Props().
  auto singles = share->RefData()
                     ->GetEngineElementSceneObject(LumoPlayerPrivilegesItem::SingleMount)
                     ->GetComponentsInChildren<LumoPlayerPropItem>(false);
  ASSERT_FALSE(singles.empty());
  rest(*singles[0]);
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*share->RefData(),
                                                       LumoPlayerPrivilegesItem::HoverMark, true));
  // All three tips of the view must stay hidden, including 302, which the earlier reward had
  // opened.
  for (int id : {301, 302, 303}) EXPECT_FALSE(shown(id)) << id;
  Player().MoveTo(5, 5);
  // The entry's own words last only as long as the pointer rests on the reward.
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*share->RefData(),
                                                        LumoPlayerPrivilegesItem::HoverMark, true));
}

}  // namespace
}  // namespace vt::welfare
