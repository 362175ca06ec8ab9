#include <gtest/gtest.h>

#include "ui/framework/buttons/vt_ui_event_trigger.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config/game_cache.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_object.h"
#include "features/world_map/satrap/attack_dungeon_item.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/invade_side_views.h"
#include "features/world_map/satrap/invade_target.h"
#include "features/world_map/satrap/invade_view.h"
#include "features/world_map/satrap/occupy_troops_view.h"
#include "features/world_map/satrap/satrap_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "features/world_map/world_map_install.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapResponse;
using View = InvadeView;

Ptr<WorldMapResponse> City(int32_t id, int8_t state, int32_t occupier = 0) {
  auto owner = MakePtr<messages::WorldMapOwner>();
  owner->SetUser_id(2002);
  owner->SetUserName("[b]Liu Bei[/b]");
  auto city = MakePtr<WorldMapResponse>();
  city->SetDungeon_id(id);
  city->SetDungeon_name("City " + std::to_string(id));
  city->SetState(state);
  city->SetOccupy_user_id(occupier);
  city->SetBanner_icon(680310);
  city->SetWorldMapOwner(owner);
  return city;
}

Ptr<VTQ_WorldMapResponse> Reply(int8_t respType, std::vector<Ptr<WorldMapResponse>> cities) {
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(respType);
  reply->SetIdleTroopsNum(2);
  if (!cities.empty())
    reply->SetWorldMapResponseList(List<Ptr<WorldMapResponse>>(std::move(cities)));
  return reply;
}

// The invasion map from its packed template with the client's six city slots, its replies
// pushed as the server sends them.
class InvadeViewTest : public vt::testing::FeatureTest {
 protected:
  InvadeViewTest() {
    InstallResponseCases();
    View::Describe(Scene().Registry());
    SatrapExpulsionOrInvadeResultPanel::Describe(Scene().Registry());
    VTConquerView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    app::VTUserInfo::GameUserId = 1001;
    SetI32(View::kCitySlots, 6);
    auto names = Map<int32_t, protocol::String>::Make();
    for (int32_t k = 1; k <= 5; ++k) names.Set(k, protocol::String("City " + std::to_string(k)));
    SetStringDict(View::kCityNames, names);
    SetText(View::kIdleText, "Idle troops: {0}");
    SetText(View::kOwnerText, "{0}");
    SetText(InvadeOverView::kWaitText, "The next invasion opens in {0}");
    Openable(InvadeOverView::kSceneId, [this] {
      waiting = RefCast<InvadeOverView>(OpenTemplate(
          InvadeOverView::kSceneId, vt::testing::PackedTemplate(InvadeOverView::kSceneId),
          Row(InvadeOverView::kSceneId, {})));
    });
    Openable(InvadeRecordView::kSceneId, [this] {
      records = RefCast<InvadeRecordView>(OpenTemplate(
          InvadeRecordView::kSceneId, vt::testing::PackedTemplate(InvadeRecordView::kSceneId),
          Row(InvadeRecordView::kSceneId, {ResponseId::WorldMap})));
    });
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::WorldMap})));
    StepFrames(2);
  }
  ~InvadeViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
    SatrapCtrl::Instance()->OnSingletonReset();
    app::GameCache::WorldMapResponse = nullptr;
    for (const char* tick :
         {InvadeTarget::kTargetTick, InvadeTarget::kPeriodTick, InvadeTarget::kWaitTick})
      app::SecondUpdater::Instance()->RemoveGlobalTick(tick);
    View::idleTroopsNum = 0;
  }
  int WaitsOpened() {
    const std::vector<int>& loads = openableScreens->loads;
    return static_cast<int>(std::count(loads.begin(), loads.end(), InvadeOverView::kSceneId));
  }
  // Whole seconds of the screen's own countdowns.
  void Seconds(int n) { StepFrames(60 * n + 1); }
  // The map closed and opened again, as the player does; gives the period asks sent before.
  size_t Reopen() {
    view->OnBack();
    Step();
    const size_t asked = Sent(View::PeriodOp).size();
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::WorldMap})));
    StepFrames(2);
    return asked;
  }
  void Send(const Ptr<VTQ_WorldMapResponse>& reply) {
    Push(ResponseId::WorldMap, reply);
    StepFrames(2);
  }
  bool Shown(int id) { return VTRefDataBaseExtension::GetVisible(*view->RefData(), id, true); }
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view->RefData(), id);
    return text ? *text : std::string();
  }
  Ref<AttackDungeonItem> Detail() {
    return view->RefData()->GetEngineElement<AttackDungeonItem>(View::Detail);
  }
  std::string DetailText(int id) {
    Ref<AttackDungeonItem> detail = Detail();
    const std::string* text =
        detail ? ui::VTRefDataExtension::GetText(*detail->RefData(), id) : nullptr;
    return text ? *text : std::string();
  }
  bool DetailShown(int id) {
    return VTRefDataBaseExtension::GetVisible(*Detail()->RefData(), id, true);
  }
  std::vector<Ptr<VTQ_WorldMapRequest>> Sent(int8_t op) {
    std::vector<Ptr<VTQ_WorldMapRequest>> found;
    for (const auto& r : Requests<VTQ_WorldMapRequest>(RequestId::WorldMap))
      if (r->ReqType() == op) found.push_back(r);
    return found;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  Ref<InvadeOverView> waiting;
  Ref<InvadeRecordView> records;
  vt::testing::AllowLoggedErrors portraits;
};

Ptr<messages::VTQ_ResourceResponse> Yield(const std::string& name, const std::string& expand) {
  auto yield = MakePtr<messages::VTQ_ResourceResponse>();
  yield->SetResource(name);
  yield->SetNum(10);
  yield->SetExpandStr(expand);
  return yield;
}

Ptr<messages::VTQ_GeneralResponse> Defender(int32_t id, const std::string& name) {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName(name);
  general->SetIcon(id);
  return general;
}

// The city detail: what the city yields (a yield not given now greyed), its holder, the troop's
// power and the holder's generals as its defenders; an occupied city shows its occupier.
TEST_F(InvadeViewTest, TheCitysDetailShowsItsYieldsHolderAndDefenders) {
  SetI32(ui::components::kLargeHalfPortraitFrom, 900);
  SetText(AttackDungeonItem::kLevelText, "Lv.{0}");
  Ptr<WorldMapResponse> city = City(3, 1);
  city->SetLevel(5);
  city->SetOutputResourceList(
      List<Ptr<messages::VTQ_ResourceResponse>>{Yield("Coins", "1:1"), Yield("Silk", "2:0")});
  city->SetSpecialOutputResourceList(
      List<Ptr<messages::VTQ_ResourceResponse>>{Yield("Jade Seal", "10:1")});
  city->WorldMapOwner()->SetServerName("S12 Red Cliffs");
  city->WorldMapOwner()->SetLevel(41);
  city->WorldMapOwner()->SetIcon(190001);
  auto generals = Map<int32_t, Ptr<messages::VTQ_GeneralResponse>>::Make();
  generals.Set(0, Defender(190006, "Zhao Yun"));
  generals.Set(1, Defender(190007, "Huang Zhong"));
  city->WorldMapOwner()->SetGeneral_list(generals);
  auto troops = MakePtr<messages::WorldMapTroops>();
  troops->SetFighting(42000);
  city->SetWorldMapTroops(troops);
  Send(Reply(View::OneCityOp, {city}));

  ASSERT_TRUE(Detail());
  EXPECT_TRUE(Shown(View::Detail));
  EXPECT_TRUE(Shown(View::DetailKeys)) << "attack and back stand with the detail";
  EXPECT_EQ(DetailText(AttackDungeonItem::CityName), "City 3");
  EXPECT_EQ(DetailText(AttackDungeonItem::CityLevel), "Lv.5");
  EXPECT_EQ(DetailText(AttackDungeonItem::OwnerName), "[b]Liu Bei[/b]") << "typed, not markup";
  EXPECT_EQ(DetailText(AttackDungeonItem::OwnerServer), "S12 Red Cliffs");
  EXPECT_EQ(DetailText(AttackDungeonItem::OwnerLevel), "Lv.41");
  EXPECT_EQ(DetailText(AttackDungeonItem::PowerLabel), "42000");
  EXPECT_FALSE(DetailShown(AttackDungeonItem::LowPortrait));
  EXPECT_TRUE(DetailShown(AttackDungeonItem::HighPortrait)) << "190001 is past the split of 900";

  auto cells = Detail()
                   ->RefData()
                   ->GetEngineElementSceneObject(AttackDungeonItem::OutputGrid)
                   ->GetComponentsInChildren<ui::ItemCellView>(false);
  ASSERT_EQ(cells.size(), 2u);
  auto special = Detail()
                     ->RefData()
                     ->GetEngineElementSceneObject(AttackDungeonItem::SpecialOutputGrid)
                     ->GetComponentsInChildren<ui::ItemCellView>(false);
  EXPECT_EQ(special.size(), 1u);
  ASSERT_EQ(Detail()->Defenders().size(), 2u);
  for (const auto& card : Detail()->Defenders()) EXPECT_TRUE(card->Object().ActiveInHierarchy());
  EXPECT_FALSE(DetailShown(AttackDungeonItem::NoDefenders));

  // Held by another: the occupier is shown; without a troop no defenders of the city before.
  Ptr<WorldMapResponse> held = City(2, View::kOccupied, 3003);
  auto occupier = MakePtr<messages::WorldMapOwner>();
  occupier->SetUser_id(3003);
  occupier->SetUserName("Sun Quan");
  occupier->SetIcon(12);
  held->SetOccupyWorldMapOwner(occupier);
  Send(Reply(View::OneCityOp, {held}));
  EXPECT_EQ(DetailText(AttackDungeonItem::OwnerName), "Sun Quan");
  EXPECT_TRUE(DetailShown(AttackDungeonItem::LowPortrait));
  EXPECT_FALSE(DetailShown(AttackDungeonItem::HighPortrait));
  EXPECT_EQ(DetailText(AttackDungeonItem::PowerLabel), "0");
  for (const auto& card : Detail()->Defenders()) EXPECT_FALSE(card->Object().ActiveInHierarchy());
  EXPECT_TRUE(DetailShown(AttackDungeonItem::NoDefenders)) << "the empty side says so";
}

// The road of an invasion: the target's cities, a tap that asks for one city, its detail, a won
// battle's result panel, and the occupy reply that puts the banner on the city.
TEST_F(InvadeViewTest, ATargetsCityIsLookedAtWonAndOccupied) {
  ASSERT_TRUE(view);
  EXPECT_EQ(Sent(View::PeriodOp).size(), 1u);
  auto period = Reply(View::PeriodOp, {City(3, 1), City(1, 0), City(2, 3, 3003), City(9, 1)});
  period->SetOccupyTime(5400);
  Send(period);
  EXPECT_TRUE(Shown(View::OwnerPanel));
  // The owner's name is his own typing, shown as it stands.
  EXPECT_EQ(Text(View::OwnerLabel), "[b]Liu Bei[/b]");
  EXPECT_EQ(Text(View::PeriodLabel), "01:30:00");
  Ref<VTConquerItem> hidden = view->CityItem(1);
  Ref<VTConquerItem> free = view->CityItem(3);
  Ref<VTConquerItem> held = view->CityItem(2);
  ASSERT_TRUE(hidden && free && held);
  // A slot without a city name stays off the map.
  EXPECT_FALSE(view->CityItem(6)->Object().ActiveSelf());
  EXPECT_EQ(free->intrusionState, 1);
  EXPECT_EQ(free->userId, 2002);
  ASSERT_TRUE(held->flagObj);
  EXPECT_TRUE(held->flagObj->ActiveSelf());
  // The target's cities are ringed; another player's occupation is not flagged as the player's.
  auto mark = [](const Ref<VTConquerItem>& item, int id) {
    return VTRefDataBaseExtension::GetVisible(*item->RefData(), id, true);
  };
  EXPECT_TRUE(mark(free, View::TargetMark));
  EXPECT_TRUE(mark(held, View::TargetMark));
  EXPECT_FALSE(mark(held, View::OwnOccupationMark));
  auto glowing = [](const Ref<VTConquerItem>& item) {
    Ref<engine::SceneObject> town =
        item->RefData()->GetEngineElementSceneObject(VTConquerItem::CityPicture);
    Ref<ui::TweenAlpha> alpha = town->GetComponent<ui::TweenAlpha>();
    return alpha && alpha->Enabled();
  };

  // A city in state 0 ignores the tap; a free one asks for its record.
  view->OnFunction(*hidden);
  EXPECT_EQ(Sent(View::OneCityOp).size(), 0u);
  view->OnFunction(*free);
  EXPECT_TRUE(glowing(free));
  ASSERT_EQ(Sent(View::OneCityOp).size(), 1u);
  EXPECT_EQ(Sent(View::OneCityOp)[0]->Dungeon_id(), 3);
  EXPECT_EQ(Sent(View::OneCityOp)[0]->User_id(), 2002);
  Send(Reply(View::OneCityOp, {City(3, 1)}));
  // The detail stands in the map's place, so no city shows through it.
  EXPECT_TRUE(Shown(View::Detail));
  EXPECT_FALSE(Shown(View::Overview));
  EXPECT_EQ(DetailText(AttackDungeonItem::CityName), "City 3");

  auto won = Reply(View::InvadeOp, {});
  won->SetState(1);
  Send(won);
  EXPECT_FALSE(Shown(View::Detail));
  EXPECT_TRUE(Shown(View::Overview));
  ASSERT_TRUE(view->satrapExpulsionOrInvadeResultPanel);
  EXPECT_EQ(view->satrapExpulsionOrInvadeResultPanel->DungeonId, 3);
  EXPECT_EQ(view->satrapExpulsionOrInvadeResultPanel->AttackedId, 2002);

  auto occupied = Reply(View::OccupyOp, {City(3, 3, 1001)});
  occupied->SetIdleTroopsNum(1);
  Send(occupied);
  ASSERT_TRUE(free->flagObj);
  EXPECT_TRUE(free->flagObj->ActiveSelf());
  EXPECT_EQ(free->intrusionState, 3);
  EXPECT_EQ(Text(View::IdleLabel), "Idle troops: 1");
  EXPECT_TRUE(mark(free, View::OwnOccupationMark));
  // His own city still shows its record; its attack key is greyed.
  view->OnFunction(*free);
  EXPECT_EQ(Sent(View::OneCityOp).size(), 2u);
  // Another city chosen: the glow moves to it.
  view->OnFunction(*held);
  EXPECT_TRUE(glowing(held));
  EXPECT_FALSE(glowing(free));
}

TEST_F(InvadeViewTest, OutsideAPeriodThePeriodCountdownIsHidden) {
  auto waiting = Reply(View::PeriodOp, {});
  waiting->SetNextOpenTime(3);
  Send(waiting);
  EXPECT_FALSE(Shown(View::OwnerPanel));
  EXPECT_FALSE(Shown(View::PeriodLabel));
}

// The target stays kept for its configured time: an occupation reply moves the kept city too,
// and the map opened again within the time draws the target without asking. Once the time has
// run out the next opening asks again.
TEST_F(InvadeViewTest, AReopenedMapShowsTheKeptTargetUntilItsTimeRunsOut) {
  SetI32(InvadeTarget::kTargetSeconds, 2);
  auto period = Reply(View::PeriodOp, {City(1, 1), City(3, 1)});
  period->SetOccupyTime(600);
  Send(period);
  Send(Reply(View::OneCityOp, {City(3, 1)}));
  auto invaded = Reply(View::InvadeOp, {});
  invaded->SetTimes(3);
  invaded->SetAlltimes(5);
  Send(invaded);
  auto occupied = Reply(View::OccupyOp, {City(3, View::kOccupied, 1001)});
  occupied->SetIdleTroopsNum(1);
  Send(occupied);
  ASSERT_EQ(app::GameCache::WorldMapResponse, period);
  EXPECT_EQ(period->IdleTroopsNum(), 1);
  EXPECT_EQ(period->Times(), 3);
  EXPECT_EQ(period->WorldMapResponseList()[1]->State(), View::kOccupied);
  EXPECT_EQ(period->WorldMapResponseList()[1]->Occupy_user_id(), 1001);

  const size_t asked = Sent(View::PeriodOp).size();
  auto again =
      RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                 Row(View::kSceneId, {ResponseId::WorldMap})));
  StepFrames(2);
  EXPECT_EQ(Sent(View::PeriodOp).size(), asked);
  ASSERT_TRUE(again->CityItem(3));
  EXPECT_EQ(again->CityItem(3)->intrusionState, View::kOccupied);

  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  EXPECT_FALSE(InvadeTarget::Held());
  OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
               Row(View::kSceneId, {ResponseId::WorldMap}));
  StepFrames(2);
  EXPECT_EQ(Sent(View::PeriodOp).size(), asked + 1);
}

// A new target replaces the kept one as a running period's reply, while the open map still
// reads it as a new target.
TEST_F(InvadeViewTest, ANewTargetIsKeptAsARunningPeriod) {
  SetI32(InvadeTarget::kTargetSeconds, 30);
  Send(Reply(View::PeriodOp, {City(1, 1)}));
  auto next = Reply(View::NextTargetOp, {City(2, 1)});
  Send(next);
  EXPECT_EQ(next->RespType(), View::NextTargetOp);
  ASSERT_TRUE(InvadeTarget::Held());
  EXPECT_EQ(InvadeTarget::Held()->RespType(), View::PeriodOp);
  EXPECT_EQ(InvadeTarget::Held()->WorldMapResponseList()[0]->Dungeon_id(), 2);
}

// A period's answer that comes while a target is kept (the period asked again, say) leaves the
// kept target shown, as the record, where its new target would have the reopened map disagree.
TEST_F(InvadeViewTest, APeriodsAnswerLeavesTheKeptTargetShown) {
  SetI32(InvadeTarget::kTargetSeconds, 600);
  auto first = Reply(View::PeriodOp, {City(1, 1)});
  first->SetSlogan("Kept slogan");
  first->SetOccupyTime(900);
  Send(first);
  auto second = Reply(View::PeriodOp, {City(2, 1)});
  second->SetSlogan("New slogan");
  second->SetOccupyTime(800);
  Send(second);
  EXPECT_EQ(view->VTThriftData(), first);
  EXPECT_EQ(InvadeTarget::Held(), first);
  auto ringed = [this](int city) {
    return VTRefDataBaseExtension::GetVisible(*view->CityItem(city)->RefData(), View::TargetMark,
                                              true);
  };
  EXPECT_TRUE(ringed(1));
  EXPECT_FALSE(ringed(2));
  EXPECT_EQ(view->inputValue, "Kept slogan");
}

// The answer outside a period is kept in the target's place: once a period has ended, the map
// opened again asks anew rather than show the finished period's target as running.
TEST_F(InvadeViewTest, AFinishedPeriodsTargetIsNotShownAgain) {
  SetI32(InvadeTarget::kTargetSeconds, 600);
  auto period = Reply(View::PeriodOp, {City(1, 1)});
  period->SetOccupyTime(900);
  Send(period);
  auto over = Reply(View::PeriodOp, {});
  over->SetNextOpenTime(3600);
  Send(over);
  EXPECT_EQ(app::GameCache::WorldMapResponse, over);
  EXPECT_FALSE(InvadeTarget::Held());

  const size_t asked = Reopen();
  EXPECT_EQ(Sent(View::PeriodOp).size(), asked + 1);
  EXPECT_FALSE(view->VTThriftData());
  EXPECT_FALSE(view->TickRunning("TickTimePlay"));
}

// Another target: the land fades out at the key, and the new target's cities land only after the
// jump's pause, fading back in; with the toggle set the jump plays no animation.
TEST_F(InvadeViewTest, AnotherTargetLandsAfterTheJumpsPause) {
  SetI32(InvadeTarget::kTargetSeconds, 30);
  auto period = Reply(View::PeriodOp, {City(1, 1)});
  period->SetOccupyTime(600);
  Send(period);
  core::IVTRefData& t = *view->RefData();
  view->OnButtonClickFunction(View::JumpKey);
  EXPECT_EQ(Sent(View::NextTargetOp).size(), 1u);
  EXPECT_TRUE(ui::VTRefDataExtension::IsPlayingAnimation(t, View::JumpOutAnimation));
  ui::VTRefDataExtension::SetButtonState(t, View::AttackButton,
                                         ui::VTUITriggerState::ShowButDisable);
  Send(Reply(View::NextTargetOp, {City(2, 1)}));
  auto attack = [&] {
    return t.GetEngineElement<ui::VTUIEventTrigger>(View::AttackButton)->State();
  };
  EXPECT_EQ(attack(), ui::VTUITriggerState::ShowButDisable)
      << "the new target landed before the jump's pause";
  Seconds(1);
  EXPECT_EQ(attack(), ui::VTUITriggerState::Normal);
  EXPECT_TRUE(ui::VTRefDataExtension::IsPlayingAnimation(t, View::JumpInAnimation));
}

// The map opens with the world drawn back behind it; once the clouds part, the land arrives and
// the world's camera closes in again.
TEST_F(InvadeViewTest, TheMapArrivesThroughTheCloudsAndTheWorldZoomsBack) {
  struct Listener : Trackable {};
  Listener listener;
  std::vector<float> zooms;
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::SCALE_CAMERA_SIZE,
                   Bind(&listener, [&zooms](const Ptr<app::InputEventParam>& p) {
                     zooms.push_back(p->GetParam<float>(0));
                     return Ptr<app::OutEventParam>();
                   }));
  Screens().Remove(View::kSceneId, true, true);
  StepFrames(2);
  view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                    Row(View::kSceneId, {ResponseId::WorldMap})));
  ASSERT_TRUE(view);
  EXPECT_EQ(zooms, std::vector<float>{1.43f});
  core::IVTRefData& t = *view->RefData();
  EXPECT_FALSE(ui::VTRefDataExtension::IsPlayingAnimation(t, View::ArrivalAnimation));
  StepFrames(24);
  EXPECT_EQ(zooms, (std::vector<float>{1.43f, 1.0f}));
  EXPECT_TRUE(ui::VTRefDataExtension::IsPlayingAnimation(t, View::ArrivalAnimation));
  events->UnAllRegister(app::GameEventConst::SCALE_CAMERA_SIZE);
}

// The jump's skip is the player's own setting, kept under the product's key: on, another target
// comes without the land fading out.
TEST_F(InvadeViewTest, SkippingTheJumpIsKeptAndTheLandStays) {
  const std::filesystem::path folder = ::testing::TempDir() + "invade_prefs";
  std::filesystem::create_directories(folder);
  engine::FilePreferences prefs(folder / "prefs.json");
  core::EngineHost::AttachPreferences(&prefs);
  core::IVTRefData& t = *view->RefData();
  ui::VTRefDataExtension::SetToggleValue(t, View::SkipJumpToggle, true, false);
  view->OnButtonClickFunction(View::SkipJumpKey);
  EXPECT_TRUE(core::VTUtility::Prefs::GetBoolean(View::kSkipJumpPref));
  view->OnButtonClickFunction(View::JumpKey);
  EXPECT_FALSE(ui::VTRefDataExtension::IsPlayingAnimation(t, View::JumpOutAnimation));
  core::EngineHost::AttachPreferences(nullptr);
  std::filesystem::remove_all(folder);
}

// The target's countdown shows 3, 2 and then the end text, dropping the kept target; the period's
// end asks for the period state again and opens the waiting view half a second later.
TEST_F(InvadeViewTest, ThePeriodAndTheTargetCountDownAndThePeriodsEndOpensTheWait) {
  SetI32(InvadeTarget::kTargetSeconds, 3);
  auto period = Reply(View::PeriodOp, {City(1, 1)});
  period->SetOccupyTime(4);
  Send(period);
  ASSERT_EQ(app::GameCache::WorldMapResponse, period);
  EXPECT_EQ(Text(View::TargetLabel), "00:00:03");
  Seconds(1);
  EXPECT_EQ(Text(View::TargetLabel), "00:00:02");
  EXPECT_EQ(Text(View::PeriodLabel), "00:00:03");
  Seconds(1);
  EXPECT_EQ(Text(View::TargetLabel), "00:00:00");
  EXPECT_FALSE(app::GameCache::WorldMapResponse);
  EXPECT_FALSE(view->TickRunning("TickTime"));

  const size_t asked = Sent(View::PeriodOp).size();
  // Opened from a running countdown, the waiting view is only noted here (the test's stack
  // cannot open a screen inside a frame).
  auto opener = openableScreens->openers.extract(InvadeOverView::kSceneId);
  Seconds(2);
  EXPECT_EQ(Sent(View::PeriodOp).size(), asked + 1);
  EXPECT_FALSE(Shown(View::PeriodLabel));
  auto over = Reply(View::PeriodOp, {});
  over->SetNextOpenTime(7200);
  Send(over);
  StepFrames(40);
  EXPECT_EQ(WaitsOpened(), 1);
  openableScreens->openers.insert(std::move(opener));

  // Outside a period the jump key only shows the wait again: no request for another target.
  view->OnButtonClickFunction(View::JumpKey);
  StepFrames(2);
  ASSERT_TRUE(waiting);
  EXPECT_EQ(TextOf(InvadeOverView::WaitLabel), "The next invasion opens in 01:59:59");
  EXPECT_TRUE(Sent(View::NextTargetOp).empty());
}

// Reopened within the kept target's time, the map resumes from the global ticks without asking.
TEST_F(InvadeViewTest, AReopenedMapResumesTheKeptCountdowns) {
  SetI32(InvadeTarget::kTargetSeconds, 600);
  auto period = Reply(View::PeriodOp, {City(1, 1)});
  period->SetOccupyTime(5400);
  Send(period);
  app::SecondUpdater::Instance()->AddGlobalTick(InvadeTarget::kTargetTick, 30);
  app::SecondUpdater::Instance()->AddGlobalTick(InvadeTarget::kPeriodTick, 90);
  const size_t asked = Reopen();
  EXPECT_EQ(Sent(View::PeriodOp).size(), asked);
  EXPECT_EQ(Text(View::TargetLabel), "00:00:30");
  EXPECT_EQ(Text(View::PeriodLabel), "00:01:30");
}

// The wait for the next period asks once when it runs out, and stops.
TEST_F(InvadeViewTest, TheWaitForTheNextPeriodAsksOnceAtItsEnd) {
  auto waitingReply = Reply(View::PeriodOp, {});
  waitingReply->SetNextOpenTime(3);
  Send(waitingReply);
  const size_t asked = Sent(View::PeriodOp).size();
  Seconds(1);
  EXPECT_TRUE(view->TickRunning("TickTimePlayOver"));
  Seconds(3);
  EXPECT_EQ(Sent(View::PeriodOp).size(), asked + 1);
  EXPECT_FALSE(view->TickRunning("TickTimePlayOver"));
}

// The slogan is sent only when its trimmed text changed; the answer is the new slogan of the map
// and of the kept target.
TEST_F(InvadeViewTest, TheSloganIsSentOnlyWhenItChanged) {
  SetI32(InvadeTarget::kTargetSeconds, 600);
  auto period = Reply(View::PeriodOp, {City(1, 1)});
  period->SetSlogan("Hold the pass");
  Send(period);
  auto input = view->RefData()->GetEngineElement<ui::UIInput>(View::SloganLabel);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->value(), "Hold the pass");
  input->SetValue("  Hold the pass ");
  input->Submit();
  EXPECT_TRUE(Sent(View::SloganOp).empty());
  input->SetValue("  Turn back, raiders  ");
  input->Submit();
  ASSERT_EQ(Sent(View::SloganOp).size(), 1u);
  EXPECT_EQ(Sent(View::SloganOp)[0]->Slogan().Str(), "Turn back, raiders");
  input->Submit();
  EXPECT_EQ(Sent(View::SloganOp).size(), 1u);

  auto answer = Reply(View::SloganOp, {});
  answer->SetSlogan("Turn back, raiders");
  Send(answer);
  EXPECT_EQ(period->Slogan().Str(), "Turn back, raiders");
}

// The records open from their key with their own request; only the records reply fills them.
TEST_F(InvadeViewTest, TheRecordsShowTheSpoilsAndTheLogOfTheirOwnReply) {
  view->OnButtonClickFunction(View::RecordsKey);
  StepFrames(2);
  ASSERT_TRUE(records);
  EXPECT_EQ(Sent(View::RecordsOp).size(), 1u);
  auto spoil = MakePtr<messages::VTQ_ResourceResponse>();
  spoil->SetType(2);
  spoil->SetNum(1200);
  auto log = Reply(View::RecordsOp, {});
  log->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>({spoil}));
  log->SetLogList(List<protocol::String>(
      {protocol::String("[b]Cao Cao[/b] raided Xuchang"), protocol::String("You took Luoyang")}));
  Send(log);
  ASSERT_EQ(records->SpoilCells().size(), 1u);
  EXPECT_EQ(records->SpoilCells()[0]->ItemNum(), 1200);
  ASSERT_EQ(records->LogRows().size(), 2u);
  const std::string* first =
      ui::VTRefDataExtension::GetText(*records->LogRows()[0], InvadeRecordView::LogText);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, "[b]Cao Cao[/b] raided Xuchang");

  Send(Reply(View::PeriodOp, {City(1, 1)}));
  EXPECT_EQ(records->Shown(), log);
  EXPECT_EQ(records->LogRows().size(), 2u);
}

// My troops opens the troops to look at, and the troop list is asked for once that screen
// stands: its reply fills the list there (the troops that hold a general, then the slot).
TEST_F(InvadeViewTest, MyTroopsAsksForTheListOnceTheTroopsScreenStands) {
  OccupyTroopsView::Describe(Scene().Registry());
  Ref<OccupyTroopsView> troops;
  Openable(OccupyTroopsView::kSceneId, [this, &troops] {
    EXPECT_TRUE(Sent(View::TroopListOp).empty()) << "asked before the screen stands";
    troops = RefCast<OccupyTroopsView>(OpenTemplate(
        OccupyTroopsView::kSceneId, vt::testing::PackedTemplate(OccupyTroopsView::kSceneId),
        Row(OccupyTroopsView::kSceneId, {ResponseId::WorldMap})));
  });
  view->OnButtonClickFunction(View::TroopsKey);
  StepFrames(2);
  ASSERT_TRUE(troops);
  EXPECT_EQ(troops->OpenType(), OccupyTroopsView::LookAt);
  ASSERT_EQ(Sent(View::TroopListOp).size(), 1u);
  auto list = Reply(View::TroopListOp, {});
  auto troop = MakePtr<messages::WorldMapTroops>();
  troop->SetTroopsId(1);
  auto site = Map<int32_t, int32_t>::Make();
  site.Set(0, 190012);
  troop->SetGeneral_site(site);
  list->SetWorldMapTroopsList(List<Ptr<messages::WorldMapTroops>>({troop}));
  Send(list);
  int shown = 0;
  for (const Ref<OccupyTroopsItem>& row : troops->troopsItems) {
    if (row && row->Object().ActiveSelf()) ++shown;
  }
  EXPECT_EQ(shown, 2) << "the troop and the slot that forms a new one";
}

// Restarted while open, the waiting view keeps one countdown at one step a second.
TEST_F(InvadeViewTest, TheWaitingViewKeepsOneCountdown) {
  auto over = RefCast<InvadeOverView>(
      OpenTemplate(InvadeOverView::kSceneId, vt::testing::PackedTemplate(InvadeOverView::kSceneId),
                   Row(InvadeOverView::kSceneId, {})));
  ASSERT_TRUE(over);
  over->SetCountDownTime(100);
  over->SetCountDownTime(50);
  Seconds(2);
  EXPECT_EQ(over->Remaining(), 47);
  over->SetCountDownTime(2);
  Seconds(1);
  EXPECT_FALSE(over->Counting());
  EXPECT_FALSE(
      core::VTRefDataBaseExtension::GetVisible(*over->RefData(), InvadeOverView::WaitLabel, true));
}

}  // namespace
}  // namespace vt::world_map
