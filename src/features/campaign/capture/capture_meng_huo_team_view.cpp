/*
 * Edits the player's troops and sends them to the server. Three records must change together:
 * _troops holds the ids that are sent, _currentTroops the rows showing them, and _battleGenerals
 * the ids already placed, whose cards are hidden. A reply goes through _OnInit to FillTroops,
 * which rebuilds all three from copies. A tap goes through OnClickRightGeneral to the edited row,
 * whose AddGeneral writes the id into the list it shares with _troops. Fill, clear and save then
 * pass a list to Send, which locks those keys for a short time.
 */
#include "features/campaign/capture/capture_meng_huo_team_view.h"

#include <algorithm>

#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "features/campaign/capture/capture_meng_huo_team_item.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::campaign {
namespace {

using messages::VTQ_CaptureMengHuoResponse;
using messages::VTQ_GeneralResponse;
using ui::VTGeneralIconItem;
using ui::VTRefDataExtension;
using Kind = messages::VTQ_CaptureMengHuoResponseReqType;
using Op = messages::VTQ_CaptureMengHuoRequestReqType;

// Null while no capture map is registered, so each caller has to allow for that.
Ptr<ICaptureMengHuoParent> Map() {
  return core::VTServices::Find<ICaptureMengHuoParent>();
}

}  // namespace

void CaptureMengHuoTeamView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_CaptureMengHuoResponse>& reply = VTThriftData();
  if (!reply) return;
  switch (static_cast<Kind>(reply->ReqType())) {
    case Kind::Troops: {
      VTGeneralIconItem::SetRelevantNodes(VTGeneralIconItem::kCaptureBoard);
      // Runs before the tab opens, because the cards are hidden by _battleGenerals, which is
      // filled here. On the first reply _curShowCategory is still -1, so the general list is left
      // to the tab.
      FillTroops();
      Ref<core::IVTRefData> table = RefData();
      if (auto tab = table ? table->GetEngineElement<ui::VTUIEventTrigger>(FirstTab) : nullptr) {
        tab->HandleTriggers(true, false);
      } else {
        // Without the tab button the same category is opened directly, so the list of generals is
        // filled either way.
        _OnFunction(FirstCategoryKey);
      }
      return;
    }
    // A saved reply rebuilds the troops and refreshes the category already chosen, without going
    // back to the first tab.
    case Kind::TroopsSaved: return FillTroops();
    default: return;
  }
}

// With no map the limit is 0, so the checks against it add no further troop.
int32_t CaptureMengHuoTeamView::MaxTroops() const {
  Ptr<ICaptureMengHuoParent> parent = Map();
  return parent ? parent->CanEditorMaxTroop() : 0;
}

bool CaptureMengHuoTeamView::CalaculateTroopDead(const TroopIds& generalIds) const {
  // The namespace is needed: inside the class the member of the same name hides the free function.
  return campaign::CalaculateTroopDead(Map().Get(), generalIds);
}

// Six zeros are stored from the start because a row writes a general's id only at an index the
// list already has. The result is the new troop's index.
int32_t CaptureMengHuoTeamView::CreateNewTroop() {
  auto troop = TroopIds::Make();
  for (int i = 0; i < kSites; ++i) troop.Add(0);
  _troops.Add(troop);
  return _troops.Count() - 1;
}

bool CaptureMengHuoTeamView::Placed(int32_t generalId) const {
  return std::find(_battleGenerals.begin(), _battleGenerals.end(), generalId) !=
         _battleGenerals.end();
}

void CaptureMengHuoTeamView::Unplace(int32_t generalId) {
  // Removes every occurrence of the id, so Placed is false afterwards even if a reply listed the
  // general twice.
  _battleGenerals.erase(std::remove(_battleGenerals.begin(), _battleGenerals.end(), generalId),
                        _battleGenerals.end());
}

// Adds the data first and the row after it, as the row needs the index and the shared list. The
// new row becomes the one being edited, so the next tap lands in it.
Ref<CaptureMengHuoTeamItem> CaptureMengHuoTeamView::AddTroopItem() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  const int32_t index = CreateNewTroop();
  Ref<CaptureMengHuoTeamItem> item =
      core::VTRefDataBaseExtension::Instantiate<CaptureMengHuoTeamItem>(*table, TroopGrid,
                                                                        kTroopTemplate);
  if (!item) return nullptr;
  item->Object().SetActive(true);
  item->OnDisband = Bind(this, &CaptureMengHuoTeamView::OnDisband);
  item->Init(index, _troops[index]);
  _currentOperationTroop = item;
  _currentTroops.push_back(item);
  return item;
}

void CaptureMengHuoTeamView::FillTroops() {
  _battleGenerals.clear();
  _currentOperationTroop = nullptr;
  _troops = TroopList::Make();
  const Ptr<VTQ_CaptureMengHuoResponse>& reply = VTThriftData();
  if (reply && reply->BattleList() && !reply->BattleList().Empty()) {
    // The lists are copied because editing writes ids and zeros into them; the reply's own lists
    // stay as they were received.
    auto copies = TroopList::Make();
    for (const TroopIds& troop : reply->BattleList()) {
      auto copy = TroopIds::Make();
      if (troop) {
        for (int32_t id : troop) copy.Add(id);
      }
      copies.Add(copy);
    }
    // Indexes are given after this sort. If the server sends a wiped troop and then a living one,
    // the living troop becomes index 0 and the wiped one index 1.
    _troops = SortFightingFirst(Map().Get(), copies);
    for (const TroopIds& troop : _troops) {
      for (int32_t id : troop) {
        if (id > 0) _battleGenerals.push_back(id);
      }
    }
  } else {
    CreateNewTroop();
  }
  // Empty references are dropped first so that the binder reuses live rows only.
  _currentTroops.erase(std::remove_if(_currentTroops.begin(), _currentTroops.end(),
                                      [](const auto& item) { return !item; }),
                       _currentTroops.end());
  int32_t next = 0;
  VTRefDataExtension::UpdateListRef<CaptureMengHuoTeamItem, TroopIds>(
      *this, TroopGrid, kTroopTemplate, _currentTroops, _troops,
      [this, &next](CaptureMengHuoTeamItem& item, const TroopIds& troop) {
        item.OnDisband = Bind(this, &CaptureMengHuoTeamView::OnDisband);
        // The counter gives each row the index of its troop in _troops; OnDisband relies on that
        // match.
        item.Init(next++, troop);
        // The last row with a free site wins: with row 0 full, row 1 holding four and row 2
        // holding two, row 2 is edited.
        if (!item.IsFull()) _currentOperationTroop = Ref<CaptureMengHuoTeamItem>(&item);
      });
  // Rows the binder hid stand for no troop.
  if (_currentTroops.size() > static_cast<size_t>(TroopsCount())) {
    for (size_t k = static_cast<size_t>(TroopsCount()); k < _currentTroops.size(); ++k) {
      if (_currentTroops[k])
        Scene().Destroy(Ref<engine::SceneObject>(&_currentTroops[k]->Object()));
    }
    _currentTroops.resize(static_cast<size_t>(TroopsCount()));
  }
  // Reached with no free site in any row. With three full troops and a limit of five, a fourth
  // empty troop is added; at the limit no row is being edited and taps are refused.
  if (!_currentOperationTroop && TroopsCount() < MaxTroops()) AddTroopItem();
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, TroopGrid);
  // The cards are filled again so that those hidden match the new _battleGenerals. The category is
  // -1 until a tab has been chosen.
  if (_curShowCategory >= 0) FillGeneralByCategory(_curShowCategory);
}

// Category 0 lists every soldier type, any higher one its own type only. Generals whose State or
// GeneralType is not 0 are left out in both cases.
void CaptureMengHuoTeamView::FillGeneralByCategory(int32_t category) {
  auto filter = List<Ptr<VTQ_GeneralResponse>>::Make();
  if (auto generals = state::GeneralMgr::Instance()->GetGenerals()) {
    for (const auto& general : generals) {
      if (!general || general->State() != 0 || general->GeneralType() != 0) continue;
      if (category > 0 && general->Soldiers_type() != category) continue;
      filter.Add(general);
    }
  }
  if (filter.Empty()) return;
  std::vector<Ptr<VTQ_GeneralResponse>> sorted(filter.begin(), filter.end());
  // Strongest first, which is also the order in which OneKeyEditorTroops places them. Generals of
  // equal value may come in any order, as std::sort does not keep it.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a->General_fighting_capacity_long() > b->General_fighting_capacity_long();
  });
  _currentFilter = List<Ptr<VTQ_GeneralResponse>>::Make();
  for (const auto& general : sorted) _currentFilter.Add(general);
  VTRefDataExtension::UpdateListPoolUnitRef<VTGeneralIconItem, Ptr<VTQ_GeneralResponse>>(
      *this, GeneralGrid, kIconCard, VTRefDataExtension::kUIComponentResType, _currentIconItems,
      _currentFilter, [this](VTGeneralIconItem& cell, const Ptr<VTQ_GeneralResponse>& general) {
        Ptr<ICaptureMengHuoParent> parent = Map();
        cell.AdditionalData(parent ? parent->GetAttributesByGeneralId(general->General_id())
                                   : nullptr);
        cell.SetMode(VTGeneralIconItem::Mode::SimpleWithName);
        cell.SetGeneral(general, false);
        cell.FillAdditionalData();
        cell.SetClickEvent(Bind(this, &CaptureMengHuoTeamView::OnClickRightGeneral));
        // A placed general keeps its card, only hidden, so that ShowCellAgain can bring it back
        // without filling the list again.
        cell.Object().SetActive(!Placed(general->General_id()));
      });
}

void CaptureMengHuoTeamView::OnClickRightGeneral(Ref<ui::VTGeneralAbstractItem> item) {
  if (!item || !item->VTThriftData()) return;
  const Ptr<VTQ_GeneralResponse>& general = item->VTThriftData();
  Ptr<ICaptureMengHuoParent> parent = Map();
  auto state = parent ? parent->GetAttributesByGeneralId(general->General_id()) : nullptr;
  // A general the event does not know is refused like a fallen one.
  if (!state || state->Hp() <= 0 || !_currentOperationTroop) return;
  if (Placed(general->General_id())) return;
  // The records below change only after the row has accepted the general; a full row returns false
  // and leaves everything as it was.
  if (!_currentOperationTroop->AddGeneral(general)) return;
  _battleGenerals.push_back(general->General_id());
  item->Object().SetActive(false);
  Ref<core::IVTRefData> table = RefData();
  if (table) VTRefDataExtension::Reposition(*table, GeneralGrid);
  // The sixth general fills the row. Below the limit AddTroopItem opens the next one and makes it
  // the edited row; at the limit the full row stays chosen and refuses further taps.
  if (_currentOperationTroop->IsFull() && TroopsCount() < MaxTroops()) {
    AddTroopItem();
    if (table) VTRefDataExtension::Reposition(*table, TroopGrid);
  }
}

void CaptureMengHuoTeamView::ShowCellAgain(int32_t generalId) {
  for (const auto& cell : _currentIconItems) {
    if (!cell || !cell->VTThriftData() || cell->VTThriftData()->General_id() != generalId) continue;
    // A general of another type stays hidden while a single type is listed; category 0 shows all
    // types.
    if (_curShowCategory == 0 || cell->VTThriftData()->Soldiers_type() == _curShowCategory) {
      cell->Object().SetActive(true);
    }
  }
}

// Takes a troop out of the data, frees its generals, removes its row and renumbers the rest. The
// index comes from the row's TeamId and is checked against the list first.
void CaptureMengHuoTeamView::OnDisband(int32_t index) {
  if (index < 0 || index >= TroopsCount()) return;
  // This handle keeps the troop's list usable after RemoveAt below.
  TroopIds troop = _troops[index];
  for (int32_t k = 0; k < troop.Count(); ++k) {
    if (troop[k] > 0) {
      Unplace(troop[k]);
      ShowCellAgain(troop[k]);
    }
    troop[k] = 0;
  }
  _troops.RemoveAt(index);
  // The row is found by its TeamId, not by its place in the vector.
  auto found = std::find_if(_currentTroops.begin(), _currentTroops.end(),
                            [index](const auto& item) { return item && item->TeamId() == index; });
  bool followed = false;
  if (found != _currentTroops.end()) {
    Ref<CaptureMengHuoTeamItem> item = *found;
    // Read before the erase, which invalidates the iterator.
    followed = found + 1 != _currentTroops.end();
    _currentTroops.erase(found);
    item->Object().SetActive(false);
    item->ClearSiteToEmpty();
    Scene().Destroy(Ref<engine::SceneObject>(&item->Object()));
  }
  for (const auto& item : _currentTroops) {
    // Follows RemoveAt: after troop 1 of 0 to 3 goes, rows 2 and 3 become 1 and 2, matching the
    // shortened list.
    if (item && item->TeamId() > index) item->SetIndex(item->TeamId() - 1);
  }
  // When rows followed the removed one, the last row is edited next, or a new one if that is full
  // and the limit allows it. When the last row itself was disbanded, an empty row takes its place,
  // which brings the list back to its former length.
  if (followed && !_currentTroops.empty()) {
    Ref<CaptureMengHuoTeamItem> last = _currentTroops.back();
    if (last->IsFull() && TroopsCount() < MaxTroops()) {
      AddTroopItem();
    } else {
      _currentOperationTroop = last;
    }
  } else {
    AddTroopItem();
  }
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, TroopGrid);
    VTRefDataExtension::Reposition(*table, GeneralGrid);
  }
  // A second disband within the delay restarts the wait, so the view scrolls back once.
  if (scrollBack_) StopRoutine(scrollBack_);
  scrollBack_ = StartRoutine(ScrollBack());
}

engine::Routine CaptureMengHuoTeamView::ScrollBack() {
  co_await engine::WaitSeconds(kScrollBackSeconds);
  // The table is fetched after the wait, not before it, so the routine works with what the screen
  // has by then.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(GeneralScroll)) {
    VTRefDataExtension::RepositionUIPanel(*table, GeneralScroll);
  }
}

// Empties the data and destroys the rows. No troop is left to edit afterwards, so taps are refused
// until FillTroops runs again and makes an empty one.
void CaptureMengHuoTeamView::ClearTroops() {
  for (const auto& item : _currentTroops) {
    if (!item) continue;
    if (item->TeamId() >= 0 && item->TeamId() < TroopsCount()) {
      TroopIds troop = _troops[item->TeamId()];
      for (int32_t k = 0; k < troop.Count(); ++k) {
        // The card is shown before the id is zeroed, as the id is what finds it. The placed list
        // needs no single removals because it is cleared as a whole below.
        if (troop[k] > 0) ShowCellAgain(troop[k]);
        troop[k] = 0;
      }
    }
    item->Object().SetActive(false);
    item->ClearSiteToEmpty();
    Scene().Destroy(Ref<engine::SceneObject>(&item->Object()));
  }
  _troops = TroopList::Make();
  _currentTroops.clear();
  _battleGenerals.clear();
  _currentOperationTroop = nullptr;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, TroopGrid);
    VTRefDataExtension::Reposition(*table, GeneralGrid);
  }
  StartRoutine(ScrollBothBack());
}

engine::Routine CaptureMengHuoTeamView::ScrollBothBack() {
  // The grids settle over the next frames; the views go back to their start once they have.
  for (int frame = 0; frame < kClearedFrames; ++frame) co_await engine::WaitEndOfFrame();
  Ref<core::IVTRefData> table = RefData();
  if (!table) co_return;
  for (int view : {GeneralScroll, TroopScroll}) {
    if (table->Exist(view)) VTRefDataExtension::RepositionUIPanel(*table, view);
  }
}

// Places the visible cards in their order, strongest first, through the same path as a tap, so
// fallen generals are passed over. With one empty row, a limit of two and 14 living generals, six
// go to each row and the last two are refused.
void CaptureMengHuoTeamView::OneKeyEditorTroops() {
  // Looping over a copy keeps the iteration valid whatever a tap does to _currentIconItems.
  const std::vector<Ref<VTGeneralIconItem>> cells = _currentIconItems;
  for (const auto& cell : cells) {
    if (!cell || !cell->Object().ActiveSelf() || !cell->VTThriftData()) continue;
    if (Placed(cell->VTThriftData()->General_id())) continue;
    OnClickRightGeneral(Ref<ui::VTGeneralAbstractItem>(cell.Get()));
  }
}

TroopList CaptureMengHuoTeamView::TroopsToSend() const {
  auto battleList = TroopList::Make();
  if (!_troops) return battleList;
  for (const TroopIds& troop : _troops) {
    // Troops of zeros alone are left out, such as the empty row kept ready for editing. Zeros
    // inside a troop that holds a general are copied, so the generals keep their sites.
    if (!troop || std::all_of(troop.begin(), troop.end(), [](int32_t id) { return id == 0; })) {
      continue;
    }
    auto copy = TroopIds::Make();
    for (int32_t id : troop) copy.Add(id);
    battleList.Add(copy);
  }
  return battleList;
}

void CaptureMengHuoTeamView::Send(const TroopList& battleList) {
  // The lock ends after _clickInterval seconds, whether or not the reply has come.
  _isLockClick = true;
  StartRoutine(Unlock());
  net::RequestFactory::SendVTQ_CaptureMengHuoRequest(static_cast<int8_t>(Op::SaveTroops), 0, 0, 0,
                                                     0, battleList, 0);
}

engine::Routine CaptureMengHuoTeamView::Unlock() {
  co_await engine::WaitSeconds(_clickInterval);
  _isLockClick = false;
}

void CaptureMengHuoTeamView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  // Category keys are handled ahead of the lock, so tabs still work just after a send. Key 1 gives
  // category 0, all types, and key 3 gives category 2.
  if (keyEvent >= FirstCategoryKey && keyEvent <= LastCategoryKey) {
    _curShowCategory = keyEvent - FirstCategoryKey;
    return FillGeneralByCategory(_curShowCategory);
  }
  if (_isLockClick) return;
  switch (keyEvent) {
    case FillKey: OneKeyEditorTroops(); return Send(TroopsToSend());
    // Sends an empty list, so clearing takes effect on the server without a separate save.
    case ClearKey: ClearTroops(); return Send(TroopList::Make());
    case SaveKey: return Send(TroopsToSend());
    default: break;
  }
}

void CaptureMengHuoTeamView::_OnDestroy() {
  ReleaseEventParts();
  VTSceneViewer::_OnDestroy();
}

void CaptureMengHuoTeamView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoTeamView>(ui::DescribeScreen<CaptureMengHuoTeamView>);
}

}  // namespace vt::campaign
