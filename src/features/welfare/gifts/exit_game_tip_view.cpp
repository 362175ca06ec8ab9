/*
 * Shows the tips of the sign-out record held in the game cache and leaves the game on the exit
 * key. The record's node picks one layout: node 0 fills a list, node 1 a picture with a row of
 * tips. Both paths set a tip's link callback before its Init, and that callback closes the screen.
 * A pressed link runs from the touch position through the label's own lookup to a goto command.
 */
#include "features/welfare/gifts/exit_game_tip_view.h"

#include <algorithm>
#include <sstream>

#include "app/config/game_cache.h"
#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/welfare_cells.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::SignOutInfo;
using ui::VTRefDataExtension;
constexpr int kLoadPriority = 50;

// Gives null both when the table lacks the element and when the element's object carries no
// binding table, so a caller needs a single check.
Ref<core::IVTRefData> TableAt(core::IVTRefData& table, int id) {
  Ref<engine::SceneObject> object =
      table.Exist(id) ? table.GetEngineElementSceneObject(id) : nullptr;
  return object ? object->GetComponent<core::IVTRefData>() : nullptr;
}

}  // namespace

void ExitGameTipItem::Init(const Ptr<SignOutInfo>& info) {
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  VTRefDataExtension::SetText(*table, TitleLabel, info->Title().Str());
  VTRefDataExtension::SetText(*table, ContentLabel, info->Content().Str());
  Ref<ui::ItemCellView> cell =
      table->Exist(RewardCell) ? table->GetEngineElement<ui::ItemCellView>(RewardCell) : nullptr;
  // The texts are already set here, so a tip without a reward cell still shows its title and
  // content.
  if (!cell) return;
  cell->SetMode(ui::ItemCellView::Mode::Simple);
  cell->SetResponse(PtrCast<protocol::TBase>(info->ItemResponse()));
  // The handler captures nothing and works from the tapped cell it is given, so it does not depend
  // on this tip.
  cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
  ShowCountOnly(*cell);
}

// Works back from the screen to the label: the camera found for the label's layer turns the point
// into world space, the label's transform turns that into local space, and the label looks up the
// url there. A missing table, label or camera gives an empty string, which FollowLink ignores.
std::string ExitGameTipItem::LinkAt(const glm::vec2& screenPoint) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UILabel> label = table && table->Exist(ContentLabel)
                               ? table->GetEngineElement<ui::UILabel>(ContentLabel)
                               : nullptr;
  Ref<ui::UICamera> eye =
      label ? ui::UICamera::FindCameraForLayer(label->Object().Layer()) : nullptr;
  engine::Camera* camera = eye ? eye->cachedCamera() : nullptr;
  if (!camera) return {};
  const glm::dvec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  const glm::dvec3 local = label->Object().GetTransform().InverseTransformPoint(world);
  return label->GetUrlAtPosition({static_cast<float>(local.x), static_cast<float>(local.y)});
}

// Takes the link by value because the brackets are replaced in place: "open<5>" is passed to Goto
// as "open[5]".
void ExitGameTipItem::FollowLink(std::string link) {
  if (link.empty()) return;
  // Markup cannot hold square brackets: the server writes the goto's own brackets as angles.
  std::replace(link.begin(), link.end(), '<', '[');
  std::replace(link.begin(), link.end(), '>', ']');
  // In this screen the callback is OnClose, so the close is asked for before the goto runs.
  // Nothing after the callback reads a member of the tip, and `link` is a local copy; keep it so,
  // since the callback closes the screen that holds the tip.
  if (OnClickHyperLink) OnClickHyperLink();
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(link, nullptr);
}

void ExitGameTipItem::_OnFunction(int keyEvent) {
  if (keyEvent == LinkKey) FollowLink(LinkAt(ui::UICamera::lastEventPosition()));
}

void ExitGameTipView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  // Hides the layouts first so that the chosen one alone is turned on below. The loop ends at the
  // first id the table lacks, so layouts must be numbered from 1 without gaps: with 1, 2 and 4
  // present, 4 is not reached.
  for (int id = FirstLayout; table && id <= LastLayout && table->Exist(id); ++id) {
    VTRefDataBaseExtension::SetVisible(*table, id, false);
  }
  const Ptr<messages::VTQ_SignOutResponse> record = app::GameCache::SignOutResponse;
  if (!record || !table) return;
  // Nodes count from 0 and layout elements from 1, so node 0 shows element 1 and node 1 shows
  // element 2.
  const int node = record->Node() + 1;
  if (!table->Exist(node)) return;
  VTRefDataBaseExtension::SetVisible(*table, node, true);
  Ref<core::IVTRefData> layout = TableAt(*table, node);
  if (!layout) return;
  const List<Ptr<SignOutInfo>>& infos = record->SignOutInfos();
  if (record->Node() == ListLayout) {
    VTRefDataExtension::UpdateListRef<ExitGameTipItem, Ptr<SignOutInfo>>(
        *layout, TipGrid, ListTip, tips_, infos,
        [this](ExitGameTipItem& tip, const Ptr<SignOutInfo>& info) {
          // Set here because list tips do not pass through AddTip, which does the same for the
          // tips of a row.
          tip.OnClickHyperLink = Bind(this, &ExitGameTipView::OnClose);
          tip.Init(info);
        },
        nullptr, nullptr, true);
  } else if (record->Node() == PictureLayout) {
    ShowPicture(*layout, *record);
  } else {
    // A node other than these two leaves its layout visible, but without tips and without the exit
    // button's trigger being set.
    return;
  }
  if (layout->Exist(ExitButton)) {
    VTRefDataExtension::SetEventTrigger(*layout, ExitButton, ui::VTUITriggerState::GrayButEnable);
  }
}

void ExitGameTipView::ShowPicture(core::IVTRefData& layout,
                                  const messages::VTQ_SignOutResponse& record) {
  const int picture = record.Back_ground_image();
  // Without its animation (none loaded, or no place for one) the figure stands as a still
  // picture.
  auto still = [picture](core::IVTRefData& table) {
    if (!table.Exist(FallbackPicture)) return;
    VTRefDataExtension::SetTexture(table, FallbackPicture, picture,
                                   static_cast<int>(app::VTLResType::TextureRoleHalfImage));
  };
  if (engine::Transform* mount = layout.Exist(AnimationMount)
                                     ? layout.GetEngineElementTransform(AnimationMount)
                                     : nullptr) {
    // The load callback holds its own reference to the layout instead of the parameter, so it can
    // use the table whenever the load finishes. `still` captures just the picture number and needs
    // nothing of the view.
    Ref<core::IVTRefData> keep(&layout);
    app::LoadObjectUnder(
        picture, app::VTLResType::Prefab2DBoneAnimation, *mount, kLoadPriority,
        Unbound<void(Ref<engine::SceneObject>)>([keep, still](Ref<engine::SceneObject> loaded) {
          if (!loaded && keep) still(*keep);
        }));
  } else {
    still(layout);
  }
  ShowRow(layout, record.SignOutInfos());
}

// Picks the mount by the number of tips: one tip uses its own mount and template, while n tips
// share element 30 + n, so three go under 33. A count whose mount the layout lacks shows no tips.
void ExitGameTipView::ShowRow(core::IVTRefData& layout, const List<Ptr<SignOutInfo>>& infos) {
  const int n = infos ? infos.Count() : 0;
  if (n == 0) return;
  if (n == 1) {
    engine::Transform* mount =
        layout.Exist(SingleMount) ? layout.GetEngineElementTransform(SingleMount) : nullptr;
    if (mount)
      AddTip(VTRefDataBaseExtension::Instantiate<ExitGameTipItem>(layout, mount, SingleTip),
             infos[0]);
    return;
  }
  const int rowId = RowMountBase + n;
  engine::Transform* row = layout.Exist(rowId) ? layout.GetEngineElementTransform(rowId) : nullptr;
  if (!row) return;
  // The step is read as an array of numbers first and as text when that array is empty; "120 15"
  // gives x 120 and y 15. With fewer than two numbers it stays zero and the tips of the row share
  // one position.
  glm::vec3 step{};
  if (layout.Exist(Step)) {
    std::vector<float> numbers = layout.GetArrayElement<float>(Step);
    // A template writes the step as a text of two numbers, "x y".
    if (numbers.empty()) {
      std::istringstream text(layout.GetElement<std::string>(Step));
      for (float number = 0; text >> number;) numbers.push_back(number);
    }
    if (numbers.size() >= 2) step = {numbers[0], numbers[1], 0};
  }
  // With a step of (100, 20), three tips have half = 1 and stand at (-100, -20), (0, 0) and (100,
  // 20). Two tips stand at (0, 0) and (100, -20), because y is negated for an even count.
  const int half = n / 2;
  for (int i = 0; i < n; ++i) {
    Ref<ExitGameTipItem> tip =
        VTRefDataBaseExtension::Instantiate<ExitGameTipItem>(layout, row, RowTip);
    // A tip that could not be made leaves its place empty; the others keep theirs, since positions
    // come from i and not from the tips made so far.
    if (!tip) continue;
    // An odd row stands about its middle tip; an even one runs from the first, stepping down.
    const glm::dvec3 at = n % 2 == 1 ? glm::dvec3((i - half) * step.x, (i - half) * step.y, 0)
                                     : glm::dvec3(i * step.x, -i * step.y, 0);
    tip->Object().GetTransform().SetLocalPosition(at);
    AddTip(tip, infos[i]);
  }
}

// Shared end of the single and the row path. A null tip is dropped here, so neither path adds a
// null to tips_.
void ExitGameTipView::AddTip(const Ref<ExitGameTipItem>& tip, const Ptr<SignOutInfo>& info) {
  if (!tip) return;
  tip->OnClickHyperLink = Bind(this, &ExitGameTipView::OnClose);
  tip->Init(info);
  tips_.push_back(tip);
}

// The exit key is used up here and does not reach the base class; other keys are passed on to it.
void ExitGameTipView::_OnFunction(int keyEvent) {
  if (keyEvent == ExitKey) {
    if (auto game = core::VTServices::Find<ui::IGameControl>()) game->ForceExitGame();
    return;
  }
  ui::VTSceneViewerNoneResponse::_OnFunction(keyEvent);
}

void ExitGameTipView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ExitGameTipItem>();
  registry.Register<ExitGameTipView>(ui::DescribeScreen<ExitGameTipView>);
}

}  // namespace vt::welfare
