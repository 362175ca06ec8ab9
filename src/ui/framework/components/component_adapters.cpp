#include "ui/framework/components/component_adapters.h"

#include <string>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "resources/tips/get_new_mount_tip.h"
#include "resources/tips/player_prestige_tip.h"
#include "state/guide/guide_general_view.h"
#include "ui/framework/components/generals/vt_general_abstract_item.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/feedback_information_contrl.h"

namespace vt::ui {
namespace {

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
  services->Regist<resources::IFeedbackTexts>(MakePtr<FeedbackTexts>());
  services->Regist<state::IGeneralCards>(MakePtr<GeneralCards>());
  services->Regist<resources::IAttributeNames>(MakePtr<AttributeNames>());
}

}  // namespace vt::ui
