/*
 * Keeps one general's visit record on a HUD card and redraws the card as game events bring new
 * records. The handlers bound in RegisterEvents lead to ShowHeroCardProcess, which stores the
 * record in _response; the refresh methods, the flight and the tap all read it from there, so it
 * has to be set before they run. A progress event first plays AnimationPoint and changes the card
 * only after a delay, then a second delay settles the bars. The flag isPlayGeneralAni links that
 * animated update to OnGeneralRefresh, which skips its redraw while the flag is set.
 */
#include "features/main/general_visit_card.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "app/screens/scene_ids.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "features/main/vt_menu_feature_notice.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/dungeon/dungeon_map.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_more_kinds.h"

namespace vt::main {
namespace {

using messages::VTQ_GeneralVisitResponse;
using ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
// Stands in when the text table has no entry for the progress text: 3 of 5 then reads "3/5".
constexpr const char* kPairFallback = "{0}/{1}";
constexpr float kSpringSeconds = 0.35f;
constexpr float kStillSeconds = 0.1f;
constexpr float kResetSeconds = 0.25f;
// Longer than kSpringSeconds, so the animated bar ends its 0.35 s move before the settling step
// hides it at 0.5 s.
constexpr float kSettleSeconds = 0.5f;
// The flight waits 0.6 s and moves for 0.3 s, so the icon lands at 0.9 s. Keep that sum below
// kArrivalSeconds (1.2 s), or the card changes while the icon is still in the air.
constexpr float kFlySeconds = 0.3f;
constexpr float kFlyDelay = 0.6f;

std::string Pattern(int id, const char* fallback) {
  std::string text = app::ConstDict::Instance()->Get(id);
  return text.empty() ? fallback : text;
}

// A visit under way counts its degrees; one not begun its battles.
std::pair<int32_t, int32_t> ProgressOf(const VTQ_GeneralVisitResponse& record) {
  if (record.State() != 0) return {record.CurrentDegree(), record.MaxDegree()};
  return {record.Adam_war_num(), record.Adam_war_max_num()};
}

// A whole of zero or less gives 0 instead of a division by zero. The result has no upper limit: 3
// of 5 gives 0.6, but 6 of 5 gives 1.2.
float Ratio(int32_t part, int32_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// Without a scene manager the city counts as closed.
bool DungeonCityOpen() {
  return resources::SceneMgr::HasInstance() &&
         resources::SceneMgr::Instance()->Get(app::SceneIds::kDungeonCity);
}

}  // namespace

// Binds the same five event ids that kEvents lists in the header, so a change to one list belongs
// in the other too. A null card registers nothing.
void GeneralVisitCard::RegisterEvents(const Ref<GeneralVisitCard>& card) {
  if (!card) return;
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::INIT_SINGLE_GENERAL_DATA,
                   Bind(card, &GeneralVisitCard::OnCityData));
  events->Register(app::GameEventConst::RRESH_SINGLE_GENERAL_DATA,
                   Bind(card, &GeneralVisitCard::OnVisitProgress));
  events->Register(app::GameEventConst::RRESH_HIDE_GENERAL_DATA,
                   Bind(card, &GeneralVisitCard::OnCityShown));
  events->Register(VTMenuFeatureNotice::kNoticeUpdatedEvent,
                   Bind(card, &GeneralVisitCard::OnNoticeUpdated));
  events->Register(app::GameEventConst::REFRESH_SINGLE_GENERAL_DATA,
                   Bind(card, &GeneralVisitCard::OnGeneralRefresh));
}

// The HUD's part that the card takes the place of.
void GeneralVisitCard::HudGivesWay(bool giveWay) {
  // The search starts at the parent, so that the card's own binding table is not taken for the
  // HUD's. Without a parent, a table or the element, nothing changes.
  engine::Transform* parent = GetTransform().Parent();
  Ref<core::IVTRefData> hud =
      parent ? parent->Object().GetComponentInParent<core::IVTRefData>() : nullptr;
  if (hud && hud->Exist(kHudGivesWay)) Base::SetVisible(*hud, kHudGivesWay, !giveWay);
}

// Moves a bar to a value between 0 and 1, easing out when spring is set and at an even pace
// otherwise. An element missing from the table is skipped.
void GeneralVisitCard::MoveBar(int element, float value, bool spring, float seconds) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIProgressBar> bar = table && table->Exist(element)
                                   ? table->GetEngineElement<ui::UIProgressBar>(element)
                                   : nullptr;
  if (!bar) return;
  // A hidden bar plays nothing: it takes its value at once, to show it when it shows again.
  if (!bar->Object().ActiveInHierarchy()) {
    bar->SetValue(value);
    return;
  }
  if (Ref<ui::TweenSlider> tween = ui::TweenSlider::Begin(*bar, seconds, value)) {
    tween->method = spring ? ui::UITweener::Method::EaseOut : ui::UITweener::Method::Linear;
  }
}

void GeneralVisitCard::ShowHeroCardProcess(const Ptr<VTQ_GeneralVisitResponse>& record,
                                           bool animate) {
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Stored before any drawing, because RefreshGeneralRate and the delayed step below read
  // _response and not the parameter.
  _response = record;
  VTRefDataExtension::SetTexture(*table, Portrait, record->Icon(), kPortraitType);
  // A general whose visit has not begun is shown in gray.
  VTRefDataExtension::SetTextureGray(*table, Portrait, record->State() == 0);
  VTRefDataExtension::SetText(*table, NameLabel, record->Name().Str());
  const int32_t potential = state::GeneralMgr::HasInstance()
                                ? state::GeneralMgr::Instance()->GetAttributeI32(
                                      record->General_id(), kPotentialAttribute)
                                : 0;
  VTRefDataExtension::SetText(*table, PotentialLabel,
                              Format(Pattern(kPotentialText, "{0}"), potential));
  // The office name and the progress text exclude each other; the office text is also emptied when
  // it is not shown.
  const bool office = record->ShowType() == kOfficeShown;
  Base::SetVisible(*table, OfficeLabel, office);
  Base::SetVisible(*table, ProgressLabel, !office);
  VTRefDataExtension::SetText(*table, OfficeLabel,
                              office ? record->OfficName().Str() : std::string());
  // An animated update writes only the animated label and bar here; the still pair keeps its old
  // figures until the delayed step brings it up to date.
  if (animate) {
    const auto [part, whole] = ProgressOf(*record);
    VTRefDataExtension::SetText(*table, AnimatedLabel,
                                Format(Pattern(kProgressText, kPairFallback), part, whole));
    MoveBar(AnimatedBar, Ratio(part, whole), true, kSpringSeconds);
  } else {
    RefreshGeneralRate();
  }
  Base::SetVisible(*table, AnimatedBar, animate);
  // Ends the landing effect of the last flight. Clearing the handle keeps a later call from
  // destroying the same object again.
  if (effectObj) Scene().Destroy(effectObj);
  effectObj = nullptr;
  // The step draws whatever _response holds when it runs, so a record that arrives within the half
  // second is the one shown, while animate keeps the value of this call. The flag is set last,
  // once the bars have settled.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this, animate] {
                                     if (Ref<core::IVTRefData> parts = RefData())
                                       Base::SetVisible(*parts, AnimatedBar, false);
                                     RefreshGeneralRate();
                                     RefreshGeneralRateAnimation();
                                     isPlayGeneralAni = animate;
                                   }),
                              kSettleSeconds, this);
}

// Fills the still label and bar from the stored record; does nothing before the first record.
void GeneralVisitCard::RefreshGeneralRate() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !_response) return;
  const auto [part, whole] = ProgressOf(*_response);
  VTRefDataExtension::SetText(*table, ProgressLabel,
                              Format(Pattern(kProgressText, kPairFallback), part, whole));
  MoveBar(ProgressBar, Ratio(part, whole), false, kStillSeconds);
}

void GeneralVisitCard::RefreshGeneralRateAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !_response) return;
  const auto [part, whole] = ProgressOf(*_response);
  VTRefDataExtension::SetText(*table, AnimatedLabel,
                              Format(Pattern(kProgressText, kPairFallback), part, whole));
  // A visit under way moves the bar only once complete: 100 of 100 degrees fills it, 40 of 100
  // leaves it where it is. Before the visit, 3 of 5 battles moves it to 0.6 and 5 of 5 runs it
  // back to 0. A whole of 0 with a part of 0 counts as complete.
  if (_response->State() != 0) {
    if (part >= whole) MoveBar(AnimatedBar, Ratio(part, whole), true, kSpringSeconds);
  } else if (part >= whole) {
    MoveBar(AnimatedBar, 0, false, kResetSeconds);
  } else {
    MoveBar(AnimatedBar, Ratio(part, whole), true, kSpringSeconds);
  }
}

void GeneralVisitCard::AnimationPoint(const Ptr<VTQ_GeneralVisitResponse>& record,
                                      const glm::dvec3& worldPosition) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> icon =
      table && table->Exist(FlyingIcon) ? table->GetEngineElementSceneObject(FlyingIcon) : nullptr;
  if (!record || !icon) return;
  // The previous flight left the icon at half size.
  icon->GetTransform().SetLocalScale(glm::vec3(1));
  if (table->Exist(StartAnimation)) {
    VTRefDataExtension::StartAnimation(*table, StartAnimation, true, true);
  }
  // The callback holds the home itself and tests it when the load answers, not when it is asked
  // for.
  Ref<engine::Transform> startHome(table->GetEngineElementTransform(StartEffectHome));
  app::VTLoader::Load(
      kStartEffect, app::VTLResType::PrefabUIParticle,
      app::VTLLoaded::FromFunction(
          CallbackOwner::Of(this), [startHome](const app::VTLAsset& asset, bool error) {
            if (error || !asset.object || !startHome) return;
            core::TransformExtension::Default(asset.object->GetTransform(), startHome.Get(), false);
          }));
  // From beside the general into the card; what flies is the general the card shows already.
  icon->GetTransform().SetPosition(worldPosition);
  // The world position has to be set first, as reading the local one back converts it into the
  // icon's parent space. The offset applies there: a local x of -150 starts the flight at 50, with
  // z flattened to 0.
  glm::dvec3 local = icon->GetTransform().LocalPosition();
  icon->GetTransform().SetLocalPosition({local.x + kFlyOffset, local.y, 0});
  if (_response) {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, FlyingSprite, _response->Icon(), true, false);
    VTRefDataExtension::SetText(*table, FlyingName, _response->Name().Str());
  }
  Ref<ui::TweenScale> shrink = ui::TweenScale::Begin(*icon, kFlySeconds, glm::vec3(0.5f));
  if (shrink) {
    shrink->delay = kFlyDelay;
    // The end of the shrinking stands for the landing, as the move below has the same delay and
    // length. Change the two tweens together, or the landing effect starts before or after the
    // icon arrives.
    shrink->SetOnFinished(Bind(this, [this] {
      Ref<core::IVTRefData> parts = RefData();
      if (!parts) return;
      if (parts->Exist(LandAnimation))
        VTRefDataExtension::StartAnimation(*parts, LandAnimation, true, true);
      if (effectObj) Scene().Destroy(effectObj);
      effectObj = nullptr;
      Ref<engine::Transform> barHome(parts->GetEngineElementTransform(ProgressBar));
      app::VTLoader::Load(
          kLandEffect, app::VTLResType::PrefabUIParticle,
          app::VTLLoaded::FromFunction(CallbackOwner::Of(this),
                                       [this, barHome](const app::VTLAsset& asset, bool error) {
                                         if (error || !asset.object || !barHome) return;
                                         core::TransformExtension::Default(
                                             asset.object->GetTransform(), barHome.Get(), false);
                                         // Kept so that the next card update or landing can
                                         // destroy it.
                                         effectObj = asset.object;
                                       }));
    }));
  }
  if (engine::Transform* target = table->GetEngineElementTransform(FlyTarget)) {
    if (Ref<ui::TweenPosition> fly =
            ui::TweenPosition::Begin(*icon, kFlySeconds, glm::vec3(target->Position()), true)) {
      fly->delay = kFlyDelay;
      fly->method = ui::UITweener::Method::EaseInOut;
    }
  }
}

Ptr<app::OutEventParam> GeneralVisitCard::OnCityData(const Ptr<app::InputEventParam>& param) {
  auto city = param ? param->GetParam<Ptr<messages::VTQ_DungeonAllResponse>>(0) : nullptr;
  if (!city || city->RespType() != kCityAnswer) return nullptr;
  // Done before the lists are looked at, so the HUD's part is hidden even when the answer holds no
  // general. Only OnCityShown brings it back.
  HudGivesWay(true);
  // An empty list leaves the card as a missing one does.
  const auto& maps = city->DungeonMapList();
  if (!maps || maps.Empty() || !maps[0] || !maps[0]->ListGeneral() ||
      maps[0]->ListGeneral().Empty()) {
    return nullptr;
  }
  // Only the first general of the first map is considered; one without a visit hides the card.
  const auto& general = maps[0]->ListGeneral()[0];
  if (general && general->VisitResponse()) {
    // Activated before drawing, because MoveBar sets a bar inside an inactive object at once
    // instead of moving it.
    Object().SetActive(true);
    ShowHeroCardProcess(general->VisitResponse(), false);
  } else {
    Object().SetActive(false);
  }
  return nullptr;
}

Ptr<app::OutEventParam> GeneralVisitCard::OnVisitProgress(const Ptr<app::InputEventParam>& param) {
  auto record = param ? param->GetParam<Ptr<VTQ_GeneralVisitResponse>>(0) : nullptr;
  if (!record) return nullptr;
  // The general's world position, as the map sends it.
  glm::dvec3 at = param->GetParam<glm::dvec3>(1);
  // A position that reads as zero in doubles is read again as a float vector, for a sender that
  // passes glm::vec3.
  if (at == glm::dvec3(0)) at = glm::dvec3(param->GetParam<glm::vec3>(1));
  // Runs before the card takes the new record, so the icon and name in flight come from the old
  // _response.
  AnimationPoint(record, at);
  // The card changes once the flying icon has arrived.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this, record] {
                                     HudGivesWay(true);
                                     ShowHeroCardProcess(record, true);
                                   }),
                              kArrivalSeconds, this);
  return nullptr;
}

// Hides the card but keeps _response, so Record still returns the last visit.
Ptr<app::OutEventParam> GeneralVisitCard::OnCityShown(const Ptr<app::InputEventParam>&) {
  Object().SetActive(false);
  HudGivesWay(false);
  return nullptr;
}

Ptr<app::OutEventParam> GeneralVisitCard::OnNoticeUpdated(const Ptr<app::InputEventParam>&) {
  // Hides the HUD's part again while the city scene is there; elsewhere a notice changes nothing.
  if (DungeonCityOpen()) HudGivesWay(true);
  return nullptr;
}

Ptr<app::OutEventParam> GeneralVisitCard::OnGeneralRefresh(const Ptr<app::InputEventParam>& param) {
  auto general = param ? param->GetParam<Ptr<messages::VTQ_DungeonGeneralResponse>>(0) : nullptr;
  // The flag is set 1.7 s after a progress event (1.2 s to arrive, 0.5 s to settle), and the next
  // refresh is then dropped so that it does not redraw the card just animated. Each refresh clears
  // the flag, even one without a general, so one update drops at most one refresh.
  if (general && !isPlayGeneralAni) ShowHeroCardProcess(general->VisitResponse(), false);
  isPlayGeneralAni = false;
  return nullptr;
}

// The card opens the general it shows, by the general's own id.
void GeneralVisitCard::OnClickHeroCard() {
  if (_response) state::GeneralMgr::OpenGeneralView(_response->General_id());
}

}  // namespace vt::main
