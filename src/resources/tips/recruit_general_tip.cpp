/*
 * Presents a new general and sends the player's answer to the server. _OnInit keeps the record in
 * gData and puts it either on the card the template holds or, through AddCard, on cards
 * instantiated under holder elements. OnFunction handles the recruit, decline and share keys; the
 * first two end in OnClose, as does a tap on the main card. OnClose then reports the closing and
 * asks for the gift, depending on isShowGift and the general's potential.
 */
#include "resources/tips/recruit_general_tip.h"

#include <any>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/config/vt_game_info.h"
#include "app/events/game_event_manager.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "resources/guide/guide_general_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_abstract_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::resources {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr int kPicturePriority = 50;

}  // namespace

int RecruitGeneralTip::ComponentOf(int32_t potential) {
  // Potential 9 gives 79997, 10 gives 79999 and 11 gives 80000.
  if (potential < kGiftPotential) return kLowComponent;
  return potential == kGiftPotential ? kMiddleComponent : kHighComponent;
}

void RecruitGeneralTip::_OnInit() {
  PlayAnimOn();
  gData = Record<messages::VTQ_GeneralResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!gData || !table) return;
  // This path returns early, so the share elements and the two extra cards below are not set up
  // for a template card.
  if (gData->GeneralType() == kTemplateCardType) return ShowOnTemplateCard(*table);
  AddCard(CardHolder, true);
  const Ptr<VTDialogItem>& item = Data();
  const int component = item ? item->componentId : 0;
  // Without an extra value the share elements stay as they are.
  if (component == kHighComponent && item && !item->extra.empty()) {
    // An extra of another type gives null here and counts as no message, just as an empty text
    // does.
    const auto* message = std::any_cast<std::string>(&item->extra[0]);
    const bool noted = message != nullptr && !message->empty();
    if (table->Exist(ShareNote)) VTRefDataBaseExtension::SetVisible(*table, ShareNote, noted);
    if (noted && table->Exist(ShareButton)) {
      VTRefDataExtension::SetButtonState(*table, ShareButton, ui::VTUITriggerState::ShowButDisable);
    }
    if (table->Exist(ShareGroup)) {
      VTRefDataBaseExtension::SetVisible(*table, ShareGroup, app::VTGameInfo::EnableShareSdk());
    }
    // Laid out after ShareGroup was shown or hidden, so the grid is arranged for the elements now
    // visible.
    if (table->Exist(ShareGrid)) VTRefDataExtension::Reposition(*table, ShareGrid);
  }
  if (component == kMiddleComponent) {
    AddCard(FirstExtraCard, false);
    AddCard(SecondExtraCard, false);
  }
}

void RecruitGeneralTip::AddCard(int holder, bool main) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(holder)) return;
  // The callback gets its own pointer, so the card shows the general it was requested for,
  // whatever gData holds by then.
  Ptr<messages::VTQ_GeneralResponse> general = gData;
  VTRefDataBaseExtension::InstantiatePoolUnit<engine::SceneObject>(
      *table, table->GetEngineElementTransform(holder), kCardPrefab,
      static_cast<int>(app::VTLResType::PrefabUIComponent),
      Bind(this, [this, general, main](Ref<engine::SceneObject> card) {
        if (!card) return;
        Ref<ui::VTGeneralAbstractItem> item = card->GetComponent<ui::VTGeneralAbstractItem>();
        // Extra cards get no click handler, category text or show animation; those belong to the
        // main card.
        if (main && item) {
          item->SetClickEvent(Bind(this, [this](Ref<ui::VTGeneralAbstractItem>) { OnClose(); }));
        }
        if (auto cards = core::VTServices::Find<resources::IGeneralCards>()) {
          cards->Show(card, general, kHiddenParts, 1);
        }
        if (!main) return;
        Ref<core::IVTRefData> cardTable = item ? item->RefData() : nullptr;
        if (cardTable && cardTable->Exist(CategoryLabel)) {
          // A level below 1 writes an empty text rather than skipping the write, which clears
          // whatever the label showed before.
          const int32_t level = general->Category_level();
          VTRefDataExtension::SetText(
              *cardTable, CategoryLabel,
              level < 1 ? std::string()
                        : Format(app::ConstDict::Instance()->Get(kCategoryText), level));
        }
        // Started here and not in _OnInit, because the card comes through a callback and the
        // animation would otherwise run on an empty holder.
        PlayShow();
      }));
}

// The template's own card takes the general, with the general's first skill and strength.
void RecruitGeneralTip::ShowOnTemplateCard(core::IVTRefData& table) {
  Ref<ui::VTGeneralAbstractItem> card =
      table.Exist(TemplateCard) ? table.GetEngineElement<ui::VTGeneralAbstractItem>(TemplateCard)
                                : nullptr;
  if (card) {
    card->SetVTThriftData(gData);
    if (Ref<core::IVTRefData> cardTable = card->RefData()) {
      auto skills = gData->ListResponse();
      // A general without skills leaves the card's skill elements unchanged; its strength is still
      // written below.
      if (skills && skills.Count() > 0 && skills[0]) {
        const auto& skill = skills[0];
        if (cardTable->Exist(SkillIcon)) {
          VTRefDataExtension::SetTexture(*cardTable, SkillIcon, skill->Skill_icon(),
                                         VTRefDataExtension::kTextureUIImage, nullptr,
                                         kPicturePriority);
        }
        if (cardTable->Exist(SkillDesc)) {
          VTRefDataExtension::SetText(*cardTable, SkillDesc, skill->Desc().Str());
        }
        if (cardTable->Exist(SkillName)) {
          VTRefDataExtension::SetText(*cardTable, SkillName, skill->Skill_name().Str());
        }
      }
      if (cardTable->Exist(FightingCapacity)) {
        VTRefDataExtension::SetText(*cardTable, FightingCapacity,
                                    std::to_string(gData->General_fighting_capacity_long()));
      }
    }
  }
  PlayShow();
}

void RecruitGeneralTip::PlayShow() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, true, false);
  }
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
    // Sharing leaves the tip open: this case returns without OnClose.
    case ShareKey: {
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      // The screen loads asynchronously and may come after the tip has closed, so the callback
      // holds the record itself and does not touch this.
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
  // Without the ward service the visit request goes out with dungeon id 0.
  Ptr<IDungeonWard> ward = core::VTServices::Find<IDungeonWard>();
  net::RequestFactory::Send_Visit_Request(0, ward ? ward->DungeonId() : 0, 0, 0, false);
  // The guide and the gift need the general's id; the event and the visit request above go out
  // without a record too.
  if (!gData) return;
  if (Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>()) {
    guide->UpdateGuideCondition(kClosedCondition, gData->General_id(), 0, 0, 0, false, false);
  }
  // Only a decline clears isShowGift, so recruiting and tapping the card both ask for the gift.
  // Potential must exceed 10: a general at 10 brings no request, one at 11 does.
  if (isShowGift && gData->Potential() > kGiftPotential) {
    net::RequestFactory::SendVTQ_GenralAwardRequest(kGiftRequest, gData->General_id(), 0);
  }
}

}  // namespace vt::resources
