/*
 * Runs the clan city screen: it asks the server for the city's buildings at a fixed period and
 * routes each answer by its type to the building list, the transport panel, the ranking or the
 * closing of the screen. Building cells draw themselves from their record, run their own countdown
 * and report taps back to the screen. A tap stores the current building, whose id, name and icon
 * later fill the transport panel. Detail and transport panels are loaded on first use and then
 * kept, with a flag that blocks a second load while one is under way.
 */
#include "features/clan/city/clan_city_construct_view.h"

#include <algorithm>
#include <optional>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/city/clan_building_panels.h"
#include "features/clan/city/clan_transport_troop_panel.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "protocol/session/ranking.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/view_utils_load.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanBuilding;
using messages::VTQ_ClanBuildingResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Produce cells are drawn at the size at which their counts still read.
constexpr float kProduceScale = 0.8f;

}  // namespace

// The sprite's name doubles as the icon number: a sprite named "1205" opens the tip for icon 1205,
// while a name that is no number opens none. The tip is given a made-up resource with id 0, as
// just the icon is known here.
void ShowIconTip(core::IVTRefData& table, int spriteId) {
  const std::string* name = VTRefDataExtension::GetSpriteName(table, spriteId);
  if (!name) return;
  const std::optional<int32_t> icon = TryParseInt32(*name);
  if (!icon) return;
  auto tip = MakePtr<VTQ_ResourceResponse>();
  tip->SetResource_id(0);
  tip->SetIcon(*icon);
  resources::DialogMgr::Instance()->SetItemData(tip, resources::ItemDescriptionTip::kComponent, "");
}

// ---- A building ----

void ClanBuildingItem::_OnInit() {
  const Ptr<ClanBuilding>& building = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!building || !table) return;
  auto& t = *table;
  const int32_t state = building->State();
  // Done and running are separate conditions. A done building hides all three groups, even if it
  // has time left; otherwise exactly one of the running and idle groups shows.
  const bool done = state == kBuildingDone;
  const bool running = building->Time() >= 1;
  VTRefDataExtension::SetText(t, NameLabel, building->Name().Str());
  VTRefDataExtension::SetText(t, LevelLabel, Format(Text(kLevelText), building->Level()));
  VTRefDataExtension::SetTexture(t, Picture, building->Icon());
  VTRefDataBaseExtension::SetVisible(t, NotDoneGroup, !done);
  VTRefDataBaseExtension::SetVisible(t, RunningGroup, running && !done);
  VTRefDataBaseExtension::SetVisible(t, IdleGroup, !running && !done);
  if (running) {
    VTRefDataExtension::StartTween(t, Spinner);
  } else {
    VTRefDataExtension::StopTween(t, Spinner);
  }
  // A building with nothing to deliver shows no progress at all.
  if (building->All_cost() > 0) {
    // The cast keeps the fraction: 45 of 60 gives 0.75 and not 0. The running flag picks the
    // slider and label that belong to the group shown above.
    const float share = static_cast<float>(building->Cost()) / building->All_cost();
    const std::string figures = Format(Text(kProgressText), building->Cost(), building->All_cost());
    VTRefDataExtension::SetSliderValue(t, running ? RunningSlider : IdleSlider, share, false);
    VTRefDataExtension::SetText(t, running ? RunningLabel : IdleLabel, figures);
  }
  // The limit text and the countdown take turns: the limit appears just for an idle, unfinished
  // building that has such a text, and the countdown label is visible in every other case.
  const bool showLimit = !running && !done && !building->LimitDesc().Str().empty();
  VTRefDataBaseExtension::SetVisible(t, LimitLabel, showLimit);
  if (showLimit) VTRefDataExtension::SetText(t, LimitLabel, building->LimitDesc().Str());
  VTRefDataBaseExtension::SetVisible(t, CountdownLabel, !showLimit);
  // Written in both cases, so that a reused cell does not keep the troop count of its former
  // building.
  VTRefDataExtension::SetText(t, TroopsLabel,
                              !done && building->TransTroops() >= 1
                                  ? Format(Text(kTroopsText), building->TransTroops())
                                  : std::string());
  Ptr<app::ConstDict> constants = app::ConstDict::Instance();
  // State 1 has neither mark nor label, so both are hidden and their lookups skipped.
  VTRefDataBaseExtension::SetVisible(t, StateMark, state != 1);
  VTRefDataBaseExtension::SetVisible(t, StateLabel, state != 1);
  if (state != 1) {
    VTRefDataExtension::SetSpriteName(t, StateMark,
                                      constants->GetI32DictValue(kStateSprites, state, 0));
    VTRefDataExtension::SetText(t, StateLabel,
                                constants->GetStringDictValue(kStateTexts, state).Str());
  }
  // A cell reused for a building without time left stops the countdown it was showing.
  if (running) {
    SetCountDownTime(building->Time());
  } else {
    CancelInvoke(kTickMethod);
    countDownTime = 0;
    VTRefDataExtension::SetText(t, CountdownLabel, "");
  }
}

// The running repeat is cancelled first, because two of them would take two seconds off the count
// for each one that passes. kNoCountdown therefore stops a countdown without starting another, and
// leaves the label as it is.
void ClanBuildingItem::SetCountDownTime(int32_t seconds) {
  CancelInvoke(kTickMethod);
  if (seconds == kNoCountdown) return;
  countDownTime = seconds;
  InvokeRepeating(kTickMethod, 0, 1);
}

// Shows the time and then lowers it. From 3 the ticks print 3, 2 and 1, and the fourth clears the
// label and ends the repeat.
void ClanBuildingItem::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (countDownTime < 1) {
    CancelInvoke(kTickMethod);
    VTRefDataExtension::SetText(*table, CountdownLabel, "");
    return;
  }
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              app::Utils::GetTimeHHMMSS(countDownTime, true));
  --countDownTime;
}

void ClanBuildingItem::OnFunction() {
  // The cell hands itself over, so the screen can read the record from it. Without a callback the
  // tap does nothing.
  if (OnItemClick) OnItemClick(Ref<ClanBuildingItem>(this));
}

void ClanBuildingItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case FirstIconKey:
    case SecondIconKey: return OnClickItem(keyEvent);
    case OpenKey: return OnFunction();
    default: break;
  }
}

void ClanBuildingItem::OnClickItem(int code) {
  if (Ref<core::IVTRefData> table = RefData())
    ShowIconTip(*table, code == 1 ? FirstIcon : SecondIcon);
}

void ClanBuildingItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanBuildingItem>([](engine::ComponentDescriber<ClanBuildingItem>& d) {
    // InvokeRepeating and CancelInvoke refer to the tick by name, so the registration must use the
    // same constant as those calls.
    d.Method(kTickMethod, &ClanBuildingItem::TickTime)
        .Method("OnFunction", &ClanBuildingItem::OnFunction);
  });
}

// Serves both the city's bonus lines and the description in the detail panel. The detail panel
// reads the text back from this same element to tell headings from plain lines.
void ClanTextLine::Init(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, ClanCityConstructView::kLineText, text);
  }
}

void ClanTextLine::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanTextLine>([](engine::ComponentDescriber<ClanTextLine>&) {});
}

// ---- The city ----

void ClanCityConstructView::_OnStart() {
  VTSceneViewer::_OnStart();
  clan_fight::ClanFightCtrl::SendClanFightRequest(clan_fight::OwnTroopsReq);
  // The period is at least one second: a configured 0 or negative number becomes 1, while 30 stays
  // 30.
  const float period = static_cast<float>(
      std::max(1, app::ConstDict::Instance()->GetI32(kRefreshPeriod, kDefaultRefresh)));
  // The period is also passed as the delay, so the first repeated request waits a full period and
  // is not sent at once.
  core::VTTickHelper::Repeat(Bind(this, &ClanCityConstructView::Refresh), period, period, this);
}

void ClanCityConstructView::Refresh() {
  net::RequestFactory::SendVTQ_ClanBuildingRequest(kBuildingsReq, PointId, 0, nullptr, 0);
}

// Entry point for every kind of server answer. An answer of an unknown type is stored in _response
// and otherwise ignored.
void ClanCityConstructView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_ClanBuildingResponse>& answer = VTThriftData();
  // This test also covers the methods called below, which use the data table without checking it.
  // A new caller of them has to make the same check.
  if (!answer || !RefData()) return;
  _response = answer;
  switch (answer->RespType()) {
    case BuildingsAnswer: return ShowBuildings(*answer);
    // The answer must be cached before ShowTransport, which fills its panel from the cache and may
    // do so later, when loading ends.
    case TransportAnswer: _cacheBuildingResponse = answer; return ShowTransport();
    case DeliveredAnswer: return OnClose();
    case RankAnswer:
      if (answer->__isset.tops) ShowRanking(answer->Tops());
      return;
    default: break;
  }
}

void ClanCityConstructView::ShowBuildings(const VTQ_ClanBuildingResponse& answer) {
  // An answer without a building list leaves the present cells alone and still refreshes the
  // city's own figures at the end.
  if (answer.__isset.clanBuildings && answer.ClanBuildings()) {
    List<Ptr<ClanBuilding>> buildings = answer.ClanBuildings();
    // Sorted in a copy, so the list inside the answer keeps its order.
    std::vector<Ptr<ClanBuilding>> sorted;
    for (const Ptr<ClanBuilding>& building : buildings) sorted.push_back(building);
    // Lowest state first: 2, 0, 1 becomes 0, 1, 2. A null entry counts as state 0 on either side,
    // which keeps the comparison consistent.
    std::sort(sorted.begin(), sorted.end(),
              [](const Ptr<ClanBuilding>& a, const Ptr<ClanBuilding>& b) {
                return (a ? a->State() : 0) < (b ? b->State() : 0);
              });
    VTRefDataExtension::UpdateListRef<ClanBuildingItem, Ptr<ClanBuilding>>(
        *this, BuildingList, BuildingTemplate, clanBuildingItems, sorted,
        [this](ClanBuildingItem& item, const Ptr<ClanBuilding>& building) {
          item.OnItemClick = Bind(this, &ClanCityConstructView::OnItemClick);
          item.SetVTThriftData(building);
        },
        nullptr, nullptr, true);
    // An open detail panel follows its building into the new list.
    if (clanBuildingDetailPanel && currentBuildingItem && currentBuildingItem->VTThriftData()) {
      const int32_t current = currentBuildingItem->VTThriftData()->Build_id();
      for (const Ref<ClanBuildingItem>& item : clanBuildingItems) {
        if (!item || !item->VTThriftData() || item->VTThriftData()->Build_id() != current) continue;
        ShowDetail(item);
        if (clanTransportTroopPanel && clanTransportTroopPanel->Object().ActiveSelf()) {
          // The troop state is refreshed just when a transport answer has been cached.
          if (_cacheBuildingResponse) clanTransportTroopPanel->UpdateTroopState();
          // ShowDetail has just activated the detail panel, so it is hidden again here; otherwise
          // it would reappear with each refresh while the transport panel is open.
          clanBuildingDetailPanel->Object().SetActive(false);
        }
        break;
      }
    }
  }
  LoadBuildingDesc(answer);
}

void ClanCityConstructView::LoadBuildingDesc(const VTQ_ClanBuildingResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  auto& t = *table;
  // The city's name is its title as it stands: the title pattern's id names another text here.
  VTRefDataExtension::SetText(t, TitleLabel, answer.PointName().Str());
  VTRefDataExtension::SetText(t, EnvironmentLabel, answer.Environment().Str());
  VTRefDataExtension::SetSpriteName(t, EnvironmentIcon, answer.EnvironmentIcon());
  VTRefDataExtension::SetText(t, AffairsLabel, std::to_string(answer.MilitaryAffairs()));
  VTRefDataExtension::SetText(t, ProsperityLabel, std::to_string(answer.Prosperous()));
  VTRefDataExtension::SetText(t, TroopsLabel, std::to_string(answer.TroopsNumber()));
  // As with the bonus lines further down, a field the answer does not set leaves the cells from
  // the previous answer in place.
  if (answer.__isset.produceResources) {
    VTRefDataExtension::UpdateListRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
        t, ProduceGrid, ProduceTemplate, itemData6s, answer.ProduceResources(),
        [](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& resource) {
          cell.SetMode(ui::ItemCellView::Mode::Normal);
          cell.SetScale(kProduceScale);
          cell.SetData(resource);
          // The handler works on the cell it is given and captures nothing, so it does not tie the
          // cell to this screen.
          cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
              [](Ref<ui::ItemCellView> c) { ui::ViewUtils::ShowItemTip(c); }));
        },
        nullptr, nullptr, true);
  }
  if (answer.__isset.addDescs) {
    VTRefDataExtension::UpdateListRef<ClanTextLine, protocol::String>(
        t, BonusGrid, BonusTemplate, addDescs, answer.AddDescs(),
        [](ClanTextLine& line, const protocol::String& text) { line.Init(text.Str()); }, nullptr,
        nullptr, true);
  }
}

// Name, icon and id are copied out of the record because the transport panel needs them later,
// when a refresh may have given the cell another building.
void ClanCityConstructView::OnItemClick(Ref<ClanBuildingItem> item) {
  if (!item || !item->VTThriftData()) return;
  currentBuildingItem = item;
  _name = item->VTThriftData()->Name().Str();
  _icon = item->VTThriftData()->Icon();
  BuildId = item->VTThriftData()->Build_id();
  if (clanBuildingDetailPanel) return ShowDetail(item);
  // A tap during loading starts no second load but has already replaced currentBuildingItem. After
  // a tap on one building and then on another, the panel opens on the second.
  if (loadingDetail) return;
  loadingDetail = true;
  Ref<ClanCityConstructView> self(this);
  Ref<engine::Transform> mount(RefData()->GetEngineElementTransform(DetailMount));
  ui::ViewUtils::LoadComponent<ClanBuildingDetailPanel>(
      kDetailComponent, mount, [self](const Ref<ClanBuildingDetailPanel>& panel) {
        // Loading ends later, so the callback checks that the screen is still there. The panel is
        // kept even if no building is current by then; it is just not filled.
        if (!self) return;
        self->loadingDetail = false;
        self->clanBuildingDetailPanel = panel;
        if (self->currentBuildingItem) self->ShowDetail(self->currentBuildingItem);
      });
}

// Sets what the panel's buttons rely on before filling it: _point goes into the transport request,
// and parentView is used when the panel closes.
void ClanCityConstructView::ShowDetail(Ref<ClanBuildingItem> item) {
  if (!clanBuildingDetailPanel) return;
  clanBuildingDetailPanel->parentView = Ref<ClanCityConstructView>(this);
  clanBuildingDetailPanel->_point = PointId;
  clanBuildingDetailPanel->Object().SetActive(true);
  clanBuildingDetailPanel->Init(item);
}

void ClanCityConstructView::ShowTransport() {
  // Captures nothing and takes the screen as an argument, so the same steps serve a panel already
  // loaded and the load callback. It reads the cache when it runs and so uses the latest answer.
  auto fill = [](ClanCityConstructView& view) {
    Ref<ClanTransportTroopPanel> panel = view.clanTransportTroopPanel;
    panel->PointId = view.PointId;
    panel->BuildId = view.BuildId;
    panel->Object().SetActive(true);
    panel->Init(view._cacheBuildingResponse, view._name, view._icon, view.PointName);
  };
  if (clanTransportTroopPanel) return fill(*this);
  // Nothing is lost by returning here: the pending callback will fill the panel from the answer
  // cached by then.
  if (loadingTransport) return;
  loadingTransport = true;
  Ref<ClanCityConstructView> self(this);
  Ref<engine::Transform> mount(RefData()->GetEngineElementTransform(TransportMount));
  ui::ViewUtils::LoadComponent<ClanTransportTroopPanel>(
      kTransportComponent, mount, [self, fill](const Ref<ClanTransportTroopPanel>& panel) {
        if (!self) return;
        self->loadingTransport = false;
        self->clanTransportTroopPanel = panel;
        fill(*self);
      });
}

void ClanCityConstructView::ShowRanking(const List<Ptr<messages::TopPlayerResponse>>& tops) {
  Ref<engine::Transform> mount(RefData()->GetEngineElementTransform(RankMount));
  if (!mount) return;
  // A new ranking replaces the one open, so that no two panels pile up.
  for (int i = mount->ChildCount() - 1; i >= 0; --i) {
    // Children are visited from last to first, so removing one cannot shift the index of those
    // still to come.
    engine::SceneObject& open = mount->GetChild(i).Object();
    // Other objects under the mount are left alone.
    if (open.GetComponent<ClanBuildingRankListPanel>()) {
      open.Scene().Destroy(Ref<engine::SceneObject>(&open));
    }
  }
  // The callback captures the list and not the screen. No field keeps the panel either, since it
  // destroys itself when closed.
  ui::ViewUtils::LoadComponent<ClanBuildingRankListPanel>(
      kRankComponent, mount,
      [tops](const Ref<ClanBuildingRankListPanel>& panel) { panel->Init(tops); });
}

void ClanCityConstructView::OnClickRank() {
  // The ranking opens when the answer arrives in _OnInit as a RankAnswer.
  net::RequestFactory::SendVTQ_ClanBuildingRequest(kRankReq, PointId, 0, nullptr, 0);
}

void ClanCityConstructView::_OnFunction(int keyEvent) {
  // The base class handles the key first, so the ranking key comes on top of what it already does.
  VTSceneViewer::_OnFunction(keyEvent);
  if (keyEvent == RankKey) OnClickRank();
}

void ClanCityConstructView::Describe(engine::ComponentRegistry& registry) {
  // Registers the cells and panels together with the screen that uses them, so one call covers
  // them all. The ranking panel registers its own rows in turn.
  ClanBuildingItem::Describe(registry);
  ClanTextLine::Describe(registry);
  ClanBuildingDetailPanel::Describe(registry);
  ClanBuildingRankListPanel::Describe(registry);
  ClanTransportTroopPanel::Describe(registry);
  registry.Register<ClanCityConstructView>(
      [](engine::ComponentDescriber<ClanCityConstructView>& d) {
        ui::DescribeScreen<ClanCityConstructView>(d);
        d.Method("OnClickRank", &ClanCityConstructView::OnClickRank);
      });
}

}  // namespace vt::clan
