#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/campaign/capture/capture_meng_huo_troops.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::campaign {

// One troop of the capture event as the troop editor and the medicament bag list it: its name
// (after its first general), its fighting value and its six sites, a site empty while its
// frame shows. `TeamId` is the troop's place in the list the server sent.
class CaptureMengHuoTeamItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    PowerLabel = 2,
    Sites = 4,
    HoldsGeneral = 5,
    SelectedAnim = 20,
    SelectButton = 100,
  };
  enum Key { SelectKey = 111, DisbandKey = 444 };
  static constexpr int kSites = 6;
  static constexpr int32_t kIconCard = 100020000;
  static constexpr int32_t kTroopText = 7145;
  static constexpr int32_t kTroopSuffixText = 7146;
  // A card stands in its site's 64-pixel slot, the sites 7 pixels apart: at 0.78 of its size it
  // reaches no further than the gap and its level stays readable.
  static constexpr float kIconScale = 0.78f;
  static constexpr double kIconRise = -11;
  static constexpr int kCardName = 2;
  // The fighting value in plain decimal digits.
  static constexpr const char* kPowerFormat = "{0}";

  int32_t TeamId() const { return teamId_; }
  void SetIndex(int32_t idx) { teamId_ = idx; }

  Callback<void(int32_t)> OnDisband;
  Callback<void(Ref<CaptureMengHuoTeamItem>)> OnSelect;

  TroopIds _troops;
  int64_t _power = 0;
  std::vector<Ref<ui::VTGeneralIconItem>> _generalTroops;

  void Init(int32_t idx, const TroopIds& gList);
  bool AddGeneral(const Ptr<messages::VTQ_GeneralResponse>& gData);
  int32_t GetSitePos();
  bool IsFull();
  bool IsEmpty() const;
  void SetAllEmptySite();
  void SwitchEmpty(int32_t posId, bool empty);
  void EmptySite();
  void ClearSiteToEmpty();
  void SetGeneralPower();
  void SetTroopName(const std::string& troopName);
  void OnHandleSelect();
  void PlayAnim(int i);
  void RefreshAttbriteDisplay();

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  engine::Transform* SiteTransform(int32_t posId);
  // Gives every icon of the troop back to its pool and drops those still loading.
  void ReleaseIcons();
  int32_t teamId_ = -1;
  // Counts the placings, so that an icon arriving for a troop shown since is given back.
  int32_t serial_ = 0;
};

}  // namespace vt::campaign
