/*
 * Draws one city of a world map by writing texts, sprites, colours and visibility into its binding
 * table. Init has to run before SetState, which falls back on the kind stored there when it picks
 * the kind sprite. Both keep their values even when there is no table to draw into. The
 * notification object is loaded on demand under the kind sprite and then reused; its sprite ids
 * come from the table that VTConquerNotify fills. A tap goes to the map view, or to the invasion
 * view when no map view is set.
 */
#include "features/world_map/vt_conquer_item.h"

#include "app/config/const_dict.h"
#include "app/helpers/color_dict.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/world_map/vt_conquer_view.h"
#include "features/world_map/world_map_loads.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr int kConditionColors = 20410;
constexpr glm::vec4 kGarrisonedName{0, 1, 0, 1};
constexpr glm::vec4 kPlainName{1, 1, 1, 1};

int32_t KindSpriteOf(int32_t kind) {
  return app::ConstDict::Instance()->GetI32DictValue(VTConquerItem::kKindSprites, kind, 0);
}

}  // namespace

void VTConquerItem::Init(int32_t cityId, const std::string& name, VTMapType kind) {
  id = cityId;
  cfMapType = kind;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, NameLabel, name);
  VTRefDataExtension::SetSpriteName(*table, KindSprite, KindSpriteOf(static_cast<int32_t>(kind)));
}

void VTConquerItem::SetState(VTConquerProgress value) {
  state = value;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool current = value == VTConquerProgress::Current;
  // A current city shows the sprite of kind 100 in place of its own. Every other state puts its
  // own kind back, so a Single city goes from 10 to 100 and back to 10 once it is passed.
  VTRefDataExtension::SetSpriteName(
      *table, KindSprite, KindSpriteOf(current ? kCurrentKind : static_cast<int32_t>(cfMapType)));
  if (current) {
    if (ParentView)
      ParentView->RepositionFightTag(table->GetEngineElementTransform(FightTagAnchor));
    VTRefDataBaseExtension::SetVisible(*table, Portrait, false);
    return;
  }
  // Lock and Unknow hide the picture. A current city has returned above and keeps the alpha it
  // had.
  VTRefDataExtension::SetAlpha(*table, CityPicture,
                               value == VTConquerProgress::Unlock ? 1.0f : 0.0f);
}

void VTConquerItem::UpdateUnlockCondition(bool visible, const std::string& condition, int index) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, ConditionLabel, visible);
  if (!visible) return;
  VTRefDataExtension::SetText(*table, ConditionLabel, condition);
  // The colour index counts from 1: the world map passes 1 for the first locked city and 2 for the
  // one after it. Alpha is forced to 1, so the label is opaque whatever the colour table holds.
  glm::vec4 color = app::ColorDict::GetColor(kConditionColors, index);
  color.a = 1.0f;
  VTRefDataExtension::SetColor(*table, ConditionLabel, color);
}

engine::SceneObject& VTConquerItem::GetFocusRoot() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> focus =
      table && table->Exist(FocusRoot) ? table->GetEngineElementSceneObject(FocusRoot) : nullptr;
  return focus ? *focus : Object();
}

// The second argument is the caller's and changes nothing here.
void VTConquerItem::Garrison(int32_t icon, int32_t) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An icon below 1 means no general: the name turns white, the portrait is disabled and the empty
  // mark is hidden.
  VTRefDataExtension::SetColor(*table, NameLabel, icon > 0 ? kGarrisonedName : kPlainName);
  if (Ref<ui::UISprite> portrait = table->GetEngineElement<ui::UISprite>(Portrait)) {
    portrait->SetEnabled(icon > 0);
  }
  if (icon < 1) {
    VTRefDataBaseExtension::SetVisible(*table, EmptyGarrison, false);
    return;
  }
  VTRefDataBaseExtension::SetVisible(*table, Portrait, true);
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, icon);
}

void VTConquerItem::AttachNotify(int32_t state) {
  if (notify_) {
    notify_->SetActive(state > 0);
    if (state > 0) SetNotifySprite(state, notify_->GetComponent<core::IVTRefData>().Get());
    return;
  }
  // The object is made on the first notification and only switched on and off after it.
  if (state <= 0 || notifyLoading_) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(KindSprite) : nullptr;
  if (!mount) return;
  // Set before the load starts, so that a second notification arriving meanwhile does not make a
  // second object. The callback clears it before testing the result, which lets a later
  // notification try again after a failed load.
  notifyLoading_ = true;
  app::LoadObjectUnder(kNotifyComponent, app::VTLResType::PrefabUIComponent, *mount, kLoadPriority,
                       Bind(this, [this, state](Ref<engine::SceneObject> made) {
                         notifyLoading_ = false;
                         if (!made) return;
                         notify_ = made;
                         ntw = made->GetComponent<ui::nTweenGroup>();
                         if (!ntw) return;
                         SetNotifySprite(state, made->GetComponent<core::IVTRefData>().Get());
                         ntw->OnStart(true, 1.0f);
                       }));
}

void VTConquerItem::SetNotifySprite(int32_t state, core::IVTRefData* table) {
  if (!table) return;
  const engine::Value* icon = table->GetElement(state == kUrgentNotify ? UrgentIcon : CommonIcon);
  // Only state 2 reads the urgent icon. A slot that is missing or holds no integer gives sprite 0.
  const int sprite =
      icon && icon->Kind() == engine::ValueKind::Int ? static_cast<int>(icon->AsInt()) : 0;
  VTRefDataExtension::SetSpriteName(*table, NotifySprite, sprite);
  VTRefDataExtension::SetSpriteName(*table, NotifySpriteToo, sprite);
}

void VTConquerItem::SetBanner(int32_t bannerIcon, bool isPlayAni) {
  if (!flagObj) return;
  flagObj->SetActive(true);
  Ref<core::IVTRefData> parts = flagObj->GetComponent<core::IVTRefData>();
  if (!parts) return;
  VTRefDataBaseExtension::SetVisible(*parts, BannerIcon, true);
  VTRefDataExtension::SetSpriteName(*parts, BannerIcon, bannerIcon);
  if (isPlayAni) VTRefDataExtension::StartAnimation(*parts, BannerAnimation, true, true);
}

void VTConquerItem::ClearBanner() {
  if (flagObj) flagObj->SetActive(false);
}

void VTConquerItem::OnFunction() {
  if (ParentView) return ParentView->OnFunction(*this);
  if (ParentInvadeView) ParentInvadeView->OnFunction(*this);
}

void VTConquerNotify::SetSprites(int32_t common, int32_t urgent) {
  sprite = common;
  urgentSprite = urgent;
  Publish();
}

void VTConquerNotify::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  Publish();
}

// Does nothing while there is no table; the call from _OnAwake publishes ids that were set before
// then.
void VTConquerNotify::Publish() {
  if (Ref<core::IVTRefData> table = RefData()) {
    table->SetElement(VTConquerItem::CommonIcon, engine::Value(sprite));
    table->SetElement(VTConquerItem::UrgentIcon, engine::Value(urgentSprite));
  }
}

}  // namespace vt::world_map
