#include "features/clan_fight/troops/satrap_viewer.h"

#include <charconv>

#include "app/config/const_dict.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"
#include "protocol/clan/clan_fight_point.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::clan_fight {
namespace {

// The message as a decimal integer; 0 for anything else.
int32_t ParsePoint(const std::string& msg) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(msg.data(), msg.data() + msg.size(), value);
  return error == std::errc() && end == msg.data() + msg.size() ? value : 0;
}

}  // namespace

engine::Transform* SatrapViewer::ItemParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(TabStrip) : nullptr;
}

engine::Transform* SatrapViewer::ComponetParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(ComponentArea) : nullptr;
}

void SatrapViewer::SetTitle(const std::string& title) {
  if (Ref<ui::VTUIBackground> background = BackgroundComp()) background->SetTitle(title);
  if (Ref<core::IVTRefData> table = RefData())
    ui::VTRefDataExtension::SetText(*table, TitleLabel, title);
}

void SatrapViewer::HandleGotoMsg(const std::string& msg) {
  if (msg.empty()) return;
  currentPoint_ = ParsePoint(msg);
  SetTitle(app::ConstDict::Instance()->Get(kGotoTitle));
  // The screen's own heading names the point as soon as it is known; the window's title takes it
  // when the background arrives.
  if (Ptr<messages::ClanFightPointResponse> point =
          currentPoint_ != 0 ? ClanFightCtrl::Instance()->GetPoint(currentPoint_) : nullptr) {
    if (Ref<core::IVTRefData> table = RefData())
      ui::VTRefDataExtension::SetText(*table, TitleLabel, point->PointName().Str());
  }
  NavigationButtonInvisable();
  pointTaken_ = true;
  // The tabs may have come before the goto: the first is shown now, or the shown one is told.
  if (Ref<engine::SceneObject> shown = currentShowItem()) {
    ReadyFinish(*shown);
  } else {
    ShowFirstTab();
  }
}

void SatrapViewer::ShowFirstTab() {
  const auto& tabs = NavigationItems();
  if (!tabs.empty() && tabs.front()) tabs.front()->_OnFunction(0);
}

void SatrapViewer::HandleGotoExtraEvent(int extraId) {
  RecordSubComponent(extraId);
}

void SatrapViewer::NavigationButtonInvisable() {
  Ptr<messages::ClanFightPointResponse> point = ClanFightCtrl::Instance()->GetPoint(currentPoint_);
  if (!point) return;
  const bool own = point->Clan_id() ==
                   state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
  const auto& tabs = NavigationItems();
  // The tabs stand in the order of their function ids; the first always stays.
  for (size_t i = 1; i < tabs.size(); ++i) {
    if (tabs[i]) tabs[i]->Object().SetActive(own);
  }
}

void SatrapViewer::NavigationItemPostProcess() {
  NavigationButtonInvisable();
  // The panels want the point: the first tab waits for the goto that names it.
  if (pointTaken_ && !currentShowItem()) ShowFirstTab();
}

void SatrapViewer::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  if (currentPoint_ == 0) return;
  if (Ptr<messages::ClanFightPointResponse> point =
          ClanFightCtrl::Instance()->GetPoint(currentPoint_)) {
    background.SetTitle(point->PointName().Str());
  }
}

void SatrapViewer::ReadyFinish(engine::SceneObject& subComponent) {
  // The garrison's page holds two panels, its players and its troops: each is told the point.
  subComponent.BroadcastMessage(kPanelMessage, engine::Value(static_cast<int64_t>(currentPoint_)));
}

void SatrapViewer::_OnCachePop() {
  NavigationView::_OnCachePop();
  if (Ref<engine::SceneObject> shown = currentShowItem()) ReadyFinish(*shown);
}

void SatrapViewer::PlayAnimOff(Callback<void()>) {
  // Destroyed on close rather than cached: the point comes from each opening's goto message.
  NavigationView::PlayAnimOff(nullptr);
  const Ptr<data::ScenePrefabItem>& row = GetConfigure();
  const int8_t cached = row ? row->CacheInMemory() : int8_t{0};
  if (row) row->SetCacheInMemory(0);
  OnUnload();
  if (row) row->SetCacheInMemory(cached);
}

void SatrapViewer::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void SatrapViewer::Describe(engine::ComponentRegistry& registry) {
  ClanFightTroopsListPanel::Describe(registry);
  registry.Register<SatrapViewer>(
      [](engine::ComponentDescriber<SatrapViewer>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan_fight
