/*
 * Fills the ability cells of a general and the row that holds them, and turns clicks into a screen
 * load or a request. The row's Init hands each cell its record and then its stars; a cell keeps
 * that record, and the star display, the click, the row's reload and the row's effect all read it
 * later. The labels, sprites and widths are looked up by element number in the reference table,
 * and most methods return quietly when that table is absent. Effects are loaded through a callback
 * and tracked per cell until their time is up.
 */
#include "features/generals/pages/abilities/general_ability_item.h"

#include <algorithm>
#include <string>

#include "actors/vtf_particle.h"
#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/abilities/general_ability_upgrade_dialog.h"
#include "net/request_factory.h"
#include "protocol/general/skill.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralSkillResponse;
using ui::VTRefDataExtension;

constexpr int kSkillTypeNames = 22004;
constexpr int kUIParticle = 19;
// The kind of request the reload key sends; the upgrade dialog sends another kind through the same
// call to raise levels.
constexpr int8_t kReloadSkills = 3;

}  // namespace

// The record is stored before the check, so a null one still replaces the old: a later click then
// does nothing, though the labels keep their last content.
void GeneralAbilityItem::Init(const Ptr<VTQ_GeneralSkillResponse>& d) {
  response_ = d;
  Ref<core::IVTRefData> table = RefData();
  if (!d || !table) return;
  const bool active = d->IsActivation();
  VTRefDataExtension::SetText(*table, NameLabel, d->Skill_name().Str());
  VTRefDataExtension::SetTexture(*table, IconTexture, d->Skill_icon());
  VTRefDataExtension::SetText(*table, OpenTipsLabel, d->SkillOpenTips().Str());
  VTRefDataExtension::SetText(*table, LevelLabel, ui::components::LevelText(d->Skill_level()));
  VTRefDataBaseExtension::SetVisible(*table, LevelLabel, active);
  VTRefDataExtension::SetText(
      *table, TypeLabel,
      app::ConstDict::Instance()->GetStringDictValue(kSkillTypeNames, d->Skill_type()).Str());
  // An active ability gets the default colour set back explicitly, because a cell may be filled
  // again and would otherwise stay dimmed from an earlier inactive record.
  for (int label : {NameLabel, TypeLabel}) {
    VTRefDataExtension::SetColor(*table, label,
                                 active ? VTRefDataExtension::GetDefaultColor(*table, label)
                                        : ui::components::kDimmedOnParchment);
  }
  VTRefDataExtension::SetTextureGray(*table, IconTexture, !active);
}

// With lv 3, elements 51 to 53 get the lit sprite and 54 and 55 the empty one; 7 is clamped to 5
// and a negative level to 0.
void GeneralAbilityItem::AbilityStar(int32_t lv) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int lit = std::clamp(lv, 0, kStars);
  // A cell without a record shows its stars; one with a record does so only while the opening tip
  // is empty.
  const bool shown = !response_ || response_->SkillOpenTips().Str().empty();
  const int32_t litSprite = table->GetElement<int32_t>(LitStarSprite);
  const int32_t emptySprite = table->GetElement<int32_t>(EmptyStarSprite);
  for (int i = 0; i < kStars; ++i) {
    const int star = FirstStar + i;
    if (!table->Exist(star)) continue;
    VTRefDataBaseExtension::SetVisible(*table, star, shown);
    VTRefDataExtension::SetSpriteName(*table, star, i < lit ? litSprite : emptySprite);
    // Scale and tween are reset together, so a star caught in the middle of its animation neither
    // keeps an odd size nor goes on moving.
    VTRefDataBaseExtension::SetScale(*table, star, glm::vec3(1));
    if (Ref<ui::TweenScale> tween = table->GetEngineElement<ui::TweenScale>(star)) {
      tween->SetEnabled(false);
    }
  }
}

void GeneralAbilityItem::PlayAnimation(int32_t starlvl) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int n = std::clamp(starlvl, 0, kStars);
  for (int i = 0; i < n; ++i) {
    Ref<ui::TweenScale> tween = table->Exist(FirstStar + i)
                                    ? table->GetEngineElement<ui::TweenScale>(FirstStar + i)
                                    : nullptr;
    if (!tween) continue;
    // Rewinding first lets a tween that has already run play again from its start.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void GeneralAbilityItem::PlayEffect() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(EffectMount)) return;
  // References whose object is gone are dropped first, or they would use up places under the
  // kMaxEffects limit.
  std::erase_if(particles, [](const Ref<engine::SceneObject>& p) { return !p; });
  if (static_cast<int>(particles.size()) >= kMaxEffects) return;
  Ref<GeneralAbilityItem> self(this);
  // The callback can run after the cell is gone, so it tests self and then destroys the new
  // object, which no list would otherwise track.
  VTRefDataBaseExtension::InstantiatePoolUnit<engine::Transform>(
      *table, EffectMount, kLevelUpEffect, kUIParticle,
      Unbound<void(Ref<engine::Transform>)>([self](Ref<engine::Transform> effect) {
        if (!effect) return;
        Ref<engine::SceneObject> object(&effect->Object());
        if (!self) return object->Scene().Destroy(object);
        Ref<actors::VTFParticle> particle = object->GetComponent<actors::VTFParticle>();
        if (particle) particle->Replay();
        self->particles.push_back(object);
        // After kEffectSeconds the object leaves the list, which frees its place, and goes back to
        // the pool if it has a particle component; without one it is destroyed.
        core::VTTickHelper::Waitfor(Bind(&*self,
                                         [self, object, particle] {
                                           std::erase(self->particles, object);
                                           if (particle) return particle->PoolPush();
                                           if (object) object->Scene().Destroy(object);
                                         }),
                                    kEffectSeconds, &*self);
      }));
}

// Called by the upgrade dialog for each level it raises. It changes the label and plays the
// effect, while the stored record keeps its own level.
void GeneralAbilityItem::ChangerAbilityLv(int32_t lv) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, LevelLabel, ui::components::LevelText(lv));
  }
  PlayEffect();
}

void GeneralAbilityItem::SetGuildNum(int32_t gId) {
  if (Ref<ui::VTUIEventTrigger> own = Object().GetComponent<ui::VTUIEventTrigger>()) {
    own->SetGuid(gId);
  }
}

void GeneralAbilityItem::StarGuidNum(int32_t guildId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StarsButton)) return;
  if (Ref<ui::VTUIEventTrigger> stars =
          table->GetEngineElement<ui::VTUIEventTrigger>(StarsButton)) {
    stars->SetGuid(guildId);
  }
}

void GeneralAbilityItem::_OnFunction(int keyEvent) {
  (void)keyEvent;  // the cell and its stars open the same screen
  if (!response_) return;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The callback holds its own copy of the record, so the dialog opens on the ability that was
  // clicked even if the cell is given another one during the load.
  Ptr<VTQ_GeneralSkillResponse> record = response_;
  Ref<GeneralAbilityItem> self(this);
  screens->LoadAsync(
      GeneralAbilityUpgradeDialog::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([record, self](Ref<ui::IVTSceneViewer> viewer) {
        auto dialog = RefCast<GeneralAbilityUpgradeDialog>(viewer);
        if (!dialog) return;
        // Through this link the dialog shows each raised level on the cell behind it.
        dialog->SetBindItem(self);
        dialog->SetVTThriftData(record);
      }));
}

void GeneralAbilityItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralAbilityItem>();
}

void GeneralAbilityComponent::Init(const List<Ptr<VTQ_GeneralSkillResponse>>& listResponse,
                                   int32_t starLv) {
  Ref<core::IVTRefData> table = RefData();
  if (!listResponse || !table) return;
  const int32_t unlock = table->GetElement<int32_t>(UnlockLevel);
  const bool unlocked = state::PlayerMgr::Instance()->GetAttributeI32(
                            messages::PlayerAttribute::playerLevel) >= unlock;
  if (table->Exist(UnlockedPart))
    VTRefDataBaseExtension::SetVisible(*table, UnlockedPart, unlocked);
  if (Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(CellGrid)) {
    // The grid's own width is remembered before it is first overwritten. Without that, a fill
    // after the unlock would take the narrow width for the normal one.
    if (!_cellWidth) _cellWidth = grid->cellWidth;
    grid->cellWidth = unlocked ? *_cellWidth : table->GetElement<float>(LockedCellWidth);
  }
  // The counter is shared so that it keeps counting even if the callback is copied; cell 0 gets
  // guide number 1600021130, cell 1 gets 1600021131.
  auto index = std::make_shared<int>(0);
  VTRefDataExtension::UpdateListRef<GeneralAbilityItem, Ptr<VTQ_GeneralSkillResponse>>(
      *this, CellGrid, CellTemplate, generalAbilityItems, listResponse,
      [index, starLv](GeneralAbilityItem& cell, const Ptr<VTQ_GeneralSkillResponse>& record) {
        const int i = (*index)++;
        cell.SetGuildNum(kCellGuideBase + i);
        cell.StarGuidNum(kStarsGuideBase + i);
        // Init comes before AbilityStar, which decides from the new record's opening tip whether
        // the stars are visible.
        cell.Init(record);
        cell.AbilityStar(starLv);
      },
      nullptr, nullptr, true);
}

void GeneralAbilityComponent::PlayAnimation(int32_t starlvl) {
  for (const Ref<GeneralAbilityItem>& cell : generalAbilityItems) {
    if (cell && cell->Object().ActiveSelf()) cell->PlayAnimation(starlvl);
  }
}

// Chooses cells by their record's activation, whereas PlayAnimation goes by whether the cell's
// object is active.
void GeneralAbilityComponent::PlayEffect() {
  for (const Ref<GeneralAbilityItem>& cell : generalAbilityItems) {
    if (cell && cell->Response() && cell->Response()->IsActivation()) cell->PlayEffect();
  }
}

void GeneralAbilityComponent::_OnFunction(int keyEvent) {
  if (keyEvent != ReloadKey) return;
  // The request names the general and passes 0 where an upgrade passes the ability, so the first
  // visible cell with a record supplies all it needs and the loop ends there.
  for (const Ref<GeneralAbilityItem>& cell : generalAbilityItems) {
    if (!cell || !cell->Object().ActiveInHierarchy() || !cell->Response()) continue;
    net::RequestFactory::SendPlayerGetGeneralSkillRequest(kReloadSkills,
                                                          cell->Response()->General_id(), 0, 1);
    return;
  }
}

void GeneralAbilityComponent::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralAbilityComponent>();
}

}  // namespace vt::generals
