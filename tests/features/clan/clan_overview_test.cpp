/*
 * Tests three clan screens, the overview, its older form and the alliance panels, over the map
 * state that ClanFightCtrl holds. The fixture installs short texts of its own and enters the
 * controller; the tests then push messages or run a scripted scenario, and read labels, marks,
 * sent requests and queued dialogs. Map and alliance answers arrive as ClanFightMap and are kept
 * by the controller, so they can be pushed before a screen opens. Forces answers arrive as
 * ClanFightNew and are pushed here with the overview already open.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/events/second_updater.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/clan/forces_answers.h"
#include "features/clan/overview/clan_fight_alliance_view.h"
#include "features/clan/overview/clan_fight_clan_new_view.h"
#include "features/clan/overview/clan_fight_clan_view.h"
#include "features/clan/overview/overview_parts.h"
#include "features/clan/sponsor/sponsor_opener.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using clan_fight::ClanFightMapItem;
using core::VTRefDataBaseExtension;
using messages::ClanFightForces;
using messages::ClanFightPointResponse;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightMapResponse;
using messages::VTQ_ClanFightNewResponse;
using messages::VTQ_ClanFightRequest;
using View = ClanFightClanNewView;

Map<int32_t, protocol::String> Texts(std::initializer_list<std::pair<int32_t, const char*>> pairs) {
  auto map = Map<int32_t, protocol::String>::Make();
  for (const auto& [key, text] : pairs) map.Set(key, protocol::String(text));
  return map;
}
Map<int32_t, int32_t> Numbers(std::initializer_list<std::pair<int32_t, int32_t>> pairs) {
  auto map = Map<int32_t, int32_t>::Make();
  for (const auto& [key, value] : pairs) map.Set(key, value);
  return map;
}

// The clan-fight map as the controller keeps it, and the clans' screens over it.
class ClanScreensTest : public vt::testing::FeatureTest {
 protected:
  ClanScreensTest() {
    View::Describe(Scene().Registry());
    ClanFightAllianceView::Describe(Scene().Registry());
    ClanFightMapItem::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    InstallForcesAnswers();
    // Short templates make the expected strings easy to derive: counts of 2, 1 and 1 read "2/1/1",
    // and an own count of 1 reads "own 1".
    SetText(overview_parts::kCountsText, "{0}/{1}/{2}");
    SetText(overview_parts::kOwnCountText, "own {0}");
    SetText(overview_parts::kClaimText, "claim");
    SetText(overview_parts::kClaimedText, "claimed");
    SetText(View::kNotCabinetText, "not the head");
    SetStringDict(100022, Texts({{1, "Wei"}, {2, "Shu"}, {3, "Wu"}}));
    // The order of these entries also sets the order of the overview's clan nodes, with the
    // player's own clan skipped: for clan 2 the nodes are 1 and then 3.
    SetI32Dict(View::kFlagDict, Numbers({{1, 64011}, {2, 64012}, {3, 64013}}));
    // The two dictionaries hold the dialog texts, with {0} filled by a clan's name. This one is
    // keyed by action, so key 1 with clan 2 gives "propose Shu". The next is keyed by alliance
    // state, so state 1 with clan 3 gives "pending Wu".
    SetStringDict(22721, Texts({{1, "propose {0}"}, {2, "end {0}"}, {3, "withdraw {0}"}}));
    SetStringDict(22720, Texts({{0, "busy {0}"}, {1, "pending {0}"}, {2, "allied {0}"}}));
    SetStringDict(
        ClanFightAllianceView::kPanelTexts,
        Texts({{1, "Propose"}, {2, "End"}, {3, "Withdraw"}, {10, "Allied"}, {11, "Pending"}}));
    SetText(ClanFightAllianceView::kTimeLeftText, "left {0}");
    ClanFightCtrl::Instance()->OnEnter();
    // Opening the sponsorship scene just raises a counter here, which lets a test tell a second
    // opening from the first.
    Openable(clan::kSponsorScene, [this] { ++sponsorOpened; });
  }
  ~ClanScreensTest() override {
    UninstallForcesAnswers();
    vt::testing::PackedComponents::Uninstall();
  }

  // An unowned point is made with clan 0 and an empty colour. The clan field also links a point to
  // a forces: points 7 and 8 with clan 5 are later treated as held by forces 5.
  static Ptr<ClanFightPointResponse> Point(int32_t id, int32_t clan,
                                           const char* colour = "3b6ea5") {
    auto point = MakePtr<ClanFightPointResponse>();
    point->SetPoint_id(id);
    point->SetClan_id(clan);
    point->SetPointType(1);
    point->SetPointName("Point " + std::to_string(id));
    point->SetPointColor(colour);
    return point;
  }
  // Type 0 lays down the map and type 1 merges the given points into it, leaving the rest as they
  // were.
  void PushMap(std::vector<Ptr<ClanFightPointResponse>> points, int8_t type = 0) {
    auto message = MakePtr<VTQ_ClanFightMapResponse>();
    message->SetRespType(type);
    message->SetPointList(List<Ptr<ClanFightPointResponse>>(std::move(points)));
    Push(ResponseId::ClanFightMap, message);
  }
  // State 1 is a pending proposal and state 2 an alliance; clan 0 with state 0 clears the
  // relation. The seconds left matter to the alliance panels, which show them as a clock.
  void PushAlliance(int8_t clan, int8_t state, int32_t secondsLeft = 0) {
    auto message = MakePtr<VTQ_ClanFightMapResponse>();
    message->SetRespType(10);
    message->SetAlly_clan_id(clan);
    message->SetAlly_state(state);
    message->SetAlly_lossTime(secondsLeft);
    Push(ResponseId::ClanFightMap, message);
  }
  static Ptr<ClanFightForces> Forces(int32_t id, int8_t state) {
    auto forces = MakePtr<ClanFightForces>();
    forces->SetId(id);
    forces->SetState(state);
    forces->SetForcesName("Forces " + std::to_string(id));
    forces->SetFlag_icon_id(19081144);
    forces->SetPointColor("d8b530");
    forces->SetTroops_quantity(100 * id);
    return forces;
  }
  void PushForces(int8_t respType, std::vector<Ptr<ClanFightForces>> list) {
    auto message = MakePtr<VTQ_ClanFightNewResponse>();
    message->SetRespType(respType);
    message->SetClanFightForcesList(List<Ptr<ClanFightForces>>(std::move(list)));
    Push(ResponseId::ClanFightNew, message);
  }

  // The view is also kept in the fixture because ForcesNames reads its cells from there; call this
  // before ForcesNames, or the reference is still empty.
  Ref<View> OpenOverview() {
    overview =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    Step();
    return overview;
  }
  // Reads whichever screen is on top, so this and Node fit the screen under test only while
  // nothing has opened above it.
  core::IVTRefData& Table() { return *TopScreen()->RefData(); }
  core::IVTRefData& Node(int id) { return *Table().GetEngineElement<core::IVTRefData>(id); }
  // A missing text reads as an empty string, so a comparison with "" accepts both a blank label
  // and one that has no text.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  // Keeps the alliance requests out of all those sent: 10 proposes, 25 ends and 26 withdraws. The
  // list runs from the start of the test, so callers that want the newest must drop the earlier
  // ones. Clan ids are appended to `clans` in step with the types, and the vector is not cleared
  // first.
  std::vector<int> AllianceRequests(std::vector<int32_t>* clans = nullptr) {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
      if (r->ReqType() != 10 && r->ReqType() != 25 && r->ReqType() != 26) continue;
      types.push_back(r->ReqType());
      if (clans) clans->push_back(r->Clan_id());
    }
    return types;
  }
  // The last dialog queued: its component and text; `answer` confirms or cancels it.
  std::pair<int32_t, std::string> LastDialog(std::optional<bool> answer = std::nullopt) {
    const auto& items = resources::DialogMgr::Instance()->Items();
    // An empty queue gives component 0, which is how a test asserts that no dialog was raised.
    if (items.empty()) return {0, ""};
    const auto& item = items.back();
    std::string text;
    // The text sits in a different field for a warning than for a confirmation, so both payload
    // types are tried; data of another type leaves the text empty.
    if (auto warning = PtrCast<messages::WarningResponse>(item->data)) {
      text = warning->WarningContent().Str();
    } else if (auto confirm = PtrCast<messages::ConfirmmationResponse>(item->data)) {
      text = confirm->Content().Str();
    }
    // Without an answer the dialog is only looked at; true confirms and false cancels, through the
    // same callback.
    if (answer && item->callback) item->callback(*answer);
    return {item->componentId, text};
  }
  std::vector<std::string> ForcesNames() {
    std::vector<std::string> names;
    for (const Ref<ui::EmptyItem>& cell : overview->forcesItems) {
      // Inactive cells are passed over, so the result is what the list shows and not all the cells
      // it holds.
      if (cell && cell->Object().ActiveSelf())
        names.push_back(Text(*cell->RefData(), View::CellName));
    }
    return names;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> overview;
  int sponsorOpened = 0;
};

TEST_F(ClanScreensTest, OverviewNamesTheOtherClansAndRedrawsTheCountsOnEveryChange) {
  SetAttribute(PlayerAttribute::clan, 2);
  SetAttribute(PlayerAttribute::clanFightMyPointId, 3);
  // Clan 1 owns two points, clans 2 and 3 one each and point 5 belongs to nobody, hence "2/1/1".
  // The player is of clan 2, hence "own 1".
  PushMap({Point(1, 1), Point(2, 1), Point(3, 2), Point(4, 3), Point(5, 0, "")});
  ASSERT_TRUE(OpenOverview());
  EXPECT_EQ(Text(Table(), View::CountsLabel), "2/1/1");
  EXPECT_EQ(Text(Table(), View::OwnCountLabel), "own 1");
  // A player of Shu meets Wei first, then Wu, in the flags' order.
  EXPECT_EQ(overview->_clanMapping.Get(View::FirstClanNode), 1);
  EXPECT_EQ(overview->_clanMapping.Get(View::FirstClanNode + 1), 3);
  EXPECT_EQ(Text(Node(View::FirstClanNode), View::NodeName), "Wei");
  // The own point is marked; an unowned point's plate is clear.
  EXPECT_TRUE(Shown(Table(), View::MyPointMarker));
  EXPECT_EQ(Text(Table(), View::MyPointName), "Point 3");
  // A map cell's id is its point's id plus 100, so 105 is the cell of the unowned point 5.
  Ref<ClanFightMapItem> unowned = Table().GetEngineElement<ClanFightMapItem>(105);
  EXPECT_EQ(ui::VTRefDataExtension::GetAlpha(*unowned->RefData(), ClanFightMapItem::Body), 0.0f);
  // Every point is named under its plate, an unowned one too.
  for (int id : {101, 105}) {
    Ref<ClanFightMapItem> cell = Table().GetEngineElement<ClanFightMapItem>(id);
    EXPECT_TRUE(Shown(*cell->RefData(), ClanFightMapItem::NameLabel)) << id;
    EXPECT_EQ(Text(*cell->RefData(), ClanFightMapItem::NameLabel),
              "Point " + std::to_string(id - 100));
  }
  // Wu loses its only point: its count reads 0 rather than staying at 1.
  PushMap({Point(4, 1)}, 1);
  // The update moves one point of the five: Wei goes from 2 to 3 and Shu keeps its 1, which shows
  // that the points not sent still count.
  EXPECT_EQ(Text(Table(), View::CountsLabel), "3/1/0");
}

// The scripted server's overview sends the points whole, as the map holds them: a merge of a
// point replaces its leaders, garrisons and timers, so a sparse copy would empty the map.
TEST_F(ClanScreensTest, TheScriptedOverviewKeepsTheMapsLeadersAndGarrisons) {
  runResponseCases = true;
  UseScenario("clan_fight_clan_new_view.json");
  // The fixture has entered the controller once already, before the scenario was chosen. Entering
  // again and delivering the answers is what fills the map for the checks below.
  ClanFightCtrl::Instance()->OnEnter();
  AnswerSent();
  Step();
  // Looks at fields a sparse merge would wipe: the point may still exist afterwards, but without
  // its leader or with a garrison of 0.
  auto held = [](int32_t id) {
    Ptr<ClanFightPointResponse> point = ClanFightCtrl::Instance()->GetPoint(id);
    return point && point->DefendLeader() && point->Garrison_players() > 0;
  };
  // Checked before the overview opens, so that a failure further down can be laid to the
  // overview's answers and not to an empty map.
  ASSERT_TRUE(held(1));
  ASSERT_TRUE(held(5));
  // The map's clan button opens the overview and asks for the forces and the points.
  ASSERT_TRUE(OpenOverview());
  net::RequestFactory::SendVTQ_ClanFightNewRequest(0, 0, 0, 0, false);
  AnswerSent();
  Step();
  EXPECT_TRUE(held(1));
  EXPECT_TRUE(held(5));
  // The forces' camps and names on the miniature lie clear of its points.
  engine::Transform& space = overview->Object().GetTransform();
  // Bounds are taken relative to the overview's own transform, so marks and point cells under
  // different parents can be compared in one space.
  auto box = [&space](engine::Transform& part) {
    return ui::PralMath::CalculateRelativeWidgetBounds(&space, &part, false, true);
  };
  // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 10
  // and another starting at 10 are clear of each other.
  auto overlap = [](const ui::Bounds& a, const ui::Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y &&
           b.min().y < a.max().y;
  };
  std::vector<Ref<core::IVTRefData>> marks;
  for (const auto* items : {&overview->tileItems, &overview->nameItems})
    for (const auto& [id, mark] : *items) marks.push_back(mark);
  // Without any marks the loop below would pass having compared nothing.
  ASSERT_FALSE(marks.empty());
  for (const Ref<core::IVTRefData>& mark : marks) {
    for (int point = 101; point <= 110; ++point) {
      engine::Transform* cell = Table().GetEngineElementTransform(point);
      ASSERT_TRUE(cell);
      EXPECT_FALSE(overlap(box(mark->Object().GetTransform()), box(*cell)))
          << mark->Object().Name() << " over point " << point - 100;
    }
  }
}

TEST_F(ClanScreensTest, OverviewAllianceActionsFollowTheCabinetAndTheRelation) {
  SetAttribute(PlayerAttribute::clan, 1);
  PushMap({Point(1, 1), Point(2, 2), Point(3, 3)});
  // Cabinet 2 is not the head, so the press gives a hint and queues no dialog; with cabinet 1 the
  // same key goes through.
  SetAttribute(PlayerAttribute::cabinet, 2);
  ASSERT_TRUE(OpenOverview());
  overview->_OnFunction(View::FirstNodeKey);
  EXPECT_EQ(hints, (std::vector<std::string>{"not the head"}));
  EXPECT_EQ(LastDialog().first, 0);

  SetAttribute(PlayerAttribute::cabinet, 1);
  // The fixture has no dialog host: the dialogs are queued, and the host's load fails.
  vt::testing::ExpectLoggedError noHost("50002");
  // For each case the relation is pushed, the key pressed and the dialog confirmed; `sent` lists
  // the request types that this adds.
  struct Case {
    int8_t ally, state;
    int key;
    int32_t dialog;
    std::string text;
    std::vector<int> sent;
  };
  // Shu is node 500, Wu node 501.
  for (const Case& c : {Case{0, 0, View::FirstNodeKey, 50002001, "propose Shu", {10}},
                        Case{3, 1, View::FirstNodeKey, 50002002, "pending Wu", {}},
                        Case{2, 2, View::FirstNodeKey, 50002001, "end Shu", {25}},
                        Case{3, 1, View::SecondNodeKey, 50002001, "withdraw Wu", {26}}}) {
    // The second case presses Shu's node while a proposal to Wu is pending, so the dialog names Wu
    // and confirming it sends nothing. The fourth presses Wu's own node in the same state and
    // withdraws.
    PushAlliance(c.ally, c.state);
    const size_t before = AllianceRequests().size();
    overview->_OnFunction(c.key);
    EXPECT_EQ(LastDialog(true), std::make_pair(c.dialog, c.text)) << c.text;
    std::vector<int> sent = AllianceRequests();
    // Drops the requests of the earlier cases, leaving those this press has caused.
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
    EXPECT_EQ(sent, c.sent) << c.text;
  }
  std::vector<int32_t> clans;
  AllianceRequests(&clans);
  // Propose and end went to Shu, withdraw to Wu; the pending case adds no entry.
  EXPECT_EQ(clans, (std::vector<int32_t>{2, 2, 3}));
  // The node of the clan in a relation shows it; the relabelling comes with the push.
  EXPECT_EQ(Text(Node(View::FirstClanNode + 1), View::NodeRelation), "");
  // The last relation pushed is Wu's pending proposal. Confirming the withdrawal sent a request
  // but no answer followed, so the node still shows that relation.
  EXPECT_TRUE(Shown(Node(View::FirstClanNode + 1), View::NodeRelationPart));
  EXPECT_FALSE(Shown(Node(View::FirstClanNode + 1), View::NodeProposal));
}

TEST_F(ClanScreensTest, ForcesAreListedMarkedAndMergedAsTheyChange) {
  SetAttribute(PlayerAttribute::clan, 1);
  PushMap({Point(1, 1), Point(7, 5), Point(8, 5)});
  ASSERT_TRUE(OpenOverview());
  // The choice is set before any forces are known and takes effect when the first list brings
  // forces 4.
  overview->SetSelectForceId(4);
  PushForces(View::ForcesListAnswer, {Forces(4, View::Camped), Forces(5, View::Holding)});
  EXPECT_EQ(ForcesNames(), (std::vector<std::string>{"Forces 4", "Forces 5"}));
  // The opener's choice opens the sponsorship once, not again on the next list.
  EXPECT_EQ(sponsorOpened, 1);
  PushForces(View::ForcesListAnswer, {Forces(4, View::Camped), Forces(5, View::Holding)});
  EXPECT_EQ(sponsorOpened, 1);
  EXPECT_TRUE(overview->tileItems.ContainsKey(4));
  EXPECT_TRUE(overview->nameItems.ContainsKey(5));
  Ref<ClanFightMapItem> held = Table().GetEngineElement<ClanFightMapItem>(107);
  EXPECT_TRUE(held->CanResponse);
  // The name stands amid the forces' points; a cell drawn without its plate places none.
  Ref<ClanFightMapItem> plain = Table().GetEngineElement<ClanFightMapItem>(108);
  ASSERT_TRUE(plain);
  auto nameAt = [&] { return overview->nameItems.Get(5)->Object().GetTransform().LocalPosition(); };
  // Forces 5 holds points 7 and 8, so its name belongs halfway between cells 107 and 108.
  EXPECT_EQ(nameAt(),
            (held->GetTransform().LocalPosition() + plain->GetTransform().LocalPosition()) * 0.5);
  // With its body widget gone, cell 108 no longer counts towards the middle, and the next list
  // moves the name onto cell 107 alone. The widget is destroyed at once so that the push right
  // after already finds it missing.
  Scene().DestroyImmediate(Ref<engine::Component>(
      plain->RefData()->GetEngineElement<ui::UIWidget>(ClanFightMapItem::Body)));
  PushForces(View::ForcesListAnswer, {Forces(4, View::Camped), Forces(5, View::Holding)});
  EXPECT_EQ(nameAt(), held->GetTransform().LocalPosition());

  // The camp moves onto points: the marker goes, a name takes its place.
  auto update = MakePtr<ClanFightForces>();
  // The update carries an id and a state but no name. The list still reads "Forces 4" afterwards,
  // so fields left unset do not overwrite the ones held, and the unknown forces 9 is not added.
  update->SetId(4);
  update->SetState(View::Holding);
  auto unknown = Forces(9, View::Holding);
  PushForces(View::ForcesUpdateAnswer, {update, unknown});
  EXPECT_FALSE(overview->tileItems.ContainsKey(4));
  EXPECT_FALSE(overview->nameItems.ContainsKey(4));  // it holds no point yet
  EXPECT_EQ(ForcesNames(), (std::vector<std::string>{"Forces 4", "Forces 5"}));

  // Gone: the cell, its overlays and its binding leave.
  auto gone = MakePtr<ClanFightForces>();
  gone->SetId(5);
  gone->SetState(View::Gone);
  PushForces(View::ForcesUpdateAnswer, {gone});
  Step();
  EXPECT_EQ(ForcesNames(), (std::vector<std::string>{"Forces 4"}));
  EXPECT_FALSE(overview->nameItems.ContainsKey(5));
  // The one binding left is that of forces 4.
  EXPECT_EQ(overview->bindData.size(), 1u);

  // A map cell of a forces leads to it; pressing a forces cell opens its sponsorship.
  overview->MapTileItemClick(Table().GetEngineElement<ClanFightMapItem>(107));
  // Cell 107 still carries clan 5, but with that forces removed the click has nothing to open and
  // the counter stays at 1.
  EXPECT_EQ(sponsorOpened, 1);  // forces 5 is gone
  TapObject(overview->forcesItems.front()->Object());
  EXPECT_EQ(sponsorOpened, 2);
}

TEST_F(ClanScreensTest, ForcesAnswersReachOnlyTheScreensOfTheirKind) {
  SetAttribute(PlayerAttribute::clan, 1);
  ASSERT_TRUE(OpenOverview());
  // Major events and sponsorship answers carry forces too; the overview does not take them.
  for (int kind : {1, 4, 8, 9}) PushForces(static_cast<int8_t>(kind), {Forces(4, View::Dormant)});
  // The cell list itself must be empty, which is stricter than having no visible names. The list
  // answer that follows carries the same forces and does show it, so the answer's kind is what
  // made the difference.
  EXPECT_TRUE(overview->forcesItems.empty());
  PushForces(View::ForcesListAnswer, {Forces(4, View::Dormant)});
  EXPECT_EQ(ForcesNames(), (std::vector<std::string>{"Forces 4"}));
}

TEST_F(ClanScreensTest, TheOlderOverviewCountsMarksAndFollowsTheAwardState) {
  ClanFightClanView::Describe(Scene().Registry());
  SetAttribute(PlayerAttribute::clan, 3);
  SetAttribute(PlayerAttribute::clanFightMyPointId, 4);
  // Clans 1 and 3 own a point each and clan 2 none, so the counts read "1/0/1".
  PushMap({Point(1, 1), Point(4, 3), Point(5, 0, "")});
  auto view = RefCast<ClanFightClanView>(OpenTemplate(
      ClanFightClanView::kSceneId, vt::testing::PackedTemplate(ClanFightClanView::kSceneId)));
  Step();
  ASSERT_TRUE(view);
  EXPECT_EQ(Text(Table(), ClanFightClanView::CountsLabel), "1/0/1");
  EXPECT_EQ(Text(Table(), ClanFightClanView::OwnCountLabel), "own 1");
  EXPECT_EQ(Text(Table(), ClanFightClanView::MyPointName), "Point 4");
  auto button = Table().GetEngineElement<ui::VTUIEventTrigger>(ClanFightClanView::AwardButton);
  // Looks the label up under the button on each call, so the same lambda serves before and after
  // the award push.
  const auto words = [&] { return button->Object().GetComponentInChildren<ui::UILabel>()->text(); };
  EXPECT_EQ(button->State(), ui::VTUITriggerState::Normal);
  EXPECT_EQ(words(), "claim");
  auto award = MakePtr<VTQ_ClanFightMapResponse>();
  // Type 24 carries the award state, and state 1 means claimed: the button stays visible but is
  // disabled.
  award->SetRespType(24);
  award->SetAward_state(1);
  Push(ResponseId::ClanFightMap, award);
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(words(), "claimed") << "a claimed reward says so, not only greys its button";
  Ref<ClanFightMapItem> cell = Table().GetEngineElement<ClanFightMapItem>(104);
  EXPECT_TRUE(Shown(*cell->RefData(), ClanFightClanView::CellName));
  EXPECT_EQ(Text(*cell->RefData(), ClanFightClanView::CellName), "Point 4");
  PushMap({Point(4, 1)}, 1);
  // Point 4 was the player's only one; moving it to clan 1 gives 2 there and leaves clan 3 at 0.
  EXPECT_EQ(Text(Table(), ClanFightClanView::CountsLabel), "2/0/0");
}

TEST_F(ClanScreensTest, AlliancePanelsShowEachRelationAndCountTheTimeDown) {
  using Alliance = ClanFightAllianceView;
  SetAttribute(PlayerAttribute::clan, 1);
  // Pushed before the view exists, so the panel has to take the relation from the controller when
  // it opens. 3661 seconds are 3600 + 60 + 1, shown as 01:01:01.
  PushAlliance(2, 2, 3661);
  auto view = RefCast<Alliance>(
      OpenTemplate(Alliance::kSceneId, vt::testing::PackedTemplate(Alliance::kSceneId)));
  Step();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->otherClanIds, (std::array<int32_t, 2>{2, 3}));
  // Label ids are offset by 100 for the first panel and by 200 for the second, here Shu and Wu for
  // a player of clan 1.
  EXPECT_EQ(Text(Table(), 100 + Alliance::NameLabel), "Shu");
  EXPECT_EQ(Text(Table(), 100 + Alliance::RelationLabel), "Allied");
  EXPECT_EQ(Text(Table(), 100 + Alliance::TimeLeftLabel), "left 01:01:01");
  EXPECT_FALSE(Shown(Table(), 200 + Alliance::RelationLabel));
  EXPECT_EQ(Text(Table(), 200 + Alliance::TimeLeftLabel), "");
  // The controller lowers the time each second; the panel follows while open.
  ClanFightCtrl::Instance()->AllylossTime = 3600;
  // The clock reads 01:00:00 and not 00:59:59 after the tick, so the panel shows the controller's
  // value without taking off a second itself.
  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  EXPECT_EQ(Text(Table(), 100 + Alliance::TimeLeftLabel), "left 01:00:00");

  view->_OnFunction(Alliance::SecondPanelKey);
  // While allied with Shu, pressing Wu's panel brings a notice about Shu, and confirming it sends
  // no request.
  EXPECT_EQ(LastDialog(true), std::make_pair(50002002, std::string("allied Shu")));
  view->_OnFunction(Alliance::FirstPanelKey);
  EXPECT_EQ(LastDialog(true), std::make_pair(50002001, std::string("end Shu")));
  PushAlliance(0, 0);
  view->_OnFunction(Alliance::SecondPanelKey);
  // The proposal is cancelled here, which is why the requests below hold a single 25, for ending
  // with Shu, and no 10.
  EXPECT_EQ(LastDialog(false), std::make_pair(50002001, std::string("propose Wu")));
  std::vector<int32_t> clans;
  EXPECT_EQ(AllianceRequests(&clans), (std::vector<int>{25}));
  EXPECT_EQ(clans, (std::vector<int32_t>{2}));
  // A player without a clan has no panels to act on.
  SetAttribute(PlayerAttribute::clan, 0);
  // Called directly, because no message follows the change of clan to redraw the panels.
  view->Refresh();
  EXPECT_FALSE(Shown(Table(), Alliance::FirstPanel));
  EXPECT_FALSE(Shown(Table(), Alliance::SecondPanel));
}

}  // namespace
}  // namespace vt::clan
