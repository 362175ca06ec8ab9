#include "resources/tips/component_adapters.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/guide/guide_general_view.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/player_prestige_tip.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/generals/vt_general_abstract_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_dismiss_area.h"
#include "ui/toolkit/core/loaded_part_ranking.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_root.h"

namespace vt::resources {
namespace {

// The local depth of an item tip on the screen it opens over: in front of it.
constexpr double kTipDepth = -750;

// The room between a tip and the cell it tells of, and between the tip and the screen's edge.
constexpr float kTipGap = 8;

// Places `tip` (a child of `screen`) beside `cell`: to its right, or to its left when the right
// has no room for it, centred on the cell's height and kept within the screen.
void PlaceBeside(engine::Transform& tip, engine::Transform& screen, engine::Transform& cell) {
  const ui::Bounds item = ui::PralMath::CalculateRelativeWidgetBounds(&screen, &cell);
  const ui::Bounds own = ui::PralMath::CalculateRelativeWidgetBounds(&screen, &tip);
  if (own.size().x <= 0 || own.size().y <= 0) return;
  glm::vec2 lo(-ui::UIDismissArea::kReach), hi(ui::UIDismissArea::kReach);
  if (Ref<ui::UIRoot> root = screen.Object().GetComponentInParent<ui::UIRoot>()) {
    const glm::dvec3 half(root->activeSize() * 0.5f, 0.0);
    const glm::dvec3 a = screen.InverseTransformPoint(root->GetTransform().TransformPoint(-half));
    const glm::dvec3 b = screen.InverseTransformPoint(root->GetTransform().TransformPoint(half));
    lo = glm::vec2(std::min(a.x, b.x), std::min(a.y, b.y)) + kTipGap;
    hi = glm::vec2(std::max(a.x, b.x), std::max(a.y, b.y)) - kTipGap;
  }
  const glm::vec2 size(own.size());
  float left = item.max().x + kTipGap;
  if (left + size.x > hi.x) left = item.min().x - kTipGap - size.x;
  if (left < lo.x) left = std::max(lo.x, std::min(hi.x - size.x, item.max().x + kTipGap));
  float bottom = item.center.y - size.y * 0.5f;
  bottom = std::max(lo.y, std::min(bottom, hi.y - size.y));
  const glm::dvec3 at = tip.LocalPosition();
  tip.SetLocalPosition({at.x + (left - own.min().x), at.y + (bottom - own.min().y), at.z});
}

// The tip opens on the top screen, beside the cell that was tapped, one at a time: a new tap closes
// the tip still open, and so does a press anywhere outside it. It draws above everything of that
// screen, the marks and lists the screen shows or loads later included. An item that generals'
// weapons need gets the panel that lists them.
class ItemTips final : public Trackable, public ui::IItemTips {
 public:
  void ShowItemTip(ui::ItemCellView& cell) override {
    Ptr<ui::IScreenManager> screens = core::VTServices::Find<ui::IScreenManager>();
    Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
    Ref<ui::IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
    Ref<engine::SceneObject> screen = top ? top->GetSceneObject() : nullptr;
    if (!loader || !screen) return;
    std::vector<ui::ItemViewer::WeaponCostItem> generals =
        ui::ItemViewer::GetRelevanceData(cell.ItemId());
    // A general's own cell that no general uses opens the general instead of a tip.
    if (generals.empty() && state::GeneralMgr::Instance()->IsGeneral(cell.GeneralId())) {
      state::GeneralMgr::OpenGeneralView(cell.GeneralId());
      return;
    }
    if (open_) open_->Close();
    core::IResourceLoader::Request request;
    request.id =
        generals.empty() ? ui::ItemDescription::kPlainPanel : ui::ItemDescription::kGeneralPanel;
    request.resType = ui::VTRefDataExtension::kUIComponentResType;
    request.parent = Ref<engine::Transform>(&screen->GetTransform());
    Ref<ui::ItemCellView> tapped(&cell);
    const int ticket = ++ticket_;
    loader->Load(request, Bind(this, [this, tapped, generals, ticket](core::PoolUnitResult made) {
                   Ref<ui::ItemDescription> tip =
                       made.object ? made.object->GetComponent<ui::ItemDescription>() : nullptr;
                   if (!tip) return;
                   // A later tap has asked for another tip, or the cell has gone.
                   if (ticket != ticket_ || !tapped) return tip->Close();
                   open_ = tip;
                   // In front of the screen it opens over.
                   engine::Transform& at = tip->GetTransform();
                   glm::dvec3 position = at.LocalPosition();
                   at.SetLocalPosition({position.x, position.y, kTipDepth});
                   if (engine::Transform* screen = at.Parent()) {
                     ui::LoadedPartRanking::Float(tip->Object(), *screen);
                   }
                   tip->Init(*tapped);
                   if (!generals.empty()) {
                     if (auto withGenerals = RefCast<ui::ItemGeneralDescription>(tip)) {
                       withGenerals->ShowGenerals(generals);
                     }
                   }
                   // Beside the cell, once the tip has its content, before the area around it.
                   if (engine::Transform* screen = at.Parent()) {
                     PlaceBeside(at, *screen, tapped->GetTransform());
                   }
                   ui::UIDismissArea::Add(tip->Object(), Bind(this, &ItemTips::CloseOpen));
                 }));
  }

 private:
  void CloseOpen() {
    if (Ref<ui::ItemDescription> tip = std::exchange(open_, nullptr)) tip->Close();
  }

  Ref<ui::ItemDescription> open_;
  int ticket_ = 0;
};

// The texts rise from the place's own feedback component, which is added when it has none.
class FeedbackTexts final : public resources::IFeedbackTexts {
 public:
  void Show(const Ref<engine::SceneObject>& at, const std::vector<std::string>& texts) override {
    if (!at || texts.empty()) return;
    Ref<ui::FeedbackInformationControl> feedback =
        at->GetComponent<ui::FeedbackInformationControl>();
    if (!feedback) feedback = at->AddComponent<ui::FeedbackInformationControl>();
    feedback->AddInfo(texts, &at->GetTransform(), "");
  }
};

// The card shows the record as given and does not follow the store: a tip may show the same
// general before and after a change side by side.
class GeneralCards final : public resources::IGeneralCards {
 public:
  void Show(const Ref<engine::SceneObject>& card, const Ptr<messages::VTQ_GeneralResponse>& general,
            int32_t hiddenParts, float scale) override {
    if (!card || !general) return;
    Ref<ui::VTGeneralAbstractItem> item = card->GetComponent<ui::VTGeneralAbstractItem>();
    if (!item) return;
    item->SetInvisibleConfig(hiddenParts);
    item->SetVTThriftData(general);
    item->SetScaleProperty(scale);
  }
};

class AttributeNames final : public resources::IAttributeNames {
 public:
  std::string AttributeName(int32_t attributeId) override {
    return ui::AttributeCtrl::GetAttributeName(attributeId);
  }
};

}  // namespace

void InstallComponentServices() {
  Ptr<core::VTServices> services = core::VTServices::Instance();
  services->Register<ui::IItemTips>(MakePtr<ItemTips>());
  services->Register<resources::IFeedbackTexts>(MakePtr<FeedbackTexts>());
  services->Register<resources::IGeneralCards>(MakePtr<GeneralCards>());
  services->Register<resources::IAttributeNames>(MakePtr<AttributeNames>());
}

}  // namespace vt::resources
