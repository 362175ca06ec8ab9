#include "features/clan_fight/troops/point_tab_screen.h"

#include <optional>

#include "app/config/const_dict.h"
#include "base/numbers.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_point.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/text/ui_label.h"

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

Ref<ui::UILabel> PointTabScreen::HeadingLabel() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> heading =
      table && table->Exist(TitleLabel) ? table->GetEngineElementSceneObject(TitleLabel) : nullptr;
  return heading ? heading->GetComponentInChildren<ui::UILabel>() : nullptr;
}

void PointTabScreen::SetTitle(const std::string& title) {
  if (Ref<ui::VTUIBackground> background = BackgroundComp()) background->SetTitle(title);
  if (Ref<ui::UILabel> heading = HeadingLabel()) heading->SetTextProperty(title);
}

void PointTabScreen::ShowPointName() {
  Ptr<messages::ClanFightPointResponse> point =
      currentPoint_ != 0 ? ClanFightCtrl::Instance()->GetPoint(currentPoint_) : nullptr;
  if (!point) return;
  if (Ref<ui::VTUIBackground> background = BackgroundComp();
      background && pointRule.gotoTitle == 0 && TitleFromPoint()) {
    background->SetTitle(point->PointName().Str());
  }
  if (Ref<ui::UILabel> heading = HeadingLabel()) heading->SetTextProperty(point->PointName().Str());
}

void PointTabScreen::HandleGotoMsg(const std::string& msg) {
  if (msg.empty()) return;
  const std::optional<int32_t> point = TryParseInt32(msg);
  if (!point && pointRule.keepsPointOnBadMessage) return;
  SetCurrentPoint(point.value_or(0));
  if (pointRule.gotoTitle != 0) SetTitle(app::ConstDict::Instance()->Get(pointRule.gotoTitle));
  // The heading names the point as soon as it is known; a window titled by the goto takes the
  // point's name when its background arrives.
  ShowPointName();
  NavigationButtonInvisable();
  if (!pointRule.firstTabWaitsForGoto) return;
  pointTaken_ = true;
  // The tabs may have come before the goto: the first is shown now, or the shown one is told.
  if (Ref<engine::SceneObject> shown = currentShowItem()) {
    ReadyFinish(*shown);
  } else {
    ShowFirstTab();
  }
}

void PointTabScreen::NavigationItemPostProcess() {
  // A goto may name the point before the window is built.
  ShowPointName();
  NavigationButtonInvisable();
  // The panels want the point: a first tab that waits for the goto opens once it has come.
  if ((pointTaken_ || !pointRule.firstTabWaitsForGoto) && !currentShowItem()) ShowFirstTab();
}

void PointTabScreen::ReadyFinish(engine::SceneObject& subComponent) {
  const engine::Value point(static_cast<int64_t>(currentPoint_));
  if (pointRule.tellsEveryPanel) {
    subComponent.BroadcastMessage(kPanelMessage, point);
  } else {
    subComponent.SendMessage(kPanelMessage, point);
  }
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
  Ptr<messages::ClanFightPointResponse> point =
      currentPoint_ != 0 ? ClanFightCtrl::Instance()->GetPoint(currentPoint_) : nullptr;
  if (!point) return;
  if (TitleFromPoint()) background.SetTitle(point->PointName().Str());
  if (Ref<ui::UILabel> heading = HeadingLabel()) heading->SetTextProperty(point->PointName().Str());
}

void PointTabScreen::_OnCachePop() {
  NavigationView::_OnCachePop();
  if (Ref<engine::SceneObject> shown = currentShowItem()) ReadyFinish(*shown);
}

void PointTabScreen::PlayAnimOff(Callback<void()>) {
  // Destroyed on close rather than cached: the point comes from each opening's goto message. The
  // caller's callback is not the unload and is not run.
  if (pointRule.unloadsAfterAnimation) {
    return NavigationView::PlayAnimOff(Bind(this, [this] { UnloadUncached(); }));
  }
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
