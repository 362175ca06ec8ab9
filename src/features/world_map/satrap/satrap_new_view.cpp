/*
 * Runs the screen of a single city, from the server's reply to the player's next request.
 * RenderCity is the hub: the type of the reply picks the handler, and a OneCity reply also sets
 * `response`, the record that most drawing and key handling reads, and picks the panel by the
 * city's state. Keys send requests or open other screens, and the answers come back through the
 * same hub. btnFlag remembers whether the satrap is being appointed, changed or dismissed, so that
 * the answer is shown to match. Replies that change a city also update the conquer controller's
 * list, which other screens share.
 */
#include "features/world_map/satrap/satrap_new_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/managers/general_talk_manager.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/random.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/garrison_formation.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view_shared.h"
#include "features/world_map/satrap/world_view.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::world_map {
namespace {

using namespace satrap_city;

}  // namespace

// Life. --------------------------------------------------------------------------------------

void SatrapNewView::_OnAwake() {
  // Sets up the helpers and the event handler before AskFoughtCity sends its request, so that
  // whatever the answer needs is already in place.
  VTSceneViewerDoubleResponse::_OnAwake();
  hold = std::make_unique<UpgradeHold>(Bind(this, &SatrapNewView::ProcessLogic));
  hold->ReadTimes();
  countdown = std::make_unique<CountdownLabel>(*this, CountDownLabel, "00:00:00");
  Clear();
  // Hides the text's parent, so that the frame around the text goes with it. A layout without this
  // text is left alone.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TalkText)) {
    if (engine::Transform* talk = table->GetEngineElementTransform(TalkText)) {
      if (talk->Parent()) talk->Parent()->Object().SetActive(false);
    }
  }
  app::GameEventManager::Instance()->Register(app::GameEventConst::SATRAP_DRIVEOUT,
                                              Bind(this, &SatrapNewView::OnDriveOut));
  frameTick = core::VTTickHelper::Update(Bind(this, &SatrapNewView::OnFrame), this);
  AskFoughtCity();
  if (Ref<core::IVTRefData> table = RefData()) {
    // Each slot starts empty and gets a handler that carries its own type, since `type` is
    // captured by value. A layout may lack some of the slots, and those are passed over.
    for (int8_t type = kFirstStrategyType; type <= kLastStrategyType; ++type) {
      Ref<ui::GeneralOneVsStrategyItem> slot =
          table->Exist(StrategySlot(type))
              ? table->GetEngineElement<ui::GeneralOneVsStrategyItem>(StrategySlot(type))
              : nullptr;
      if (!slot) continue;
      slot->Show(nullptr);
      slot->select =
          Bind(this, [this, type](Ref<ui::GeneralOneVsStrategyItem>) { OnClickBuyStrategy(type); });
    }
  }
}

void SatrapNewView::_OnInit() {
  // An inactive screen draws nothing now; _OnEable draws the stored reply when it is shown.
  if (!Object().ActiveInHierarchy()) {
    // Shown again later: the counts then take their new values without rolling.
    _isWorldViewUpgrader = true;
    return;
  }
  VTSceneViewerDoubleResponse::_OnInit();
  InitView();
}

void SatrapNewView::_OnEable() {
  VTSceneViewerDoubleResponse::_OnEable();
  // Draws from the last reply held, without asking the server again; before the first reply
  // InitView does nothing.
  InitView();
}

void SatrapNewView::_OnRevert() {
  VTSceneViewerDoubleResponse::_OnRevert();
  AskFoughtCity();
}

// Reopened after the expulsion's battle, which closed it (made anew or taken from the cache):
// nobody else asks for the city then, and the battle's outcome comes with its answer.
void SatrapNewView::AskFoughtCity() {
  // The record is the one that ExpelKey stores under kSceneId as the expulsion is sent. City 0
  // means no fight is waiting, and nothing is asked.
  if (const int32_t city = VTConquerCtrl::Instance()->TakeFoughtCity(kSceneId).city; city != 0) {
    net::RequestFactory::SendVTQ_WorldMapSingleRequest(CityRequest, city);
  }
}

void SatrapNewView::_OnDisable() {
  driveAnimations.DropAll();
  VTSceneViewerDoubleResponse::_OnDisable();
}

void SatrapNewView::_OnDestroy() {
  // Only this screen's own handler: the other satrap screens keep theirs.
  if (app::GameEventManager::HasInstance()) {
    // The handler is found by the same object and method as in _OnAwake, so the two calls must be
    // changed together.
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::SATRAP_DRIVEOUT,
                                                  Bind(this, &SatrapNewView::OnDriveOut));
  }
  // Gives back a general borrowed for this dungeon. The dictionary gives the general for the
  // dungeon's id, and the request carries 0 when it has no entry.
  if (isBorrowGeneral && dungeonResponse) {
    if (Map<int32_t, int32_t> borrowed =
            app::ConstDict::Instance()->GetI32Dict(kBorrowedGenerals)) {
      net::RequestFactory::SendVTQ_RechargeGiveGeneralsRequest(
          kReturnBorrowed, borrowed.Get(dungeonResponse->Dungeon_id(), 0));
    }
  }
  VTSceneViewerDoubleResponse::_OnDestroy();
}

// Hides the parts that depend on whether the city has a satrap until a reply decides it. The
// list's host must start hidden too, because RenderOwnCity reads its visibility to tell whether
// the list is open.
void SatrapNewView::Clear() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id : {ListHost, EmptySatrap, SatrapPicture, SelectionFrame, ChangeButton, AppointButton,
                 ConfirmButton, TalkBubble}) {
    BaseExt::SetVisible(*table, id, false);
  }
}

// Gives 0 before the first city has arrived, which is why handlers that need a city test for an id
// below 1.
int32_t SatrapNewView::DungeonId() const {
  return response ? response->Dungeon_id() : 0;
}

// Rendering. ---------------------------------------------------------------------------------

void SatrapNewView::InitView() {
  // Several of the drawing methods use the table without testing it, so a screen that has none
  // must be turned away here.
  const Ptr<VTQ_WorldMapResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  RenderCity(reply);
}

void SatrapNewView::RenderCity(const Ptr<VTQ_WorldMapResponse>& reply) {
  // Read again at each drawing, so that a rise in the player's seats is picked up; WorldViewKey
  // hands the value on.
  embattleCount =
      state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::max_embattle_count);
  List<Ptr<WorldMapResponse>> cities =
      reply->__isset.worldMapResponseList ? reply->WorldMapResponseList() : nullptr;
  if (dungeonResponse && dungeonResponse->State() == kRobbersRone && cities && !cities.Empty()) {
    // The freed city joins the map's cities once, in place of any entry it had.
    List<Ptr<WorldMapResponse>>& kept = VTConquerCtrl::Instance()->WorldMapResponseList();
    bool replaced = false;
    for (int i = 0; i < kept.Count(); ++i) {
      if (kept[i] && kept[i]->Dungeon_id() == cities[0]->Dungeon_id()) {
        kept[i] = cities[0];
        replaced = true;
      }
    }
    if (!replaced) kept.Add(cities[0]);
    // Dropping the record makes this step happen once, and it also turns DriveOutKey off, since
    // there are no robbers left to fight.
    dungeonResponse = nullptr;
  }
  switch (reply->RespType()) {
    case AllCities:
      // Ignored unless an Expelled reply came before it. The flag is lowered before closing, so a
      // second list does not close the screen or announce the city again.
      if (IsExpulsion && response) {
        IsExpulsion = false;
        // A local keeps the city for the event, whatever OnClose does to this screen's members.
        Ptr<WorldMapResponse> city = response;
        OnClose();
        app::GameEventManager::Instance()->Dispatch(kExpelledEvent, app::MakeInput(city));
      }
      return;
    // A reply with no city leaves the screen as it was. Otherwise the record is stored first,
    // because everything drawn below reads `response`.
    case OneCity: {
      if (!cities || cities.Empty() || !cities[0]) return;
      response = cities[0];
      currentDungeonId = response->Dungeon_id();
      if (response->__isset.state) {
        const int8_t state = response->State();
        Ref<core::IVTRefData> table = RefData();
        // States 0 to 2 show the player's own panel, 3 the player who occupies the city and 4 the
        // robbers. Another state leaves the panels as they are but still gets the forces line
        // below.
        if (state >= 0 && state <= 2) {
          RenderOwnCity();
        } else if (state == 3) {
          BaseExt::SetVisible(*table, OccupiedPanel, true);
          BaseExt::SetVisible(*table, OwnPanel, false);
          BaseExt::SetVisible(*table, SatrapSide, false);
          BaseExt::SetVisible(*table, RobberPanel, false);
          if (Ptr<messages::WorldMapTroops> troops = response->WorldMapTroops()) {
            SetCountDownTime(troops->LossTime());
          }
          if (Ref<SatrapAggressorItem> panel =
                  table->GetEngineElement<SatrapAggressorItem>(OccupantPanel)) {
            panel->Init(response, reply->Slogan().Str());
          }
        } else if (state == 4) {
          BaseExt::SetVisible(*table, OwnPanel, false);
          BaseExt::SetVisible(*table, SatrapSide, false);
          BaseExt::SetVisible(*table, OccupiedPanel, false);
          BaseExt::SetVisible(*table, RobberPanel, true);
          // The city's record says nothing of the robbers, so theirs is asked for separately.
          // Returning here skips the forces line.
          net::RequestFactory::Send_VTQ_DungeonRequest(kRobbersRecord, DungeonId(), 0, 0, 0, 0, 0,
                                                       0, 0);
          return;
        }
      }
      if (response->__isset.max_forces) {
        Ext::SetText(
            *RefData(), ForcesLabel,
            ui::components::Consts().Get(kForcesText) + std::to_string(response->Max_forces()));
      }
      return;
    }
    // The flag is raised before the result is shown, so that the list asked for on closing the
    // panel finds it set.
    case Expelled: IsExpulsion = true; return ShowExpulsionResult(reply);
    case Upgraded: return RenderUpgrade(reply);
    case SatrapChanged: return RenderSatrapChanged(reply);
    case GarrisonSaved: return RenderGarrisonSaved(reply);
    default: return;
  }
}

// The fight's outcome in the result panel; closing a won expulsion there asks for the full
// list, whose answer closes this screen.
void SatrapNewView::ShowExpulsionResult(const Ptr<VTQ_WorldMapResponse>& reply) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ResultMount) : nullptr;
  // A second reply that comes while the panel is still loading is dropped, so two panels cannot be
  // stacked on the mount.
  if (!mount || loadingResult) return;
  loadingResult = true;
  Ref<SatrapNewView> self(this);
  ui::ViewUtils::LoadComponent<SatrapExpulsionOrInvadeResultPanel>(
      kResultPanelComponent, Ref<engine::Transform>(mount),
      [self, reply](const Ref<SatrapExpulsionOrInvadeResultPanel>& panel) {
        // The screen may have gone while the panel was loading, so it is tested before use. The
        // loading flag is lowered even when no panel came, which lets a later reply try again.
        if (!self) return;
        self->loadingResult = false;
        self->satrapExpulsionOrInvadeResultPanel = panel;
        if (panel) panel->Init(reply, SatrapExpulsionOrInvadeResultPanel::Expulsion);
      });
}

// Shared by the full drawing and the answer to an upgrade. A button that cannot be used stays
// visible but disabled, with a hint naming the relation level needed; once an upgrade is possible,
// the hint is emptied so that the old one does not linger.
void SatrapNewView::ShowCityCommon() {
  Ref<core::IVTRefData> table = RefData();
  Ext::SetText(*table, CityLevel, ui::components::ConstFormat(kLevelText, response->Level()));
  const bool canUpgrade = response->IsCanUpgrade();
  Ext::SetButtonState(
      *table, UpgradeButton,
      canUpgrade ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  Ext::SetText(*table, UpgradeHint,
               canUpgrade
                   ? std::string()
                   : ui::components::ConstFormat(kNextUpgradeText, response->NextRelationLevel()));
}

void SatrapNewView::RenderOwnCity() {
  Ref<core::IVTRefData> table = RefData();
  if (HasGarrisonArea()) ShowGarrisonArea();
  // The player's cards are started once. Any card placed, a list already there or one still
  // loading means that a redraw must not start a second set.
  if (satrapGeneralItems.empty() && !generalListView && !loadingList) InitSelfGeneral();
  Ext::SetText(*table, CityName, response->Dungeon_name().Str());
  // The picture is borrowed from the map's own view. When the map is not in the scene, or has no
  // picture for this city, the one on show stays.
  if (Ref<VTConquerView> map = Scene().FindComponent<VTConquerView>()) {
    if (Ptr<engine::Texture> picture = map->GetConquerItemTexture(DungeonId())) {
      if (Ref<ui::UITexture> widget = table->GetEngineElement<ui::UITexture>(CityPicture)) {
        widget->SetMainTexture(picture);
      }
    }
  }
  ShowCityCommon();
  BaseExt::SetVisible(*table, OwnPanel, true);
  BaseExt::SetVisible(*table, SatrapSide, true);
  BaseExt::SetVisible(*table, OccupiedPanel, false);
  BaseExt::SetVisible(*table, RobberPanel, false);
  // Read before the buttons are set, so that a redraw while the list is open does not bring the
  // change or appoint button back.
  const bool listOpen = BaseExt::GetVisible(*table, ListHost, true);
  if (response->General_id() != 0) {
    btnFlag = ChangeMode;
    BaseExt::SetVisible(*table, EmptySatrap, false);
    ShowSatrapPicture(response->General_icon());
    BaseExt::SetVisible(*table, SatrapPicture, true);
    // The satrap may be missing from the player's generals, and then the name is left blank.
    Ptr<VTQ_GeneralResponse> satrap =
        state::GeneralMgr::Instance()->GetGeneralResponse(response->General_id());
    Ext::SetText(*table, SatrapName, satrap ? satrap->Name().Str() : std::string());
    // What the satrap is, until his card tells it or the player picks another.
    if (!currentSelect && satrap) ShowDesc(satrap->General_intro().Str());
    BaseExt::SetVisible(*table, SatrapNameArea, true);
    BaseExt::SetVisible(*table, ChangeButton, !listOpen);
    BaseExt::SetVisible(*table, AppointButton, false);
  } else {
    btnFlag = AppointMode;
    BaseExt::SetVisible(*table, EmptySatrap, true);
    BaseExt::SetVisible(*table, SatrapPicture, false);
    BaseExt::SetVisible(*table, AppointButton, !listOpen);
    // No satrap, nothing to say of him.
    if (!currentSelect) Ext::SetText(*table, GeneralDesc, "");
    for (int id : {ChangeButton, ConfirmButton, SatrapNameArea}) {
      BaseExt::SetVisible(*table, id, false);
    }
  }
  if (response->__isset.outputResourceList) GetOutputResourceList(response->OutputResourceList());
  if (response->__isset.specialOutputResourceList) GetSpecialOutputResourceList();
  // A garrison is read in state 2 alone. In the other own states the list is emptied, so that the
  // defenders of an earlier record are not drawn again.
  if (response->State() == 2) {
    RebuildGeneralList(response);
  } else {
    generalList = List<Ptr<VTQ_GeneralResponse>>::Make();
  }
  UpdateDefendTroops(generalList);
  BaseExt::SetVisible(*table, CostMount, response->IsCanUpgrade());
  if (response->IsCanUpgrade()) BuildCost();
}

// The garrison depends on the satrap, so without one the whole area is hidden. `empty` is captured
// by value, so the tip shown after the animation matches the record it started from, even if a new
// one has come meanwhile.
void SatrapNewView::ShowGarrisonArea() {
  Ref<core::IVTRefData> table = RefData();
  if (response->General_id() < 1) {
    BaseExt::SetVisible(*table, GarrisonArea, false);
    return;
  }
  BaseExt::SetVisible(*table, GarrisonArea, true);
  Ptr<messages::WorldMapTroops> troops = response->WorldMapTroops();
  const bool empty = !troops || !troops->General_site() || troops->General_site().Count() < 1;
  Ext::StartAnimation(*table, GarrisonTipAnimation, false, false,
                      Bind(this, [this, empty] { PlayAnimationOrShowTip(empty ? 1 : 0, empty); }));
}

void SatrapNewView::ShowSatrapPicture(int32_t icon) {
  Ref<core::IVTRefData> table = RefData();
  // The satrap's talk is passed along as the picture's callback, with the icon captured so that it
  // belongs to this picture and not to a later one.
  Ext::SetTexture(*table, SatrapPicture, icon,
                  static_cast<int>(app::VTLResType::TextureRoleHalfImage),
                  Bind(this, [this, icon] { GeneralTalk(kSatrapTalk, icon); }), 50);
}

// The site holds ids alone, so each record made here carries the general's id in its icon field
// and nothing else. A site of seat 1 with 5001, seat 2 with 0 and seat 3 with 5003 gives two
// records, and the seat numbers are lost. A missing city, troop or site gives an empty list.
void SatrapNewView::RebuildGeneralList(const Ptr<WorldMapResponse>& city) {
  generalList = List<Ptr<VTQ_GeneralResponse>>::Make();
  Ptr<messages::WorldMapTroops> troops = city ? city->WorldMapTroops() : nullptr;
  Map<int32_t, int32_t> site = troops ? troops->General_site() : nullptr;
  if (!site) return;
  for (const auto& [seat, id] : site) {
    if (id == 0) continue;
    auto general = MakePtr<VTQ_GeneralResponse>();
    general->SetIcon(id);
    generalList.Add(general);
  }
}

void SatrapNewView::RenderUpgrade(const Ptr<VTQ_WorldMapResponse>& reply) {
  if (!reply->__isset.worldMapResponseList || !reply->WorldMapResponseList() ||
      reply->WorldMapResponseList().Empty()) {
    return;
  }
  // The world view upgrades the city chosen in its list: an upgrade of another city is not this
  // screen's.
  if (Ref<WorldView> world = Scene().FindComponent<WorldView>()) {
    // With no city chosen there (0 or less), the reply is taken as this screen's.
    if (world->currentselectDungeonId > 0 && world->currentselectDungeonId != currentDungeonId) {
      return;
    }
  }
  Ptr<WorldMapResponse> city = reply->WorldMapResponseList()[0];
  if (!city) return;
  response = city;
  ShowCityCommon();
  // The cells still show the counts from before the upgrade, and those are what the new list is
  // compared with. This has to happen before GetOutputResourceList and its special counterpart are
  // run for the new yields.
  if (response->__isset.outputResourceList) {
    RollChangedCounts(outputItems, response->OutputResourceList());
  }
  if (response->__isset.specialOutputResourceList) {
    RollChangedCounts(specialOutputItems, response->SpecialOutputResourceList());
  }
  // Lowered after both lists are compared, so that the next upgrade made on this screen rolls its
  // counts again.
  _isWorldViewUpgrader = false;
  if (response->__isset.outputResourceList) GetOutputResourceList(response->OutputResourceList());
  if (response->__isset.specialOutputResourceList) GetSpecialOutputResourceList();
  BaseExt::SetVisible(*RefData(), CostMount, response->IsCanUpgrade());
  if (response->IsCanUpgrade()) BuildCost();
}

void SatrapNewView::RollChangedCounts(std::vector<Ref<ui::ItemCellView>>& cells,
                                      const Resources& list) {
  if (!list) return;
  // Only the cells the new list also has are compared.
  const int n = std::min(static_cast<int>(cells.size()), list.Count());
  // Cell and entry are paired by index. With four cells and three entries, the first three are
  // compared and the fourth is left alone.
  for (int i = 0; i < n; ++i) {
    Ref<ui::ItemCellView> cell = cells[static_cast<size_t>(i)];
    if (!cell || !list[i]) continue;
    const int64_t oldValue = cell->ItemNum();
    const int64_t newValue = list[i]->Num();
    if (oldValue == newValue) continue;
    // Written at once when the flag is set; otherwise the count rolls from the old value to the
    // new.
    if (_isWorldViewUpgrader) {
      if (Ref<core::IVTRefData> parts = cell->RefData()) {
        Ext::SetText(*parts, ui::ItemCellView::CountLabel, std::to_string(newValue));
      }
    } else {
      TweenUpgradeLabel(*this, *cell, oldValue, newValue);
    }
  }
}

// Takes the answer to an appointment, change or dismissal: it stores the record here and in the
// shared list, redraws satrap and yields, tells the other screens and then moves the garrison area
// to match.
void SatrapNewView::RenderSatrapChanged(const Ptr<VTQ_WorldMapResponse>& reply) {
  List<Ptr<WorldMapResponse>> cities =
      reply->__isset.worldMapResponseList ? reply->WorldMapResponseList() : nullptr;
  if (!cities || cities.Empty() || !cities[0]) return;
  response = cities[0];
  List<Ptr<WorldMapResponse>>& kept = VTConquerCtrl::Instance()->WorldMapResponseList();
  for (int i = 0; i < kept.Count(); ++i) {
    // Replaces the entry in place and adds none, unlike the freed city in RenderCity: a city
    // absent from the list stays absent.
    if (kept[i] && kept[i]->Dungeon_id() == response->Dungeon_id()) kept[i] = response;
  }
  Ref<core::IVTRefData> table = RefData();
  // Taken before the event goes out. A listener that causes a redraw would set btnFlag anew, while
  // the choice at the end must follow the act that was just answered.
  const int flag = btnFlag;
  if (response->General_icon() > 0) ShowSatrapPicture(response->General_icon());
  if (response->General_id() != 0) {
    // The new satrap stands in his place at once, as the next rendering of the city shows him.
    Ptr<VTQ_GeneralResponse> satrap =
        state::GeneralMgr::Instance()->GetGeneralResponse(response->General_id());
    Ext::SetText(*table, SatrapName, satrap ? satrap->Name().Str() : std::string());
    BaseExt::SetVisible(*table, EmptySatrap, false);
    BaseExt::SetVisible(*table, SatrapPicture, true);
    BaseExt::SetVisible(*table, SatrapNameArea, true);
  }
  if (response->__isset.outputResourceList) GetOutputResourceList(response->OutputResourceList());
  if (response->__isset.specialOutputResourceList) GetSpecialOutputResourceList();
  Ext::StartAnimation(*table, SatrapChangedAnimation);
  // Sent once this screen has taken the new record, so that listeners who read the shared list
  // find the new satrap there.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::UPDATE_SATRAP_REFRESH,
                                              app::MakeInput(cities));
  // A dismissal puts the garrison animation back to its start and clears the tip; a first
  // appointment plays it. After a change neither is needed, because the area was already open for
  // the previous satrap.
  if (flag == Dismissed) {
    Ext::ResetAnimation(*table, GarrisonTipAnimation);
    PlayAnimationOrShowTip(0, false);
    Ext::SetText(*table, GarrisonTip, "");
  } else if (flag == AppointMode && HasGarrisonArea()) {
    // The garrison list is read when the animation ends, not when it starts, so a garrison saved
    // in between is counted.
    Ext::StartAnimation(*table, GarrisonTipAnimation, false, false, Bind(this, [this] {
      const bool empty = generalList.Empty();
      PlayAnimationOrShowTip(empty ? 1 : 0, empty);
    }));
  }
}

void SatrapNewView::RenderGarrisonSaved(const Ptr<VTQ_WorldMapResponse>& reply) {
  List<Ptr<WorldMapResponse>> cities =
      reply->__isset.worldMapResponseList ? reply->WorldMapResponseList() : nullptr;
  List<Ptr<WorldMapResponse>>& kept = VTConquerCtrl::Instance()->WorldMapResponseList();
  // `kept` is a reference, so this replaces the conquer controller's whole list and not a local
  // copy. A reply without cities leaves that list in use.
  if (cities && !cities.Empty()) kept = cities;
  Ptr<WorldMapResponse> entry;
  for (const auto& city : kept) {
    if (city && city->Dungeon_id() == DungeonId()) entry = city;
  }
  // When this city is not in the list, the entry is null and gives an empty garrison, the tip for
  // an empty garrison is shown and no event is sent.
  RebuildGeneralList(entry);
  UpdateDefendTroops(generalList);
  const bool empty = generalList.Empty();
  PlayAnimationOrShowTip(empty ? 1 : 0, empty);
  if (entry) {
    app::GameEventManager::Instance()->Dispatch(kGarrisonChangedEvent,
                                                app::MakeInput(entry, generalList));
  }
}

// Keys. --------------------------------------------------------------------------------------

void SatrapNewView::_OnFunction(int keyEvent) {
  VTSceneViewerDoubleResponse::_OnFunction(keyEvent);
  switch (keyEvent) {
    case DriveOutKey: {
      // Without the robbers' record there is nobody to fight.
      if (!dungeonResponse) return;
      army::FormationEditorSettings settings;
      settings.embattleType = kPveFight;
      // The id is copied because the handler is not bound to this screen and reads nothing from it
      // when the player sends his formation.
      const int32_t robbers = dungeonResponse->Dungeon_id();
      settings.onSend = Unbound<void()>([robbers] {
        net::RequestFactory::Send_VTQ_DungeonRequest(kDriveOutRequest, robbers, 0, 0, 0, 0, 0, 0,
                                                     0);
      });
      return army::OpenFormationEditor(std::move(settings));
    }
    case AppointKey:
      // The cards are placed bit by bit. With 12 of 30 in place, the tap is kept in onFunction
      // instead of being acted on, because the list is not complete yet; with all 30, it acts at
      // once.
      if (allGeneralCount == static_cast<int>(satrapGeneralItems.size())) return OnAppoint();
      onFunction = [this] { OnAppoint(); };
      return;
    case ChangeKey:
      if (allGeneralCount == static_cast<int>(satrapGeneralItems.size())) return OnChange();
      // The slot holds one action, so a later tap replaces an earlier one that is still waiting.
      onFunction = [this] { OnChange(); };
      return;
    case DungeonKey: {
      const int32_t city = DungeonId();
      // Before the city's record has come there is no city to enter: the tap waits for it.
      if (city < 1) return;
      // The id was read first, so the dungeon can still be opened after this screen has closed.
      OnBack();
      return VTConquerView::OpenDungeonCity(app::SceneIds::kDungeonCity, city);
    }
    case CancelKey: {
      // The list slides out, and the general that stood there when it opened is put back with the
      // present mode, so that an unconfirmed choice leaves no trace.
      Ext::StartAnimation(*RefData(), ListClosesAnimation, false, true,
                          Bind(this, &SatrapNewView::CloseListStep));
      LocalChange(initGeneralItem, btnFlag);
      return ResetSelectState();
    }
    case ConfirmKey: return OnConfirm();
    case WorldViewKey: {
      // The list of all his satrap cities, told this city's seats; it asks for the cities itself
      // once it stands.
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      // Copied now because the load ends later, when this screen may show another city or be gone.
      const int32_t seats = embattleCount;
      const int32_t city = DungeonId();
      Ptr<WorldMapResponse> record = response;
      screens->LoadAsync(
          WorldView::kSceneId,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([seats, city, record](Ref<ui::IVTSceneViewer> s) {
            if (auto view = RefCast<WorldView>(s)) {
              // Before this city's answer the seats are not told: the list keeps the player's.
              if (seats <= kMostGarrisonSeats) view->EmbattleCount = seats;
              view->CurrentDungeonId = city;
              view->WorldMapResponse = record;
            }
            // Sent after the view has been told its city, so that the answer does not reach it
            // before that.
            net::RequestFactory::SendVTQ_WorldMapCommonRequest(OwnCitiesRequest);
          }));
      return;
    }
    case YieldsKey: {
      const int32_t city = DungeonId();
      if (city <= 0) return;
      // The command is JSON, its braces literal: only the id's place is filled.
      std::string text = ui::components::Consts().Get(kYieldsGotoText);
      const std::string id = std::to_string(city);
      // Fills each place in turn and then steps past the id just written, so that the search goes
      // on behind it. For city 57, a text such as {"id":{0}} becomes {"id":57}.
      for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at)) {
        text.replace(at, 3, id);
        at += id.size();
      }
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->Goto(text, nullptr);
      }
      return;
    }
    case ExpelKey: {
      if (!response) return;
      army::FormationEditorSettings settings;
      settings.embattleType = kWorldMapFight;
      const int32_t city = DungeonId();
      Ptr<messages::WorldMapOwner> owner = response->WorldMapOwner();
      // A city without an owner record is sent with holder 0.
      const int32_t holder = owner ? owner->User_id() : 0;
      settings.onSend = Bind(this, [this, city, holder] {
        // Recorded before the request goes out, because the battle closes this screen and
        // AskFoughtCity needs the city when it is opened again.
        VTConquerCtrl::Instance()->SetFoughtCity({kSceneId, city, holder});
        // The strategies are read as the formation is sent, so those chosen while the editor was
        // open count, whereas city and holder are those of the moment the key was pressed.
        net::RequestFactory::SendVTQ_WorldMapExpulsionRequest(ExpelRequest, city, GetStrategyList(),
                                                              holder);
      });
      return army::OpenFormationEditor(std::move(settings));
    }
    default: return;
  }
}

void SatrapNewView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapNewView>([](engine::ComponentDescriber<SatrapNewView>& d) {
    ui::DescribeScreen(d);
    // The two upgrade handlers are registered by name, so the strings have to stay as they are
    // even if the methods are renamed.
    d.Method("OnClickUpgrade", &SatrapNewView::OnClickUpgrade)
        .Method("OnReleaseUpgrade", &SatrapNewView::OnReleaseUpgrade);
  });
  // The list, the cards and the panels used on this screen are registered along with it, so one
  // call covers them together.
  SatrapNewList::Describe(registry);
  SatrapGeneralItem::Describe(registry);
  SatrapAggressorItem::Describe(registry);
  DefendTroopsItem::Describe(registry);
}

}  // namespace vt::world_map
