/*
 * Fills the entries of the dungeon panel from server records and reports taps on them. Each entry
 * keeps the record it was last filled with, and a tap hands the entry itself to the panel found
 * among its parents, so entries hold no reference to the panel. The expanded map creates its row
 * from template objects, remembers them in a list and destroys them before the next fill. Later
 * changes to a general are matched by id against that list, and the check for a passed boss reads
 * the records kept by the same entries.
 */
#include "features/dungeon_city/panels/dungeon_panel_items.h"

#include <string>

#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/panels/vtq_dungeon_panel.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::dungeon_city {
namespace {

using messages::PlayerAttribute;

// Accepts an unset widget and touches the object only when its own active flag really changes, so
// repeated fills do not switch it needlessly.
template <class T>
void SetActive(const Ref<T>& widget, bool active) {
  if (widget && widget->Object().ActiveSelf() != active) widget->Object().SetActive(active);
}

void SetLabel(const Ref<ui::UILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Searched for on each tap. An entry that sits outside a panel gets an empty reference, and its
// tap does nothing.
Ref<VTQDungeonPanel> PanelOf(const engine::Component& entry) {
  return entry.Object().GetComponentInParent<VTQDungeonPanel>();
}

}  // namespace

// A map line. ----------------------------------------------------------------------------------

bool DungeonListItem::IsReached(const messages::VTQ_DungeonMapResponse& map) {
  // The two ids are compared separately, and both must be high enough. A player at map 5 of
  // dungeon 2 has not reached map 4 of dungeon 3: 5 >= 4 holds, but 2 >= 3 does not.
  auto player = state::PlayerMgr::Instance();
  return player->GetAttributeI32(PlayerAttribute::dungeon_map_id) >= map.Dungeon_map_id() &&
         player->GetAttributeI32(PlayerAttribute::dungeon_id) >= map.Dungeon_id();
}

void DungeonListItem::SetData(const Ptr<messages::VTQ_DungeonMapResponse>& data) {
  // Both labels are hidden before the null check, so a line filled earlier does not keep them when
  // it is given no data.
  SetActive(Level, false);
  SetActive(States, false);
  _data = data;
  if (!data) return;
  SetLabel(NameLabel, data->Dungeon_map_name().Str());
  const bool reached = IsReached(*data);
  // Colour and grey state are set in both directions, because the same line may be filled again
  // after the player's progress has moved on.
  if (NameLabel) NameLabel->SetColor(reached ? OriginColor : kLockedColor);
  ui::VTPralUtils::SetSpriteGray(BgSprite, !reached, false);
  ui::VTPralUtils::SetSpriteGray(CityTex, !reached, false);
  SetActive(States, reached);
  SetActive(RequrieLevel, !reached);
  if (!reached) {
    SetLabel(RequrieLevel, ui::components::ConstFormat(kRequiredLevelText, data->RequiredLevel()));
  }
}

// The record is not stored, so Data() still returns what the last SetData left, or nothing.
void DungeonListItem::SetFakeData(const Ptr<messages::VTQ_DungeonMapResponse>& data) {
  SetActive(Level, false);
  SetActive(States, false);
  SetActive(RequrieLevel, false);
  if (data) SetLabel(NameLabel, data->Dungeon_map_name().Str());
}

void DungeonListItem::OnClick() {
  if (Ref<VTQDungeonPanel> panel = PanelOf(*this)) panel->OnClickDungeonListItem(*this);
}

void DungeonListItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonListItem>([](engine::ComponentDescriber<DungeonListItem>& d) {
    d.Field("NameLabel", &DungeonListItem::NameLabel)
        .Field("Level", &DungeonListItem::Level)
        .Field("States", &DungeonListItem::States)
        .Field("RequrieLevel", &DungeonListItem::RequrieLevel)
        .Field("CityTex", &DungeonListItem::CityTex)
        .Field("BgSprite", &DungeonListItem::BgSprite)
        .Field("OriginColor", &DungeonListItem::OriginColor)
        .Method("OnClick", &DungeonListItem::OnClick);
  });
}

// A dungeon general of the expanded map. -------------------------------------------------------

void DungeonItem::SetData(const Ptr<messages::VTQ_DungeonGeneralResponse>& data) {
  // Stored even when empty, which makes Data() empty too; the widgets then keep their last
  // contents.
  _data = data;
  if (!data) return;
  SetLabel(NameLabel, data->Dungeon_general_name().Str());
  if (BgSprite) BgSprite->SetSpriteName(data->IsBoss() ? kBossFrame : kNormalFrame);
  SetActive(AttackedSprite, data->State() == kPassed);
  ui::VTRefDataExtension::SetTexture(TypeTex, data->Image(), kHalfLengthRole);
}

// Leaves the stored record alone, so Data() still returns the earlier state. Where later reads
// need the new state, as in DungeonExtendItem::GetCurrentBossState, SetData has to be used.
void DungeonItem::UpdateData(const Ptr<messages::VTQ_DungeonGeneralResponse>& data) {
  if (data) SetActive(AttackedSprite, data->State() == kPassed);
}

void DungeonItem::OnClick() {
  if (Ref<VTQDungeonPanel> panel = PanelOf(*this)) panel->OnClickDungeonItem(*this);
}

void DungeonItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonItem>([](engine::ComponentDescriber<DungeonItem>& d) {
    d.Field("BgSprite", &DungeonItem::BgSprite)
        .Field("AttackedSprite", &DungeonItem::AttackedSprite)
        .Field("NameLabel", &DungeonItem::NameLabel)
        .Field("TypeTex", &DungeonItem::TypeTex)
        .Method("OnClick", &DungeonItem::OnClick);
  });
}

// The award entry. -----------------------------------------------------------------------------

void DungeonRewardItem::OnClick() {
  // The entry carries no record of its own; the panel learns only which entry was tapped.
  if (Ref<VTQDungeonPanel> panel = PanelOf(*this)) panel->OnClickDungeonReward(*this);
}

void DungeonRewardItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonRewardItem>([](engine::ComponentDescriber<DungeonRewardItem>& d) {
    d.Method("OnClick", &DungeonRewardItem::OnClick);
  });
}

// The expanded map. ----------------------------------------------------------------------------

void DungeonExtendItem::RemoveAllTmpObjs() {
  while (!tmpObjs.empty()) {
    // Each entry is taken off the list before it is hidden and destroyed, so nothing that runs
    // during those calls can find it there any more.
    Ref<engine::SceneObject> entry = tmpObjs.front();
    tmpObjs.erase(tmpObjs.begin());
    if (!entry) continue;
    entry->SetActive(false);
    entry->Scene().Destroy(entry);
  }
}

// The old row is removed before the null check, so passing no data empties the expanded map. The
// title and the background width stay as they were in that case.
void DungeonExtendItem::SetData(const Ptr<messages::VTQ_DungeonMapResponse>& data) {
  RemoveAllTmpObjs();
  mData = data;
  if (!data) return;
  SetLabel(TitleLabel, data->Dungeon_map_name().Str());
  int generals = 0;
  // The list is optional in the message and is read only when the server has set it; otherwise the
  // row simply has no generals.
  if (data->__isset.listGeneral && ExtendTable && ItemObj) {
    for (const Ptr<messages::VTQ_DungeonGeneralResponse>& general : data->ListGeneral()) {
      Ref<engine::SceneObject> entry =
          core::SceneObjectExtension::InstantiateChild(ExtendTable->Object(), *ItemObj);
      if (!entry) continue;
      // Counts the entries really created, so a failed instantiation leaves no gap in the
      // background width.
      ++generals;
      if (Ref<DungeonItem> item = entry->GetComponent<DungeonItem>()) item->SetData(general);
      tmpObjs.push_back(entry);
    }
  }
  // Five generals give 5 * 98 + 28 = 518, and an award entry raises that to 616. Both constants
  // are even, so halving the width for the title below loses nothing.
  int width = generals * kEntryWidth + kBorderWidth;
  if (data->__isset.award && ExtendTable && RewardItemObj) {
    if (Ref<engine::SceneObject> award =
            core::SceneObjectExtension::InstantiateChild(ExtendTable->Object(), *RewardItemObj)) {
      tmpObjs.push_back(award);
      width += kEntryWidth;
    }
  }
  if (BgSprite) BgSprite->SetWidth(width);
  if (TitleLabel) {
    glm::dvec3 at = TitleLabel->GetTransform().LocalPosition();
    // Centres the title over the background: at width 616 it goes to x 308. Its height from the
    // template is kept.
    TitleLabel->GetTransform().SetLocalPosition({width / 2, at.y, 0});
  }
  if (ExtendTable) {
    // Comes last, when the generals and the award entry are all under the table, so that one
    // layout covers the whole row.
    ExtendTable->Reposition();
    ExtendTable->SetRepositionNow(true);
  }
}

// Refills through SetData rather than DungeonItem::UpdateData, so the entry's stored record
// changes as well and GetCurrentBossState sees the new state. The award entry is not matched by
// general id, and the map record in mData is not altered.
void DungeonExtendItem::UpdateData(const Ptr<messages::VTQ_DungeonGeneralResponse>& data) {
  if (!data) return;
  for (const Ref<engine::SceneObject>& entry : tmpObjs) {
    Ref<DungeonItem> item = entry ? entry->GetComponent<DungeonItem>() : nullptr;
    if (item && item->Data() && item->Data()->Dungeon_general_id() == data->Dungeon_general_id()) {
      item->SetData(data);
    }
  }
}

// Judges by the records held in the entries, not by mData, so it follows updates made since the
// last fill. Without any entries, or with no boss among them, the answer is false.
bool DungeonExtendItem::GetCurrentBossState() const {
  for (const Ref<engine::SceneObject>& entry : tmpObjs) {
    Ref<DungeonItem> item = entry ? entry->GetComponent<DungeonItem>() : nullptr;
    if (item && item->Data() && item->Data()->IsBoss() &&
        item->Data()->State() == DungeonItem::kPassed) {
      return true;
    }
  }
  return false;
}

void DungeonExtendItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DungeonExtendItem>([](engine::ComponentDescriber<DungeonExtendItem>& d) {
    d.Field("ExtendTable", &DungeonExtendItem::ExtendTable)
        .Field("TitleLabel", &DungeonExtendItem::TitleLabel)
        .Field("BgSprite", &DungeonExtendItem::BgSprite)
        .Field("ItemObj", &DungeonExtendItem::ItemObj)
        .Field("RewardItemObj", &DungeonExtendItem::RewardItemObj)
        .Field("Width", &DungeonExtendItem::Width)
        .Field("Offset", &DungeonExtendItem::Offset);
  });
}

void VTQWorldMap::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQWorldMap>([](engine::ComponentDescriber<VTQWorldMap>& d) {
    d.Method("SetData", &VTQWorldMap::SetData);
  });
}

}  // namespace vt::dungeon_city
