#include "features/cross_server/clan_fight/cross_clan_fight_multi_view.h"

#include <optional>

#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {

void CrossClanFightMultiView::HandleGotoMsg(const std::string& msg) {
  if (msg.empty()) return;
  // A message that is not a whole number names no point and changes nothing.
  const std::optional<int32_t> point = TryParseInt32(msg);
  if (!point) return;
  SetCurrentPoint(*point);
  ShowTitle();
  NavigationButtonInvisable();
}

void CrossClanFightMultiView::ShowTitle() {
  if (CurrentPoint() == 0) return;
  auto point = clan_fight::ClanFightCtrl::Instance()->GetPoint(CurrentPoint());
  if (!point) return;
  if (Ref<ui::VTUIBackground> background = BackgroundComp()) {
    background->SetTitle(point->PointName().Str());
  }
  // The window's own title plate, where the screen has one in place of a background.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TitleLabel)) {
    Ref<engine::SceneObject> plate = table->GetEngineElementSceneObject(TitleLabel);
    if (Ref<ui::UILabel> label = plate ? plate->GetComponentInChildren<ui::UILabel>() : nullptr) {
      label->SetText(point->PointName().Str());
    }
  }
}

void CrossClanFightMultiView::OnLoadedBackgroundComp(ui::VTUIBackground&) {
  ShowTitle();
}

// The close animation ends in an unload that never caches the screen; the caller's callback is
// not the unload and is not run.
void CrossClanFightMultiView::PlayAnimOff(Callback<void()>) {
  NavigationView::PlayAnimOff(Bind(this, [this] { UnloadUncached(); }));
}

void CrossClanFightMultiView::ReadyFinish(engine::SceneObject& subComponent) {
  subComponent.SendMessage(kPanelMessage, engine::Value(static_cast<int64_t>(CurrentPoint())));
}

void CrossClanFightMultiView::NavigationItemPostProcess() {
  // A goto may name the point before the window is built.
  ShowTitle();
  NavigationButtonInvisable();
  // The first tab opens with the screen.
  if (!currentShowItem()) ShowFirstTab();
}

void CrossClanFightMultiView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightMultiView>(
      [](engine::ComponentDescriber<CrossClanFightMultiView>& d) {
        ui::DescribeScreen<CrossClanFightMultiView>(d);
      });
}

}  // namespace vt::cross_server
