/*
 * Runs the trials screen, from the list of rows to the panel of an opened trial. Starting the
 * screen sends the list request, and server answers come in through _OnInit, which branches on the
 * answer's type to build the rows, fill the panel or refresh one entry. A tap on an open row goes
 * through the row's callback to ItemClick, which remembers the row in currentClick and either asks
 * for its generals or first loads the panel. The panel stays in detailPanel after its first load,
 * so later taps reuse it.
 */
#include "features/pve/trials/jungle_dungeon_view.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/pve/trials/jungle_dungeon_detail_panel.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_DungeonTrialsResponse;
using ui::VTRefDataExtension;

}  // namespace

// ---- a trial ----------------------------------------------------------------------------------

void JungleItem::Init(const Ptr<VTQ_DungeonTrialsResponse>& trial) {
  // The trial is stored before the element table is checked, so taps and UpdateData's search by id
  // work from the newest data even when there is nothing to draw on.
  Response = trial;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !trial) return;
  VTRefDataExtension::SetText(*table, NameLabel, trial->Name().Str());
  VTRefDataExtension::SetText(*table, FightLabel, std::to_string(trial->Fight_num()));
  VTRefDataExtension::SetText(*table, ConditionLabel, trial->ConditionDesc().Str());
  VTRefDataExtension::SetText(*table, DescLabel, trial->Description().Str());
  VTRefDataExtension::SetText(*table, TimesLabel, trial->TimsDesc().Str());
  if (table->Exist(Picture)) {
    VTRefDataExtension::SetTexture(*table, Picture, trial->ImageID(), kPictureResource, nullptr,
                                   kPicturePriority);
  }
  // State 0 greys the row, while OnFunction opens a trial whose state is above 0.
  CheckState(trial->State() == 0);
}

// A closed trial greys its picture, its ground and its texts but its condition. Each text takes
// the grey of its own colour, so that on the row's parchment it stays as dark, and as readable,
// as it was; an open trial gives a row that was closed before its texts' own colours back.
void JungleItem::CheckState(bool grey) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(Picture)) VTRefDataExtension::SetTextureGray(*table, Picture, grey);
  for (int id : {NameLabel, FightLabel, DescLabel, TimesLabel}) {
    if (!table->Exist(id)) continue;
    if (grey) {
      VTRefDataExtension::SetLabelGray(*table, id, true);
    } else {
      VTRefDataExtension::SetColor(*table, id, VTRefDataExtension::GetDefaultColor(*table, id));
    }
  }
  if (table->Exist(Background)) VTRefDataExtension::SetSpriteGray(*table, Background, grey);
}

void JungleItem::OnFunction() {
  // A closed trial, a row without data and a row without a callback all end in the message below.
  if (Callback && Response && Response->State() > 0) return Callback(Ref<JungleItem>(this));
  resources::DialogMgr::Instance()->OpenMessage(kClosedText, false);
}

void JungleItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case OpenKey: return OnFunction();
    default: break;
  }
}

void JungleItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<JungleItem>();
}

// ---- the screen -------------------------------------------------------------------------------

void JungleDungeonView::_OnStart() {
  VTSceneViewer::_OnStart();
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, Hidden, false);
  net::RequestFactory::Send_VTQ_DungeonTrialsRequest(TrialsListRequest, 0, 0);
}

void JungleDungeonView::HandleGotoExtraEvent(int extraId) {
  VTSceneViewer::HandleGotoExtraEvent(extraId);
  // The number is only kept here, since the rows may not exist yet; InitView acts on it once the
  // list has been built.
  _extraId = extraId;
}

void JungleDungeonView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_DungeonTrialsListResponse>& answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case TrialsListAnswer:
      if (answer->__isset.trailsList) InitView(answer->TrailsList());
      return;
    case TrialsGeneralsAnswer:
      // The generals' answer is shown under the trial of the row clicked last, which is why
      // currentClick must be set before the request goes out. Without a loaded panel the answer is
      // dropped.
      if (answer->__isset.trailsGeneralList && detailPanel) {
        detailPanel->InitParentData(currentClick ? currentClick->Response : nullptr);
        detailPanel->Init(answer->TrailsGeneralList());
      }
      return;
    case TrialsUpdateAnswer:
      // An update may carry a trial, a general or both. The two parts are handled independently,
      // and the first entry of each list is the one applied.
      if (answer->__isset.trailsList && answer->TrailsList() && !answer->TrailsList().Empty())
        UpdateData(answer->TrailsList()[0]);
      if (answer->__isset.trailsGeneralList && answer->TrailsGeneralList() &&
          !answer->TrailsGeneralList().Empty() && detailPanel)
        detailPanel->UpdateData(answer->TrailsGeneralList()[0]);
      return;
    default: break;
  }
}

void JungleDungeonView::InitView(const List<Ptr<VTQ_DungeonTrialsResponse>>& trials) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !trials) return;
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(ListScroll)) {
    // Four trials or fewer lock the list with a zero movement, and a fifth lets it move
    // vertically. A scroll view set to another movement mode keeps its own behaviour.
    if (scroll->movement == ui::UIScrollView::Movement::Custom) {
      scroll->customMovement =
          trials.Count() > kRowsWithoutScroll ? glm::vec2(0, 1) : glm::vec2(0, 0);
    }
  }
  VTRefDataExtension::UpdateListRef<JungleItem, Ptr<VTQ_DungeonTrialsResponse>>(
      *this, TrialGrid, TrialTemplate, jungleItems, trials,
      [this](JungleItem& row, const Ptr<VTQ_DungeonTrialsResponse>& trial) {
        row.Callback = Bind(this, &JungleDungeonView::ItemClick);
        row.Init(trial);
      },
      nullptr, nullptr, true);
  VTRefDataExtension::Reposition(*table, TrialGrid);
  // The jump is put off to an end-of-frame tick, so it does not run inside the list build.
  // OpenExtra then reads the number again and clears it.
  if (_extraId != 0) {
    core::VTTickHelper::Waitfor(Bind(this, &JungleDungeonView::OpenExtra), 1,
                                core::FrameCountType::EndOfFrame, this);
  }
}

// A goto command names the trial to open, counted from 1.
void JungleDungeonView::OpenExtra() {
  int shown = 0;
  // Active rows are counted rather than the vector's size, so that hidden ones cannot be opened.
  // With six rows of which the first four are active, the number 4 opens index 3 and the number 5
  // opens nothing.
  for (const Ref<JungleItem>& row : jungleItems) shown += row && row->Object().ActiveSelf();
  if (_extraId >= 1 && _extraId <= shown) ItemClick(jungleItems[static_cast<size_t>(_extraId - 1)]);
  // Cleared even when the number was out of range, so a later list answer does not repeat the
  // jump.
  _extraId = 0;
}

void JungleDungeonView::ItemClick(Ref<JungleItem> row) {
  if (!row || !row->Response) return;
  // Set before the panel is looked at: a tap made while the panel is loading changes nothing but
  // this, and OnPanelLoaded then opens the trial tapped last.
  currentClick = row;
  if (detailPanel) {
    detailPanel->Object().SetActive(true);
    net::RequestFactory::Send_VTQ_DungeonTrialsRequest(TrialsOpenRequest,
                                                       row->Response->Trials_id(), 0);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  // One load runs at a time, and a screen without the mount element starts none.
  if (panelLoading_ || !table || !table->Exist(PanelMount)) return;
  panelLoading_ = true;
  app::LoadUnder<JungleDungeonDetailPanel>(JungleDungeonDetailPanel::kComponentId,
                                           *table->GetEngineElementTransform(PanelMount),
                                           Bind(this, &JungleDungeonView::OnPanelLoaded));
}

// The open trial's panel would be drawn over a screen opened above the trials (its own panel
// stands in front of the screen's): it is put away meanwhile and shown again on the way back.
void JungleDungeonView::_OnBackground(bool topViewerIsfullScreen, int topSceneId) {
  VTSceneViewer::_OnBackground(topViewerIsfullScreen, topSceneId);
  // A panel that was already hidden does not set the flag, so coming back to the trials does not
  // reopen a panel that had been closed.
  if (!detailPanel || !detailPanel->Object().ActiveSelf()) return;
  detailPanel->Object().SetActive(false);
  panelPutAway_ = true;
}

void JungleDungeonView::_OnForceground(bool topViewerIsfullScreen) {
  VTSceneViewer::_OnForceground(topViewerIsfullScreen);
  if (!panelPutAway_) return;
  panelPutAway_ = false;
  if (detailPanel) detailPanel->Object().SetActive(true);
}

void JungleDungeonView::OnPanelLoaded(Ref<JungleDungeonDetailPanel> panel) {
  // Cleared before the null check, so that after a failed load the next tap can try again.
  panelLoading_ = false;
  // A missing panel leaves the trial unopened.
  if (!panel) return;
  detailPanel = panel;
  if (currentClick && currentClick->Response) {
    net::RequestFactory::Send_VTQ_DungeonTrialsRequest(TrialsOpenRequest,
                                                       currentClick->Response->Trials_id(), 0);
  }
}

void JungleDungeonView::UpdateData(const Ptr<VTQ_DungeonTrialsResponse>& trial) {
  if (!trial) return;
  for (const Ref<JungleItem>& row : jungleItems) {
    // Rows are matched by trial id, and the first match ends the search. An id that no row holds
    // changes nothing.
    if (!row || !row->Response || row->Response->Trials_id() != trial->Trials_id()) continue;
    row->Init(trial);
    if (detailPanel) detailPanel->InitParentData(row->Response);
    return;
  }
}

void JungleDungeonView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

void JungleDungeonView::Describe(engine::ComponentRegistry& registry) {
  // The row and the panel are registered along with the screen, so one call to this method covers
  // the types the trials need.
  JungleItem::Describe(registry);
  JungleDungeonDetailPanel::Describe(registry);
  registry.Register<JungleDungeonView>(ui::DescribeScreen<JungleDungeonView>);
}

}  // namespace vt::pve
