#include "ui/framework/components/component_adapters.h"

#include <string>
#include <utility>
#include <vector>

#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/player_prestige_tip.h"
#include "state/general_mgr.h"
#include "state/guide/guide_general_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/generals/vt_general_abstract_item.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/feedback_information_contrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_dismiss_area.h"
#include "ui/toolkit/core/loaded_part_ranking.h"

namespace vt::ui {
namespace {

// The local depth of an item tip on the screen it opens over: in front of it.
constexpr double kTipDepth = -750;

// The tip opens on the top screen, one at a time: a new tap closes the tip still open, and so
// does a press anywhere outside it. It draws above everything of that screen, the marks and
// lists the screen shows or loads later included. An item that generals' weapons need gets the
// panel that lists them.
class ItemTips final : public Trackable, public IItemTips {
 public:
  void ShowItemTip(ItemData6& cell) override {
    Ptr<IScreenManager> screens = core::VTServices::Find<IScreenManager>();
    Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
    Ref<IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
    Ref<engine::SceneObject> screen = top ? top->GetSceneObject() : nullptr;
    if (!loader || !screen) return;
    std::vector<ItemViewer::WeaponCostItem> generals = ItemViewer::GetRelevanceData(cell.ItemId());
    // A general's own cell that no general uses opens the general instead of a tip.
    if (generals.empty() && state::GeneralMgr::Instance()->IsGeneral(cell.GeneralId())) {
      state::GeneralMgr::OpenGeneralView(cell.GeneralId());
      return;
    }
    if (open_) open_->Close();
    core::IResourceLoader::Request request;
    request.id = generals.empty() ? ItemDescription::kPlainPanel : ItemDescription::kGeneralPanel;
    request.resType = VTRefDataExtension::kUIComponentResType;
    request.parent = Ref<engine::Transform>(&screen->GetTransform());
    Ref<ItemData6> tapped(&cell);
    const int ticket = ++ticket_;
    loader->Load(request, Bind(this, [this, tapped, generals, ticket](core::PoolUnitResult made) {
                   Ref<ItemDescription> tip =
                       made.object ? made.object->GetComponent<ItemDescription>() : nullptr;
                   if (!tip) return;
                   // A later tap has asked for another tip, or the cell has gone.
                   if (ticket != ticket_ || !tapped) return tip->Close();
                   open_ = tip;
                   // In front of the screen it opens over.
                   engine::Transform& at = tip->GetTransform();
                   glm::dvec3 position = at.LocalPosition();
                   at.SetLocalPosition({position.x, position.y, kTipDepth});
                   if (engine::Transform* screen = at.Parent()) {
                     LoadedPartRanking::Float(tip->Object(), *screen);
                   }
                   UIDismissArea::Add(tip->Object(), Bind(this, &ItemTips::CloseOpen));
                   tip->Init(*tapped);
                   if (!generals.empty()) {
                     if (auto withGenerals = RefCast<ItemGeneralDescription>(tip)) {
                       withGenerals->ShowGenerals(generals);
                     }
                   }
                 }));
  }

 private:
  void CloseOpen() {
    if (Ref<ItemDescription> tip = std::exchange(open_, nullptr)) tip->Close();
  }

  Ref<ItemDescription> open_;
  int ticket_ = 0;
};

// The texts rise from the place's own feedback component, which is added when it has none.
class FeedbackTexts final : public resources::IFeedbackTexts {
 public:
  void Show(const Ref<engine::SceneObject>& at, const std::vector<std::string>& texts) override {
    if (!at || texts.empty()) return;
    Ref<FeedbackInformationContrl> feedback = at->GetComponent<FeedbackInformationContrl>();
    if (!feedback) feedback = at->AddComponent<FeedbackInformationContrl>();
    feedback->AddInfo(texts, &at->GetTransform(), "");
  }
};

// The card shows the record as given and does not follow the store: a tip may show the same
// general before and after a change side by side.
class GeneralCards final : public state::IGeneralCards {
 public:
  void Show(const Ref<engine::SceneObject>& card, const Ptr<messages::VTQ_GeneralResponse>& general,
            int32_t hiddenParts, float scale) override {
    if (!card || !general) return;
    Ref<VTGeneralAbstractItem> item = card->GetComponent<VTGeneralAbstractItem>();
    if (!item) return;
    item->SetInvisiableConfig(hiddenParts);
    item->SetVTThriftData(general);
    item->SetScaleProperty(scale);
  }
};

class AttributeNames final : public resources::IAttributeNames {
 public:
  std::string AttributeName(int32_t attributeId) override {
    return AttributeCtrl::GetAttributeName(attributeId);
  }
};

}  // namespace

void InstallComponentServices() {
  Ptr<core::VTServices> services = core::VTServices::Instance();
  services->Regist<IItemTips>(MakePtr<ItemTips>());
  services->Regist<resources::IFeedbackTexts>(MakePtr<FeedbackTexts>());
  services->Regist<state::IGeneralCards>(MakePtr<GeneralCards>());
  services->Regist<resources::IAttributeNames>(MakePtr<AttributeNames>());
}

}  // namespace vt::ui
