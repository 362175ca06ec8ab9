/*
 * Shows what a won stage offers and leads on to sweeping it or fighting it. FillData picks the
 * normal or elite page by the offer's state, hands it the offer and takes over the page's
 * follow-up as OnChildClose. A page button goes through CloseTip, which marks the close as the
 * page's own and then sends the tip back. PlayAnimOff ends in AfterClose, which runs the follow-up
 * if that mark is set and then unloads the tip. The follow-up opens the count dialog or, from the
 * normal page's fight button, the formation editor.
 */
#include "features/pve/sweep/suppress_tip_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/pve/sweep/suppress_send_tip.h"
#include "features/pve/sweep/sweep_screens.h"
#include "net/request_factory.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
constexpr int32_t kPveEmbattle = 1;
constexpr int8_t kFightReq = 3;
// Held from _OnStart to _OnDestroy, and read by Open().
Ref<SuppressTipView> openTip;

}  // namespace

// A page. ----------------------------------------------------------------------------------------

void SuppressTipPage::SetData(const Offer& offer) {
  // Stored before the null check, so a null offer clears Data while the labels and drops stay as
  // they were.
  Data = offer;
  if (!offer) return;
  if (CostLabel) CostLabel->SetText(std::to_string(offer->Food()));
  if (const Ref<ui::UILabel>& title = TitleWidget()) {
    title->SetText(offer->Dungeon_general_name().Str() +
                   app::ConstDict::Instance()->Get(TitleSuffixText()));
  }
  BuildDrops();
  OnClose = FollowUp();
}

void SuppressTipPage::BuildDrops() {
  // A missing offer or output list becomes an empty list, so Build is handed a list either way.
  const auto drops =
      Data && Data->OutputList() ? Data->OutputList() : ui::ResourcePrefabControl::Records::Make();
  // Once the list control has loaded, a refill goes straight to it; before that, the load below
  // has to finish first.
  if (control) return control->Build(drops);
  if (!ResourcesTable) return;
  ui::ViewUtils::LoadAwards(
      ResourcesTable, loading,
      [self = Ref<SuppressTipPage>(this)](const Ref<ui::ResourcePrefabControl>& loaded) {
        // The page may be gone by the time the control arrives.
        if (!self || !loaded) return;
        self->control = loaded;
        // Applied once, on loading, so LimitItemNum has to be set before the first SetData. Zero
        // leaves the control's own columns.
        if (self->LimitItemNum > 0) loaded->StyleColumns(self->LimitItemNum);
        loaded->StyleItemScale(1.0f);
        loaded->StylePivot(ui::Pivot::Center);
        // An offer that came while the list was on its way shows now.
        self->BuildDrops();
      });
}

void SuppressTipPage::CloseTip() {
  // The mark must be set before OnBack, because AfterClose reads it to decide whether the
  // follow-up runs.
  if (OnClickButton) OnClickButton(true);
  if (ParentView) ParentView->OnBack();
}

void SuppressTipPage::OpenCountDialog() {
  // The callback holds its own copy of the offer, so filling the dialog does not depend on this
  // page still being there.
  Offer offer = Data;
  OpenSweepScreen<SuppressSendTip>(app::SceneIds::kSweepCount, [offer](SuppressSendTip& dialog) {
    dialog.SetVTThriftData(offer);
  });
}

void SuppressNormalTip::OnClickKillBandit() {
  // Chosen before closing, since the follow-up branches on clickType.
  clickType = FightClick;
  CloseTip();
}

void SuppressNormalTip::OnClickSuppress() {
  const int32_t food =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::food);
  // Checks the price of a single sweep: at a cost of 12, food of 11 shows the message and keeps
  // the tip open, while 12 goes on. The count dialog checks the full cost later.
  if (Data && food < Data->Food()) {
    return resources::DialogMgr::Instance()->OpenMessage(
        app::ConstDict::Instance()->Get(kFoodShortText), false);
  }
  clickType = SuppressClick;
  CloseTip();
}

// SetData makes this callback before any button is pressed, so clickType and Data are read when it
// runs, not when it is made. Without a click it opens nothing.
Callback<void()> SuppressNormalTip::FollowUp() {
  return Bind(this, [this] {
    switch (clickType) {
      case SuppressClick: return OpenCountDialog();
      case FightClick: {
        Offer offer = Data;
        if (!offer) return;
        army::FormationEditorSettings settings;
        settings.embattleType = kPveEmbattle;
        // The request waits until the editor calls onSend; the captured offer supplies the stage's
        // ids even if the page has been torn down.
        settings.onSend = Unbound<void()>([offer] {
          net::RequestFactory::Send_VTQ_DungeonRequest(kFightReq, offer->Dungeon_id(),
                                                       offer->Dungeon_map_id(), 0, 0, 0, 0, 0, 0);
        });
        return army::OpenFormationEditor(std::move(settings));
      }
      default: return;
    }
  });
}

// SuppressTipPage has no Describe of its own, so its shared fields are registered here beside the
// page's title.
void SuppressNormalTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SuppressNormalTip>([](engine::ComponentDescriber<SuppressNormalTip>& d) {
    d.Field("Title", &SuppressNormalTip::Title)
        .Field("CostLabel", &SuppressNormalTip::CostLabel)
        .Field("ResourcesTable", &SuppressNormalTip::ResourcesTable)
        .Method("OnClickKillBandit", &SuppressNormalTip::OnClickKillBandit)
        .Method("OnClickSuppress", &SuppressNormalTip::OnClickSuppress);
  });
}

// No click type is needed, as this page has a single follow-up.
void SuppressEliteTip::OnClickSuppress() {
  CloseTip();
}

Callback<void()> SuppressEliteTip::FollowUp() {
  return Bind(this, [this] { OpenCountDialog(); });
}

void SuppressEliteTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SuppressEliteTip>([](engine::ComponentDescriber<SuppressEliteTip>& d) {
    d.Field("TitleLabel", &SuppressEliteTip::TitleLabel)
        .Field("CostLabel", &SuppressEliteTip::CostLabel)
        .Field("ResourcesTable", &SuppressEliteTip::ResourcesTable)
        .Method("OnClickSuppress", &SuppressEliteTip::OnClickSuppress);
  });
}

// The tip. ---------------------------------------------------------------------------------------

Ref<SuppressTipView> SuppressTipView::Open() {
  return openTip;
}

// The screen's row is set after it wakes, so the tip is known as the open one from its start.
void SuppressTipView::_OnStart() {
  // A tip opened as kCampaignSceneId is not recorded, so Open() does not return it.
  if (SceneId() == kSceneId) openTip = Ref<SuppressTipView>(this);
  VTSceneViewer::_OnStart();
}

void SuppressTipView::_OnDestroy() {
  // Leaves the slot alone when another tip has taken it or this one was never recorded.
  if (openTip.Get() == this) openTip = nullptr;
  VTSceneViewer::_OnDestroy();
}

void SuppressTipView::_OnInit() {
  const Ptr<messages::VTQ_DungeonAllResponse>& record = VTThriftData();
  if (record) FillData(record->DungeonGeneralClearResponse());
}

void SuppressTipView::FillData(const Ptr<messages::VTQ_DungeonGeneralClearResponse>& offer) {
  Ref<core::IVTRefData> table = RefData();
  if (!offer || !table) return;
  // State 0 means the normal page and any other value the elite one. Both are set each time, so a
  // refill can switch pages.
  const bool elite = offer->State() != 0;
  VTRefDataBaseExtension::SetVisible(*table, NormalPage, !elite);
  VTRefDataBaseExtension::SetVisible(*table, ElitePage, elite);
  Ref<SuppressTipPage> page;
  if (Ref<engine::SceneObject> holder =
          table->GetEngineElementSceneObject(elite ? ElitePage : NormalPage)) {
    // Looked up by the shared base class, so the same code serves both pages.
    page = holder->GetComponent<SuppressTipPage>();
  }
  shown = page;
  if (!page) return;
  page->ParentView = Ref<SuppressTipView>(this);
  // Must precede SetData, which may start loading the drop list that uses the column limit.
  page->LimitItemNum = table->GetElement<int32_t>(DropColumns);
  page->SetData(offer);
  // Copied after SetData, because that call is what builds OnClose for this offer.
  OnChildClose = page->OnClose;
  page->OnClickButton = Bind(this, &SuppressTipView::SetChildClose);
}

void SuppressTipView::SetTip(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData())
    ui::VTRefDataExtension::SetText(*table, TipLabel, text);
}

// Whatever the caller asked for, the close ends in the tip's own step, which opens the page's
// follow-up only when a page button closed it: the back key alone leads nowhere.
void SuppressTipView::PlayAnimOff(Callback<void()> callback) {
  (void)callback;
  VTSceneViewer::PlayAnimOff(Bind(this, &SuppressTipView::AfterClose));
}

void SuppressTipView::AfterClose() {
  // The follow-up is copied and the mark cleared before it runs, so a refill during the call
  // cannot disturb it and a second pass would not open it again.
  if (isChildClose) {
    Callback<void()> next = OnChildClose;
    isChildClose = false;
    if (next) next();
  }
  // Needed on both paths: PlayAnimOff dropped the caller's callback, so the tip unloads itself
  // here, after the follow-up has been started.
  OnUnload();
}

// Registers both pages along with the tip, so one call covers all three components.
void SuppressTipView::Describe(engine::ComponentRegistry& registry) {
  SuppressNormalTip::Describe(registry);
  SuppressEliteTip::Describe(registry);
  registry.Register<SuppressTipView>(ui::DescribeScreen<SuppressTipView>);
}

}  // namespace vt::pve
