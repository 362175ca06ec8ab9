#include "features/clan_fight/troops/point_tab_screen.h"

#include "base/numbers.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_point.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::clan_fight {

int32_t PointTabScreen::ParsePoint(const std::string& msg) {
  return TryParseInt32(msg).value_or(0);
}

engine::Transform* PointTabScreen::ItemParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(TabStrip) : nullptr;
}

engine::Transform* PointTabScreen::ComponentParent() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElementTransform(ComponentArea) : nullptr;
}

void PointTabScreen::SetTitle(const std::string& title) {
  if (Ref<ui::VTUIBackground> background = BackgroundComp()) background->SetTitle(title);
  if (Ref<core::IVTRefData> table = RefData())
    ui::VTRefDataExtension::SetText(*table, TitleLabel, title);
}

void PointTabScreen::HandleGotoExtraEvent(int extraId) {
  RecordSubComponent(extraId);
}

void PointTabScreen::NavigationButtonInvisable() {
  Ptr<messages::ClanFightPointResponse> point = ClanFightCtrl::Instance()->GetPoint(currentPoint_);
  if (!point) return;
  const bool own = point->Clan_id() ==
                   state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
  const auto& tabs = NavigationItems();
  // The tabs stand in the order of their function ids; the first always stays.
  for (size_t i = 1; i < tabs.size(); ++i) {
    if (tabs[i]) tabs[i]->Object().SetActive(own);
  }
  if (tabRule.showsFirst && !tabs.empty() && tabs.front()) tabs.front()->Object().SetActive(true);
  if (tabRule.closesGaps) RepositionTabs();
}

void PointTabScreen::ShowFirstTab() {
  const auto& tabs = NavigationItems();
  if (!tabs.empty() && tabs.front()) tabs.front()->_OnFunction(0);
}

void PointTabScreen::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  if (!TitleFromPoint() || currentPoint_ == 0) return;
  if (Ptr<messages::ClanFightPointResponse> point =
          ClanFightCtrl::Instance()->GetPoint(currentPoint_)) {
    background.SetTitle(point->PointName().Str());
  }
}

void PointTabScreen::_OnCachePop() {
  NavigationView::_OnCachePop();
  if (Ref<engine::SceneObject> shown = currentShowItem()) ReadyFinish(*shown);
}

void PointTabScreen::PlayAnimOff(Callback<void()>) {
  // Destroyed on close rather than cached: the point comes from each opening's goto message.
  NavigationView::PlayAnimOff(nullptr);
  UnloadUncached();
}

void PointTabScreen::UnloadUncached() {
  const Ptr<data::ScenePrefabItem>& row = GetConfigure();
  const int8_t cached = row ? row->CacheInMemory() : int8_t{0};
  if (row) row->SetCacheInMemory(0);
  OnUnload();
  if (row) row->SetCacheInMemory(cached);
}

void PointTabScreen::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

}  // namespace vt::clan_fight
