/*
 * Fills one row of the troop list and keeps its name, fighting value, site frames and icons in
 * step. The enabled frames are the record of free sites: GetSitePos reads them, SwitchEmpty writes
 * them, and AddGeneral and IsFull rely on the result. Init resets a row and then places its
 * generals through AddGeneral, the same path a tap in the editor takes. Icons arrive later through
 * a callback, which compares serial_ to tell whether the row still shows the troop they were asked
 * for.
 */
#include "features/campaign/capture/capture_meng_huo_team_item.h"

#include <string>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::campaign {
namespace {

using ui::VTGeneralIconItem;
using ui::VTRefDataExtension;

// The Sites object carries a reference table of its own, whose element ids are the site positions
// 1 to 6.
Ref<core::IVTRefData> SitesOf(core::IVTRefData& table) {
  Ref<engine::SceneObject> sites = table.GetEngineElementSceneObject(CaptureMengHuoTeamItem::Sites);
  return sites ? sites->GetComponent<core::IVTRefData>() : nullptr;
}

}  // namespace

engine::Transform* CaptureMengHuoTeamItem::SiteTransform(int32_t posId) {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> sites = table ? SitesOf(*table) : nullptr;
  return sites ? sites->GetEngineElementTransform(posId) : nullptr;
}

void CaptureMengHuoTeamItem::Init(int32_t idx, const TroopIds& gList) {
  SetIndex(idx);
  // A reused row gives back the icons of the troop it showed before, loaded or still loading.
  ReleaseIcons();
  // This is the caller's list, not a copy: an id that AddGeneral writes here is also seen by the
  // view that owns the troop and sends it.
  _troops = gList;
  // Frames must be on before the loop, since AddGeneral takes the first site whose frame is
  // enabled and would find a reused full row full.
  SetAllEmptySite();
  if (IsEmpty()) return EmptySite();
  _power = 0;
  for (int i = 0; i < gList.Count() && i < kSites; ++i) {
    const int32_t id = gList[i];
    if (id < 1) {
      SwitchEmpty(i + 1, true);
    } else {
      AddGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(id));
    }
  }
}

// Goes by the ids alone, not by the frames; a missing list counts as empty.
bool CaptureMengHuoTeamItem::IsEmpty() const {
  if (!_troops) return true;
  for (int32_t id : _troops) {
    if (id != 0) return false;
  }
  return true;
}

// Returns the lowest position whose frame is enabled. The answer 0 stands for a full troop and
// also for a row without its tables, so IsFull is true for both and AddGeneral refuses both.
int32_t CaptureMengHuoTeamItem::GetSitePos() {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> sites = table ? SitesOf(*table) : nullptr;
  if (!sites) return 0;
  for (int pos = 1; pos <= kSites; ++pos) {
    if (auto sprite = sites->GetEngineElement<ui::UIWidget>(pos); sprite && sprite->Enabled()) {
      return pos;
    }
  }
  return 0;
}

bool CaptureMengHuoTeamItem::IsFull() {
  return GetSitePos() == 0;
}

void CaptureMengHuoTeamItem::SetAllEmptySite() {
  for (int pos = 1; pos <= kSites; ++pos) SwitchEmpty(pos, true);
}

void CaptureMengHuoTeamItem::SwitchEmpty(int32_t posId, bool empty) {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> sites = table ? SitesOf(*table) : nullptr;
  if (!sites) return;
  if (auto sprite = sites->GetEngineElement<ui::UIWidget>(posId)) sprite->SetEnabled(empty);
}

// Changes the labels and the HoldsGeneral object only; the frames and icons are left to
// SetAllEmptySite and ReleaseIcons.
void CaptureMengHuoTeamItem::EmptySite() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto texts = app::ConstDict::Instance();
  SetTroopName(texts->Get(kTroopText) + texts->Get(kTroopSuffixText));
  SetGeneralPower();
  if (auto holds = table->GetEngineElementSceneObject(HoldsGeneral)) holds->SetActive(false);
}

void CaptureMengHuoTeamItem::ReleaseIcons() {
  // Callbacks still waiting hold the earlier number. A load begun at 3 finds 4 on arrival and
  // returns its icon to the pool instead of adding it to the row.
  ++serial_;
  for (const auto& icon : _generalTroops) {
    if (!icon) continue;
    icon->OnPoolPush();
    icon->PoolPush();
  }
  _generalTroops.clear();
}

void CaptureMengHuoTeamItem::ClearSiteToEmpty() {
  ReleaseIcons();
  SetAllEmptySite();
  // Zeroed before EmptySite, which writes _power to the label. The ids in _troops stay as they
  // are; the view zeroes them itself.
  _power = 0;
  EmptySite();
}

// Returns true once the general has a site. The power, frame and id change at once without waiting
// for the icon, so a second call made while the first icon loads already gets the next site.
bool CaptureMengHuoTeamItem::AddGeneral(const Ptr<messages::VTQ_GeneralResponse>& gData) {
  const int32_t pos = GetSitePos();
  if (pos < 1 || !gData) return false;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* site = SiteTransform(pos);
  if (!table || site == nullptr) return false;
  const int32_t generalId = gData->General_id();
  const int32_t serial = serial_;
  core::VTRefDataBaseExtension::InstantiatePoolUnitArgs<VTGeneralIconItem, int32_t>(
      *table, site, kIconCard, VTRefDataExtension::kUIComponentResType, generalId,
      Bind(this, [this, serial, gData](Ref<VTGeneralIconItem> icon, int32_t id) {
        if (!icon) return;
        if (serial != serial_) {
          icon->PoolPush();
          return;
        }
        // The map is looked up when the icon arrives, not when it is requested; with no map open
        // the icon gets no event state.
        Ptr<ICaptureMengHuoParent> parent = core::VTServices::Find<ICaptureMengHuoParent>();
        icon->AdditionalData(parent ? parent->GetAttributesByGeneralId(id) : nullptr);
        icon->SetMode(VTGeneralIconItem::Mode::SimpleWithName);
        icon->SetGeneral(gData, false);
        icon->FillAdditionalData();
        engine::Transform& place = icon->Object().GetTransform();
        place.SetLocalScale(glm::vec3(kIconScale, kIconScale, 1));
        place.SetLocalPosition(glm::dvec3(0, kIconRise, 0));
        if (Ref<core::IVTRefData> card = icon->RefData()) {
          if (auto name = card->GetEngineElementSceneObject(kCardName)) name->SetActive(false);
        }
        _generalTroops.push_back(icon);
      }));
  // Adds to a running total, so _power has to start from 0 for each troop: generals of 12000 and
  // 8000 make the label read 20000.
  _power += gData->General_fighting_capacity_long();
  SetGeneralPower();
  SwitchEmpty(pos, false);
  // The first site names the troop; later generals leave the name alone.
  if (pos == 1) {
    SetTroopName(gData->Name().Str() + app::ConstDict::Instance()->Get(kTroopSuffixText));
  }
  if (auto holds = table->GetEngineElementSceneObject(HoldsGeneral)) holds->SetActive(true);
  // Positions count from 1 and the list from 0, so site 3 writes index 2. The count check keeps a
  // short list from being written past its end.
  if (_troops && pos - 1 < _troops.Count()) _troops[pos - 1] = generalId;
  return true;
}

void CaptureMengHuoTeamItem::SetGeneralPower() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(PowerLabel)) {
    VTRefDataExtension::SetText(*table, PowerLabel, Format(kPowerFormat, _power));
  }
}

void CaptureMengHuoTeamItem::SetTroopName(const std::string& troopName) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, troopName);
}

void CaptureMengHuoTeamItem::OnHandleSelect() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (auto button = table->GetEngineElement<ui::VTUIEventTrigger>(SelectButton)) {
    button->HandleTriggers(true, false);
  }
}

void CaptureMengHuoTeamItem::PlayAnim(int i) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartAnimation(*table, i, true, true);
}

// Redraws from the state object each icon was given on arrival; it does not ask the map again, and
// icons still loading are not in the list yet.
void CaptureMengHuoTeamItem::RefreshAttbriteDisplay() {
  for (const auto& icon : _generalTroops) {
    if (icon) icon->FillAdditionalData();
  }
}

void CaptureMengHuoTeamItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SelectKey:
      if (OnSelect) OnSelect(Ref<CaptureMengHuoTeamItem>(this));
      return;
    case DisbandKey:
      // Passes the present index, which the editor renumbers with SetIndex when an earlier troop
      // goes, so that it still matches the troop list.
      if (OnDisband) OnDisband(teamId_);
      return;
    default: break;
  }
}

void CaptureMengHuoTeamItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoTeamItem>();
}

}  // namespace vt::campaign
