#include "features/army/character/vtq_lord_viewer.h"

#include <string>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/army_screens.h"
#include "features/army/character/drum_page.h"
#include "net/request_factory.h"
#include "protocol/general/soldier_training.h"
#include "protocol/item/war_drum.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

constexpr int kPageKeyBase = 200;

Ptr<ISoldierTrainPageSlot> TrainPageSlot() {
  return core::VTServices::Find<ISoldierTrainPageSlot>();
}

}  // namespace

void VTQLordViewer::_OnStart() {
  SceneViewer::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  // The training page is offered only once a feature provides it.
  if (table && table->Exist(TrainPageButton)) {
    VTRefDataBaseExtension::SetVisible(*table, TrainPageButton, TrainPageSlot() != nullptr);
  }
  OnSwitchPage(kFirstPage);
}

void VTQLordViewer::_OnEable() {
  SceneViewer::_OnEable();
  // The first enabling comes before the template's table is bound; `_OnStart` shows page 1 then.
  if (RefData()) OnSwitchPage(kFirstPage);
}

void VTQLordViewer::_OnFunction(int keyEvent) {
  if (keyEvent >= FirstPageKey && keyEvent <= LastPageKey) {
    return OnSwitchPage(keyEvent - kPageKeyBase);
  }
  if (keyEvent == CloseKey) OnBack();
}

void VTQLordViewer::OnSwitchPage(int index) {
  if (index < kFirstPage || index > kLastPage) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  page_ = index;
  for (int page = kFirstPage; page <= kLastPage; ++page) {
    if (table->Exist(page)) VTRefDataBaseExtension::SetVisible(*table, page, page == index);
    // The page's tab shows chosen however the page was reached, and the others can be chosen.
    if (table->Exist(kPageKeyBase + page)) {
      VTRefDataExtension::SetToggleValue(*table, kPageKeyBase + page, page == index, false);
    }
  }
  switch (index) {
    case kFirstPage: return ShowLord();
    case kDrumPageIndex:
      LoadDrumPage();
      return net::RequestFactory::Send_VTQ_FightDrumRequest(kLoadRequest);
    case kTrainPageIndex:
      LoadTrainPage();
      return net::RequestFactory::Send_SoldierTrain_Request(kLoadRequest, 0, 0);
    default: return;
  }
}

void VTQLordViewer::ShowLord() {
  Ref<core::IVTRefData> table = RefData();
  Ptr<state::PlayerMgr> player = state::PlayerMgr::Instance();
  if (table->Exist(LordName)) {
    VTRefDataExtension::SetText(*table, LordName,
                                player->GetAttributeString(PlayerAttribute::userName).Str());
  }
  if (table->Exist(LordLevel)) {
    VTRefDataExtension::SetText(
        *table, LordLevel, std::to_string(player->GetAttributeI32(PlayerAttribute::playerLevel)));
  }
  // The lord wears the portrait the HUD shows him in, the round one of his portrait attribute.
  const int32_t portrait = player->GetAttributeI32(PlayerAttribute::icon);
  if (portrait > 0 && table->Exist(LordPortrait)) {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, LordPortrait, portrait, true);
  }
}

// The drum page. ---------------------------------------------------------------------------------

void VTQLordViewer::LoadDrumPage() {
  Ref<core::IVTRefData> table = RefData();
  if (drumPage_ || drumPageLoading_ || !table->Exist(kDrumPageIndex)) return;
  drumPageLoading_ = true;
  app::LoadUnder<DrumPage>(kDrumPageComponent, *table->GetEngineElementTransform(kDrumPageIndex),
                           Bind(this, &VTQLordViewer::OnDrumPageLoaded));
}

void VTQLordViewer::OnDrumPageLoaded(Ref<DrumPage> page) {
  drumPageLoading_ = false;
  // A failed load leaves the page empty; the next showing tries again.
  if (!page) return;
  drumPage_ = page;
  if (drumAnswer_) drumPage_->SetData(drumAnswer_);
}

void VTQLordViewer::SetDrumData(const Ptr<messages::VTQ_FightDrumAllResponse>& response) {
  if (!response) return;
  // An upgrade answer is applied over the full answer the page holds, so only a full one is
  // kept for a page still on its way.
  if (!drumPage_) {
    if (response->RespType() == DrumPage::FullAnswer || response->Level() == 0) {
      drumAnswer_ = response;
    }
    return;
  }
  drumPage_->SetData(response);
}

// The training page. -----------------------------------------------------------------------------

void VTQLordViewer::LoadTrainPage() {
  Ref<core::IVTRefData> table = RefData();
  Ptr<ISoldierTrainPageSlot> slot = TrainPageSlot();
  if (!slot || trainPage_ || trainPageLoading_ || !table->Exist(kTrainPageIndex)) return;
  trainPageLoading_ = true;
  app::LoadUnder<engine::SceneObject>(slot->ComponentId(),
                                      *table->GetEngineElementTransform(kTrainPageIndex),
                                      Bind(this, &VTQLordViewer::OnTrainPageLoaded));
}

void VTQLordViewer::OnTrainPageLoaded(Ref<engine::SceneObject> page) {
  trainPageLoading_ = false;
  if (!page) return;
  trainPage_ = page;
  if (trainAnswer_) SetSoldierTrainData(trainAnswer_);
}

void VTQLordViewer::SetSoldierTrainData(
    const Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse>& response) {
  if (!response) return;
  Ptr<ISoldierTrainPageSlot> slot = TrainPageSlot();
  if (!slot) return;
  if (!trainPage_) {
    trainAnswer_ = response;
    return;
  }
  // The answer may be the kept one itself, which is let go here: hand over a copy of the pointer.
  Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse> answer = response;
  trainAnswer_ = nullptr;
  slot->SetData(*trainPage_, answer);
}

// Both answers reach the hall through its row's response ids; neither is its record.
bool VTQLordViewer::_OnProcessTBase(const Ptr<protocol::TBase>& data) {
  if (auto drum = PtrCast<messages::VTQ_FightDrumAllResponse>(data)) {
    SetDrumData(drum);
    return true;
  }
  if (auto soldiers = PtrCast<messages::VTQ_PlayerSoldiersTrainAllResponse>(data)) {
    SetSoldierTrainData(soldiers);
    return true;
  }
  return SceneViewer::_OnProcessTBase(data);
}

void VTQLordViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQLordViewer>(ui::DescribeScreen<VTQLordViewer>);
}

}  // namespace vt::army
