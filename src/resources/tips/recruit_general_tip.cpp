#include "resources/tips/recruit_general_tip.h"

#include "app/config/game_cache.h"
#include "app/events/game_event_manager.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "state/guide/guide_general_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::resources {

int RecruitGeneralTip::ComponentOf(int32_t potential) {
  if (potential < kGiftPotential) return kLowComponent;
  return potential == kGiftPotential ? kMiddleComponent : kHighComponent;
}

void RecruitGeneralTip::_OnInit() {
  PlayAnimOn();
  gData = Record<messages::VTQ_GeneralResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!gData || !table || !table->Exist(CardHolder)) return;
  Ptr<messages::VTQ_GeneralResponse> general = gData;
  core::VTRefDataBaseExtension::InstantiatePoolUnit<engine::SceneObject>(
      *table, table->GetEngineElementTransform(CardHolder), kCardPrefab,
      static_cast<int>(app::VTLResType::PrefabUIComponent),
      Bind(this, [general](Ref<engine::SceneObject> card) {
        if (auto cards = core::VTServices::Find<state::IGeneralCards>()) {
          cards->Show(card, general, kHiddenParts, 1);
        }
      }));
}

void RecruitGeneralTip::OnFunction(int code) {
  switch (code) {
    case RecruitKey:
      if (gData) {
        net::RequestFactory::SendNewGeneralRequest(kRecruitRequest, 0, gData->General_id(), nullptr,
                                                   0);
      }
      // The new-general record that answers must not queue this tip again.
      app::GameCache::NoShowRecruitGeneralTip = true;
      return OnClose();
    case DeclineKey: isShowGift = false; return OnClose();
    case ShareKey: {
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      Ptr<messages::VTQ_GeneralResponse> general = gData;
      if (screens && general) {
        screens->LoadAsync(
            kShareScene,
            Unbound<void(Ref<ui::IVTSceneViewer>)>([general](Ref<ui::IVTSceneViewer> screen) {
              auto* view = dynamic_cast<ui::VTSceneViewerCore*>(screen.Get());
              if (view) view->OfferRecord(general);
            }));
      }
      return;
    }
    default: return;
  }
}

void RecruitGeneralTip::OnClose() {
  AbstractDialogView::OnClose();
  app::GameEventManager::Instance()->Dispatch(kClosedEvent);
  Ptr<IDungeonWard> ward = core::VTServices::Find<IDungeonWard>();
  net::RequestFactory::Send_Visit_Request(0, ward ? ward->DungeonId() : 0, 0, 0, false);
  if (!gData) return;
  if (Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>()) {
    guide->UpdateGuideCondition(kClosedCondition, gData->General_id(), 0, 0, 0, false, false);
  }
  if (isShowGift && gData->Potential() > kGiftPotential) {
    net::RequestFactory::SendVTQ_GenralAwardRequset(kGiftRequest, gData->General_id(), 0);
  }
}

}  // namespace vt::resources
