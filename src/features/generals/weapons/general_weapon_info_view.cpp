/*
 * Shows one weapon with the material it needs and lets the player get that material or wear the
 * weapon. Open loads the scene and hands over the weapon, then an optional general and an optional
 * callback; the init hooks fill the table from them. _OnInit also listens to the bag for the
 * material, and the counts that arrive in UpdatePackageNum decide canWear, which in turn decides
 * both the button's text and what OnFunction does. A press either opens the find view, stops at a
 * lack of money, or wears the weapon and closes the view.
 */
#include "features/generals/weapons/general_weapon_info_view.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/generals/finder/find_view.h"
#include "net/request_factory.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::generals {
namespace {

using Ext = ui::VTRefDataExtension;
using messages::VTQ_ResourceResponse;

// The parts of the item cells that this view does not show.
const std::vector<int> kWeaponHidden{4, 6, 7, 8, 9, 15, 16, 21};
// Unlike the weapon's cell, the material's hides part 5 (kCellDesc) and keeps parts 6 and 7.
const std::vector<int> kMaterialHidden{4, 5, 8, 9, 15, 16, 21};

// Each part is checked with Exist before it is written, so a cell that lacks the name or the
// description is left as it is.
void SetCellName(ui::ItemCellView& cell, const std::string& name) {
  Ref<core::IVTRefData> parts = cell.RefData();
  if (!parts) return;
  // The view gives each cell room for a weapon's or a material's whole name under it.
  for (int part : {GeneralWeaponInfoView::kCellName, GeneralWeaponInfoView::kCellDesc}) {
    if (parts->Exist(part)) Ext::SetWidth(*parts, part, GeneralWeaponInfoView::kCellTextWidth);
  }
  if (parts->Exist(GeneralWeaponInfoView::kCellName)) {
    Ext::SetText(*parts, GeneralWeaponInfoView::kCellName, name);
  }
}

}  // namespace

// Loading is asynchronous, so the lambda holds its own references to the two messages and the
// callback until the scene is there. A null weapon opens nothing; a null general is allowed.
void GeneralWeaponInfoView::Open(const Ptr<messages::WeaponDetailResponse>& weapon,
                                 const Ptr<messages::VTQ_GeneralResponse>& general,
                                 Callback<void()> onCompound) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !weapon) return;
  screens->LoadAsync(kSceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                   [weapon, general, onCompound](Ref<ui::IVTSceneViewer> opened) {
                                     auto view = RefCast<GeneralWeaponInfoView>(opened);
                                     if (!view) return;
                                     view->SetVTThriftData(weapon);
                                     if (general) view->SetVTThriftData2(general);
                                     if (onCompound) view->OnCompound = onCompound;
                                   }));
}

void GeneralWeaponInfoView::_OnInit() {
  VTSceneViewerDoubleResponse::_OnInit();
  const Ptr<messages::WeaponDetailResponse>& weapon = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!weapon || !table) return;
  // Only UpdatePackageNum sets this to true, so until the bag reports a count a press leads to the
  // find view.
  canWear = false;
  if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(WeaponCell)) {
    cell->AddInvisible(kWeaponHidden);
    cell->SetData(weapon);
    if (weapon->AttributeMap()) {
      if (auto line = ui::ViewUtils::GetAttribute(weapon->AttributeMap(), kAttributeText)) {
        cell->SetItemDesc(*line);
      }
    }
    SetCellName(*cell, weapon->Name().Str());
  }
  Ext::SetText(*table, CostLabel, app::Utils::GetValString(weapon->Cost(), kPlainCostBelow));

  // The material's message is put together from the weapon's item fields: Num is the count held
  // now, Extra_num the count needed. It stays in res because UpdatePackageNum renews its count and
  // OnFunction passes it to the find view.
  res = MakePtr<VTQ_ResourceResponse>();
  res->SetResource_id(weapon->ItemId());
  res->SetResource(weapon->GoodsName());
  res->SetIcon(weapon->ItemIcon());
  res->SetExtra_num(weapon->ItemNum());
  res->SetNum(state::PlayerBagMgr::Instance()->GetItemNumByK2(weapon->ItemId()));
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetIconID(weapon->ItemIcon());
  detail->SetItemId(weapon->ItemId());
  detail->SetGoodsName(weapon->GoodsName());
  detail->SetTrait(weapon->ItemTrait());
  res->SetItemDetail(detail);
  if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(MaterialCell)) {
    cell->AddInvisible(kMaterialHidden);
    cell->SetData(res);
    FindView::ShowHeldOfAsked(*cell, res->Num(), weapon->ItemNum());
    SetCellName(*cell, res->Resource().Str());
  }
  // Called from here and from _OnInit2, since the label needs both messages and the general is
  // handed over after the weapon.
  UpdateLevelLabel();

  auto bag = state::PlayerBagMgr::Instance();
  // A second run with another weapon must first drop the old material, or this view would stay
  // registered for both. Zero means that nothing is registered yet.
  if (listenedItem_ != 0) bag->Unregister(this, listenedItem_);
  listenedItem_ = weapon->ItemId();
  bag->Register(this, listenedItem_, true);
}

void GeneralWeaponInfoView::_OnInit2() {
  UpdateLevelLabel();
}

// Returns until weapon and general are both present. Reaching the level exactly is enough: with a
// required level of 20, a general at 20 gets the label hidden by alpha 0, and one at 19 sees it
// with the number 20.
void GeneralWeaponInfoView::UpdateLevelLabel() {
  const Ptr<messages::WeaponDetailResponse>& weapon = VTThriftData();
  const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData2();
  Ref<core::IVTRefData> table = RefData();
  if (!weapon || !general || !table) return;
  if (general->Level() >= weapon->RequiredLevel()) {
    Ext::SetAlpha(*table, LevelLabel, 0);
    return;
  }
  Ext::SetAlpha(*table, LevelLabel, 1);
  Ext::SetTextFormat(*table, LevelLabel, app::ConstDict::Instance()->Get(kLevelText),
                     weapon->RequiredLevel());
}

// Bag callback for the listened material; counts for other items are ignored. Holding exactly the
// needed count is enough: with 5 needed, 4 held gives canWear false and the find text, while 5
// held gives true, the highlighted button and the wear text.
void GeneralWeaponInfoView::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                             const Ptr<messages::VTQ_BagResponse>& item) {
  (void)item;
  const Ptr<messages::WeaponDetailResponse>& weapon = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!weapon || !table || itemId != weapon->ItemId()) return;
  // Keeps the message in step with the cell, so the find view opens with the current count.
  if (res) res->SetNum(itemNum);
  int32_t need = weapon->ItemNum();
  if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(MaterialCell)) {
    // The cell's own requirement replaces the weapon's count when the cell exists, so the figures
    // shown and the test below use the same number.
    need = cell->ItemNumReq();
    FindView::ShowHeldOfAsked(*cell, itemNum, need);
  }
  canWear = itemNum >= need;
  Ext::SetButtonState(
      *table, ActionButton,
      canWear ? ui::VTUITriggerState::EnableAndHightLight : ui::VTUITriggerState::Normal);
  Ext::SetButtonText(*table, ActionButton,
                     app::ConstDict::Instance()->Get(canWear ? kWearText : kFindText));
}

void GeneralWeaponInfoView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ActionKey: return OnFunction();
    case CloseKey: return OnBack();
    default: break;
  }
}

// The checks run in order: material first, then money, then the wearing. A failure of either of
// the first two leaves this view open; OnBack is reached only after the callback or the request
// has gone out.
void GeneralWeaponInfoView::OnFunction() {
  const Ptr<messages::WeaponDetailResponse>& weapon = VTThriftData();
  if (!weapon) return;
  if (!canWear) {
    if (res) FindView::OpenFindView(res, weapon->ItemNum());
    return;
  }
  const int64_t money =
      state::PlayerMgr::Instance()->GetAttributeI64(messages::PlayerAttribute::money);
  // Money equal to the cost passes: 500 held against a cost of 500 goes on to wear the weapon.
  if (money < weapon->Cost()) {
    resources::DialogMgr::Instance()->OpenMessage(
        kNoMoneyText, false, resources::DialogMgr::kMessageDialog, kMessagePriority);
    return;
  }
  // A callback takes precedence over the request, even when a general was given too. Without one,
  // the request carries the general's id, or 0 when there is no general, and the view closes
  // without waiting for the answer.
  if (OnCompound) {
    OnCompound();
  } else {
    const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData2();
    net::RequestFactory::SendPlayerWeaponRequest(kWear, general ? general->General_id() : 0, 0, 0,
                                                 weapon->WeaponId(), 0);
  }
  OnBack();
}

void GeneralWeaponInfoView::_OnDestroy() {
  // Mirrors the Register in _OnInit, so that the bag keeps no listener that is gone. HasInstance
  // comes first because the bag manager may already have been torn down.
  if (listenedItem_ != 0 && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, listenedItem_);
  }
  VTSceneViewerDoubleResponse::_OnDestroy();
}

void GeneralWeaponInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralWeaponInfoView>(ui::DescribeScreen<GeneralWeaponInfoView>);
}

}  // namespace vt::generals
