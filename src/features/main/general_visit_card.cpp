#include "features/main/general_visit_card.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/dungeon/dungeon_map.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::main {
namespace {

using messages::VTQ_GeneralVisitResponse;
using ui::VTRefDataExtension;
constexpr const char* kPairFallback = "{0}/{1}";

std::string Pattern(int id, const char* fallback) {
  std::string text = app::ConstDict::Instance()->Get(id);
  return text.empty() ? fallback : text;
}

}  // namespace

void GeneralVisitCard::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  auto events = app::GameEventManager::Instance();
  events->Register(CityDataEvent, Bind(this, &GeneralVisitCard::OnCityData));
  events->Register(VisitProgressEvent, Bind(this, &GeneralVisitCard::OnVisitProgress));
  events->Register(CityShownEvent, Bind(this, &GeneralVisitCard::OnCityShown));
  events->Register(GeneralRefreshEvent, Bind(this, &GeneralVisitCard::OnGeneralRefresh));
}

void GeneralVisitCard::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(CityDataEvent, Bind(this, &GeneralVisitCard::OnCityData));
    events->UnRegister(VisitProgressEvent, Bind(this, &GeneralVisitCard::OnVisitProgress));
    events->UnRegister(CityShownEvent, Bind(this, &GeneralVisitCard::OnCityShown));
    events->UnRegister(GeneralRefreshEvent, Bind(this, &GeneralVisitCard::OnGeneralRefresh));
  }
  VTRefBehaviour::_OnDestroy();
}

void GeneralVisitCard::ShowHeroCardProcess(const Ptr<VTQ_GeneralVisitResponse>& record,
                                           bool animate) {
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  _response = record;
  Object().SetActive(true);
  VTRefDataExtension::SetTexture(*table, Portrait, record->Icon(), kPortraitType);
  VTRefDataExtension::SetTextureGray(*table, Portrait, record->State() == 0);
  VTRefDataExtension::SetText(*table, NameLabel, record->Name().Str());
  const int32_t potential = state::GeneralMgr::HasInstance()
                                ? state::GeneralMgr::Instance()->GetAttributeI32(
                                      record->General_id(), kPotentialAttribute)
                                : 0;
  VTRefDataExtension::SetText(*table, PotentialLabel,
                              Format(Pattern(kPotentialText, "{0}"), potential));
  const bool office = record->ShowType() == kOfficeShown;
  core::VTRefDataBaseExtension::SetVisiable(*table, OfficeLabel, office);
  core::VTRefDataBaseExtension::SetVisiable(*table, ProgressLabel, !office);
  VTRefDataExtension::SetText(*table, OfficeLabel,
                              office ? record->OfficName().Str() : std::string());
  // A visit under way counts its degrees; one not begun its battles.
  const bool visiting = record->State() != 0;
  VTRefDataExtension::SetText(*table, ProgressLabel,
                              Format(Pattern(kProgressText, kPairFallback),
                                     visiting ? record->CurrentDegree() : record->Adam_war_num(),
                                     visiting ? record->MaxDegree() : record->Adam_war_max_num()));
  isPlayGeneralAni = animate;
}

Ptr<app::OutEventParam> GeneralVisitCard::OnCityData(const Ptr<app::InputEventParam>& param) {
  auto city = param ? param->GetParam<Ptr<messages::VTQ_DungeonAllResponse>>(0) : nullptr;
  if (!city || city->RespType() != kCityAnswer) return nullptr;
  const auto& maps = city->DungeonMapList();
  if (!maps || maps.Empty() || !maps[0] || !maps[0]->ListGeneral() ||
      maps[0]->ListGeneral().Empty()) {
    return nullptr;
  }
  const auto& general = maps[0]->ListGeneral()[0];
  if (general && general->VisitResponse()) {
    ShowHeroCardProcess(general->VisitResponse(), false);
  } else {
    Object().SetActive(false);
  }
  return nullptr;
}

Ptr<app::OutEventParam> GeneralVisitCard::OnVisitProgress(const Ptr<app::InputEventParam>& param) {
  auto record = param ? param->GetParam<Ptr<VTQ_GeneralVisitResponse>>(0) : nullptr;
  if (!record) return nullptr;
  // The card changes once the flying icon has arrived.
  core::VTTickHelper::Waitfor(Bind(this, [this, record] { ShowHeroCardProcess(record, true); }),
                              kArrivalSeconds, this);
  return nullptr;
}

Ptr<app::OutEventParam> GeneralVisitCard::OnCityShown(const Ptr<app::InputEventParam>&) {
  Object().SetActive(false);
  return nullptr;
}

Ptr<app::OutEventParam> GeneralVisitCard::OnGeneralRefresh(const Ptr<app::InputEventParam>& param) {
  auto general = param ? param->GetParam<Ptr<messages::VTQ_DungeonGeneralResponse>>(0) : nullptr;
  if (general && !isPlayGeneralAni) ShowHeroCardProcess(general->VisitResponse(), false);
  isPlayGeneralAni = false;
  return nullptr;
}

// The card opens the general it shows, by the general's own id.
void GeneralVisitCard::OnClickHeroCard() {
  if (_response) state::GeneralMgr::OpenGeneralView(_response->General_id());
}

}  // namespace vt::main
