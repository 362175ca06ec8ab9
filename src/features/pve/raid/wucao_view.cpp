#include "features/pve/raid/wucao_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/pve/fight/pve_fight.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_sprite_animation.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::PickPeachPoint;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;

}  // namespace

void OpenRaidFormation(bool canEmbattle, const List<int32_t>& generals, bool fromPoint,
                       Callback<void()> onSend) {
  army::FormationEditorSettings settings;
  // The raid fights under the expeditions' kind (51).
  settings.embattleType = static_cast<int32_t>(PveFightKind::Raid);
  settings.canEmbattle = canEmbattle;
  settings.siteLockGenerals = generals;
  settings.flagText = app::ConstDict::Instance()->Get(WucaoView::kFlagText);
  settings.isCancelDefenseButtonName = fromPoint;
  settings.onSend = std::move(onSend);
  army::OpenFormationEditor(std::move(settings));
}

// ---- a point ----------------------------------------------------------------------------------

void WucaoItem::Init(const Ptr<PickPeachPoint>& point) {
  Response = point;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !point) return;
  for (int id = FirstAnimation; id <= LastAnimation; ++id) {
    Ref<ui::UISpriteAnimation> animation = table->GetEngineElement<ui::UISpriteAnimation>(id);
    if (!animation) continue;
    animation->SetNamePrefix(std::to_string(point->Image()));
    VTRefDataBaseExtension::SetVisible(*table, id, point->State() != kHidden);
  }
  VTRefDataBaseExtension::SetVisible(*table, AttackMark, point->State() == kAttackable);
  const bool garrison = point->__isset.garrison_icon;
  VTRefDataBaseExtension::SetVisible(*table, GarrisonFrame, garrison);
  VTRefDataBaseExtension::SetVisible(*table, GarrisonMark, garrison);
  VTRefDataBaseExtension::SetVisible(*table, NoGarrison, !garrison);
  VTRefDataBaseExtension::SetVisible(*table, GarrisonPortrait, garrison);
  if (garrison) {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, GarrisonPortrait, point->Garrison_icon(),
                                             false, false);
  }
  VTRefDataExtension::SetBoxColliderEnable(*table, TapArea, point->State() == kAttackable);
}

void WucaoItem::ShowAward(const List<Ptr<VTQ_ResourceResponse>>& awards, const std::string& name) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !awards || awards.Empty() || !awards[0]) return;
  VTRefDataExtension::SetText(*table, AwardLabel,
                              Format(app::ConstDict::Instance()->Get(kAwardText),
                                     awards[0]->Resource().Str(), awards[0]->Num()));
  VTRefDataExtension::SetText(*table, StageLabel, name);
}

// With a garrison the fight goes at once; without one the player sets the formation first.
void WucaoItem::OnFunction() {
  if (!Response) return;
  if (Generals && !Generals.Empty()) return SendAttack();
  OpenRaidFormation(CanEmbattle, Generals, true, Bind(this, &WucaoItem::SendAttack));
}

void WucaoItem::SendAttack() {
  net::RequestFactory::SendPickPeachRequest(RaidAttackRequest);
}

void WucaoItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case AttackKey: return OnFunction();
    default: break;
  }
}

void WucaoItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WucaoItem>();
}

// ---- the screen -------------------------------------------------------------------------------

void WucaoView::ShowTip(Ref<ui::ItemCellView> cell) {
  ui::ViewUtils::ShowItemTip(cell);
}

void WucaoView::BindAwards(int grid, std::vector<Ref<ui::ItemCellView>>& cells,
                           const List<Ptr<VTQ_ResourceResponse>>& awards) {
  VTRefDataExtension::UpdateListRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, grid, CellTemplate, cells, awards,
      [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& award) {
        cell.SetMode(ui::ItemCellView::Mode::Package);
        cell.SetData(award);
        cell.SetClickEvent(Bind(this, &WucaoView::ShowTip));
      },
      nullptr, nullptr, true);
}

void WucaoView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::PickPeachResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  const messages::PickPeachResponse& a = *answer;
  if (a.__isset.canEmbattle) canEmbattle = a.CanEmbattle();
  if (a.__isset.awardList && a.AwardList()) BindAwards(AwardGrid, awardCells, a.AwardList());
  if (a.__isset.nextAwardList && a.NextAwardList())
    BindAwards(NextAwardGrid, nextAwardCells, a.NextAwardList());
  const bool firstAwards =
      a.__isset.firstAwardList && a.FirstAwardList() && !a.FirstAwardList().Empty();
  VTRefDataBaseExtension::SetVisible(*table, FirstAwardPanel, firstAwards);
  if (firstAwards) BindAwards(FirstAwardGrid, firstAwardCells, a.FirstAwardList());

  if (a.__isset.consumeResource && a.ConsumeResource()) {
    if (!consumeItem) {
      consumeItem =
          VTRefDataBaseExtension::Instantiate<ui::ItemCellView>(*table, ConsumeMount, CellTemplate);
    }
    if (consumeItem) {
      consumeItem->SetMode(ui::ItemCellView::Mode::Package);
      consumeItem->SetData(a.ConsumeResource());
      consumeItem->SetClickEvent(Bind(this, &WucaoView::ShowTip));
      consumeItem->Object().SetActive(true);
    }
  } else if (consumeItem) {
    consumeItem->Object().SetActive(false);
  }

  if (a.__isset.name) VTRefDataExtension::SetText(*table, NameLabel, a.Name().Str());
  if (a.__isset.nextName) VTRefDataExtension::SetText(*table, NextNameLabel, a.NextName().Str());
  if (a.__isset.image_id) {
    VTRefDataExtension::SetTexture(*table, Portrait, a.Image_id(), kPortraitResource, nullptr,
                                   kPortraitPriority);
  }
  if (a.__isset.talk_context)
    VTRefDataExtension::SetText(*table, TalkLabel, a.Talk_context().Str());
  if (a.__isset.garrison_num) {
    VTRefDataExtension::SetText(*table, GarrisonLabel, std::to_string(a.Garrison_num()));
    generalNum = kGarrisonPlaces - a.Garrison_num();
    VTRefDataExtension::SetText(*table, FreeLabel, std::to_string(generalNum));
  }
  if (a.__isset.invite_num) {
    VTRefDataExtension::SetText(
        *table, FreeLabel,
        a.Invite_num() < 1
            ? std::to_string(generalNum)
            : Format(app::ConstDict::Instance()->Get(kFreeText), generalNum, a.Invite_num()));
  }
  if (!a.__isset.pickPeachPointList || !a.PickPeachPointList()) return;
  generals = List<int32_t>::Make();
  for (const Ptr<PickPeachPoint>& point : a.PickPeachPointList()) {
    if (point && point->__isset.garrison_icon) generals.Add(point->Garrison_icon());
  }
  VTRefDataBaseExtension::SetVisible(*table, GarrisonShown, !generals.Empty());
  const List<Ptr<VTQ_ResourceResponse>> awards = a.AwardList();
  const std::string name = a.Name().Str();
  VTRefDataExtension::UpdateListContinueRef<WucaoItem, Ptr<PickPeachPoint>>(
      *this, FirstSlot, PointTemplate, _items, a.PickPeachPointList(),
      [this, awards, name](WucaoItem& item, const Ptr<PickPeachPoint>& point) {
        item.Generals = generals;
        item.CanEmbattle = canEmbattle;
        item.Init(point);
        item.ShowAward(awards, name);
      });
}

void WucaoView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  if (keyEvent == CloseKey) return OnBack();
  if (!VTThriftData()) return;
  switch (keyEvent) {
    case EmbattleKey: return OpenRaidFormation(canEmbattle, generals, false, nullptr);
    case SecondKey: return net::RequestFactory::SendPickPeachRequest(RaidSecondRequest);
    default: break;
  }
}

void WucaoView::Describe(engine::ComponentRegistry& registry) {
  WucaoItem::Describe(registry);
  registry.Register<WucaoView>(ui::DescribeScreen<WucaoView>);
}

}  // namespace vt::pve
