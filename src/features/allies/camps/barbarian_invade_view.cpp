/*
 * Drives the invasion overlay: one of two speech bubbles, a grid of allies with their help
 * counters, and an animation for each help asked for. Ally lists arrive through an event or a
 * direct call to ShowAllies. Each fill records in keyValues which ally a portrait now stands for,
 * and a later tap is resolved through that table. Asking for help sends a request, greys the
 * button and starts a routine that plays tweens kept in ntws.
 */
#include "features/allies/camps/barbarian_invade_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_DungeonAllyUserResponse;
using ui::VTRefDataExtension;

// Red 0x81, green 0xFF and blue 0x96: the same digits as kOwnNameColour in the header, so the two
// have to change together.
constexpr uint32_t kOwnNameRgb = 0x81FF96;

// Callers by name pass an untyped value: an integer is looked up as a dictionary id, a string is
// used as it stands. Another kind gives an empty text, so the bubble opens without words.
std::string TextOf(const engine::Value& text) {
  if (text.Kind() == engine::ValueKind::Int)
    return app::ConstDict::Instance()->Get(static_cast<int32_t>(text.AsInt()));
  if (text.Kind() == engine::ValueKind::String) return text.AsString();
  return "";
}

}  // namespace

void BarbarianInvadeView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  app::GameEventManager::Instance()->Register(app::GameEventConst::THANK_BARBARIAN_ALLYFREND,
                                              Bind(this, &BarbarianInvadeView::OnAllies));
}

// Only this screen's own handler goes: others listening to the allies' list keep theirs.
void BarbarianInvadeView::_OnDestroy() {
  // Asking first keeps teardown from reaching for a manager that may already be gone.
  if (app::GameEventManager::HasInstance())
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::THANK_BARBARIAN_ALLYFREND,
                                                  Bind(this, &BarbarianInvadeView::OnAllies));
  VTSceneViewerNoneResponse::_OnDestroy();
}

void BarbarianInvadeView::_OnFunction(int) {
  // Copied before closing, because OnClose may clear the member or end this screen. After it, only
  // the local copy is touched.
  Callback<void()> after = OnCallback;
  OnClose();
  if (after) after();
}

// Bubbles. ---------------------------------------------------------------------------------

void BarbarianInvadeView::Bubble(bool story, const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Both bubbles are set on each call, so showing one hides the other. With story false,
  // StoryBubble goes off and AllyBubble comes on.
  if (table->Exist(StoryBubble)) VTRefDataBaseExtension::SetVisible(*table, StoryBubble, story);
  if (table->Exist(AllyBubble)) VTRefDataBaseExtension::SetVisible(*table, AllyBubble, !story);
  const int label = story ? StoryText : AllyText;
  if (table->Exist(label)) VTRefDataExtension::SetText(*table, label, text);
}

void BarbarianInvadeView::ShowStoryDialog(const std::string& story) {
  Bubble(true, story);
}

void BarbarianInvadeView::ShowAllyStoryDialog(const std::string& story) {
  Bubble(false, story);
}

void BarbarianInvadeView::ShowStoryByName(const engine::Value& text) {
  ShowStoryDialog(TextOf(text));
}

void BarbarianInvadeView::ShowAllyStoryByName(const engine::Value& text) {
  ShowAllyStoryDialog(TextOf(text));
}

// The allies. ------------------------------------------------------------------------------

Ptr<app::OutEventParam> BarbarianInvadeView::OnAllies(const Ptr<app::InputEventParam>& param) {
  // An event without a list leaves the grid as it is instead of emptying it.
  auto allies = param ? param->GetParam<List<Ptr<VTQ_DungeonAllyUserResponse>>>(0) : nullptr;
  if (allies) ShowAllies(allies);
  return nullptr;
}

void BarbarianInvadeView::ShowAllies(const List<Ptr<VTQ_DungeonAllyUserResponse>>& allies) {
  Ref<core::IVTRefData> table = RefData();
  if (!allies || !table || !table->Exist(AllyGrid) || !table->Exist(AllyTemplate)) return;
  const int32_t self = app::VTUserInfo::GameUserId;
  VTRefDataExtension::UpdateListRef<ui::PlayerPotoItem, Ptr<VTQ_DungeonAllyUserResponse>>(
      *this, AllyGrid, AllyTemplate, portraits, allies,
      [this, self](ui::PlayerPotoItem& portrait, const Ptr<VTQ_DungeonAllyUserResponse>& ally) {
        if (!ally) return;
        const bool own = ally->User_id() == self;
        const int32_t helps = ally->Help_times();
        // Captures only the two plain values, so it needs neither the ally nor this screen when it
        // runs. It is attached ahead of Init, so that it is in place by then.
        portrait.AttachCallBack(
            Unbound<void(Ref<core::IVTRefData>)>([own, helps](Ref<core::IVTRefData> cell) {
              if (!cell) return;
              if (cell->Exist(HelpCountLabel))
                VTRefDataExtension::SetText(*cell, HelpCountLabel,
                                            app::ConstDict::Instance()->Get(kHelpTimesText) +
                                                app::Utils::GetValString(helps, kCompactFrom));
              if (!cell->Exist(HelpButton)) return;
              // Players cannot ask themselves for help, so their own cell hides the button. For
              // others, 2 helps leave it pressable and 0 greys it; OnPortrait reads that grey
              // state back before it sends.
              VTRefDataBaseExtension::SetVisible(*cell, HelpButton, !own);
              if (!own)
                VTRefDataExtension::SetButtonState(*cell, HelpButton,
                                                   helps >= 1
                                                       ? ui::VTUITriggerState::Normal
                                                       : ui::VTUITriggerState::ShowButDisable);
            }));
        portrait.BindClickExtend(Bind(this, &BarbarianInvadeView::OnPortrait));
        portrait.Init(ally->Icon(), "", true, "", "", false);
        // Names are shown as typed; the own one is told apart by the label's tint.
        if (Ref<core::IVTRefData> cell = portrait.RefData();
            cell && cell->Exist(ui::PlayerPotoItem::NameLabel)) {
          dungeon_city::SetTypedText(*cell, ui::PlayerPotoItem::NameLabel, ally->User_name().Str());
          if (own)
            VTRefDataExtension::SetColor(*cell, ui::PlayerPotoItem::NameLabel,
                                         ui::PralMath::HexToColor(kOwnNameRgb));
        }
        // A portrait may be filled again with another ally, so its entry is replaced, not added
        // to. If it showed user 5 and now shows user 9, one entry with 9 remains and a tap cannot
        // reach the old ally.
        Ref<ui::PlayerPotoItem> key(&portrait);
        auto entry = std::find_if(keyValues.begin(), keyValues.end(),
                                  [&](const auto& kept) { return kept.first == key; });
        if (entry != keyValues.end()) {
          entry->second = ally;
        } else {
          keyValues.emplace_back(key, ally);
        }
      });
  VTRefDataExtension::Reposition(*table, AllyGrid, true);
}

void BarbarianInvadeView::OnPortrait(int32_t code, Ref<ui::PlayerPotoItem> portrait) {
  auto entry = std::find_if(keyValues.begin(), keyValues.end(),
                            [&](const auto& kept) { return kept.first == portrait; });
  if (!portrait || entry == keyValues.end() || !entry->second) return;
  // Refers into keyValues, so code added below must not grow that vector while ally is still in
  // use.
  const Ptr<VTQ_DungeonAllyUserResponse>& ally = entry->second;
  switch (code) {
    case HelpTap: {
      Ref<core::IVTRefData> cell = portrait->RefData();
      // A disabled button has been pressed already, or the ally has no help left.
      if (cell && cell->Exist(HelpButton)) {
        Ref<ui::VTUIEventTrigger> button = cell->GetEngineElement<ui::VTUIEventTrigger>(HelpButton);
        if (button && button->State() == ui::VTUITriggerState::ShowButDisable) return;
      }
      net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(kAskHelp, ally->Dungeon_id(), 0,
                                                              nullptr, 0, ally->User_id());
      // Greyed without waiting for the reply, so a quick second tap stops at the state check
      // above. The next fill sets the state again from Help_times.
      if (cell && cell->Exist(HelpButton))
        VTRefDataExtension::SetButtonState(*cell, HelpButton, ui::VTUITriggerState::ShowButDisable);
      return PlayAnimation(1, portrait->GetTransform());
    }
    case PortraitTap:
      if (ally->User_id() == app::VTUserInfo::GameUserId) return;
      // With no such service registered, the tap does nothing.
      if (Ptr<ui::IPlayerCards> cards = core::VTServices::Find<ui::IPlayerCards>())
        cards->OpenPlayerInfoView(ally->User_id());
      return;
    default: return;
  }
}

// Help animations. -------------------------------------------------------------------------

void BarbarianInvadeView::PlayAnimation(int helpNum, engine::Transform& parent) {
  // The parent goes in as a Ref because the routine outlives this call and the portrait may go
  // meanwhile; Play tests it again before each step.
  if (helpNum >= 1) StartRoutine(Play(helpNum, Ref<engine::Transform>(&parent)));
}

// Starts the animations kHelpGap apart without waiting for one to end. With helpNum 3 they are due
// at about 0, 0.15 and 0.30 seconds, so several can play at once and each needs its own tween.
engine::Routine BarbarianInvadeView::Play(int helpNum, Ref<engine::Transform> parent) {
  while (helpNum >= 1 && parent) {
    // A tween leaves the pool while it plays, so no other step can take it. One that no longer
    // exists is dropped, and that step shows nothing.
    if (!ntws.empty()) {
      Ref<ui::nTweenGroup> tween = ntws.front();
      ntws.erase(ntws.begin());
      if (tween) StartTween(tween, *parent);
    } else {
      app::LoadUnder<ui::nTweenGroup>(
          kHelpAnimation, *parent, Bind(this, [this, parent](Ref<ui::nTweenGroup> tween) {
            if (!tween || !parent) return;
            // Set only here, at load. The pooled path above starts a tween without setting it
            // again and relies on this callback to bring it back to ntws.
            tween->SetFinish(Bind(this, [this, tween] { ntws.push_back(tween); }));
            StartTween(tween, *parent);
          }));
    }
    --helpNum;
    co_await engine::WaitSeconds(kHelpGap);
  }
}

void BarbarianInvadeView::StartTween(Ref<ui::nTweenGroup> tween, engine::Transform& parent) {
  // A tween from ntws still hangs where it last played and has run to its end, so it is moved,
  // activated and reverted before it starts again.
  core::TransformExtension::Default(tween->GetTransform(), &parent, true);
  tween->Object().SetActive(true);
  tween->OnRevert();
  tween->OnStart(true, 1);
}

void BarbarianInvadeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BarbarianInvadeView>([](engine::ComponentDescriber<BarbarianInvadeView>& d) {
    ui::DescribeScreen<BarbarianInvadeView>(d);
    // Callers find these methods by string, so the names must stay even if the C++ methods are
    // renamed. They bind to the ByName variants because the argument may be an id or a text.
    d.Method("ShowStoryDialog", &BarbarianInvadeView::ShowStoryByName);
    d.Method("ShowAllyStoryDialog", &BarbarianInvadeView::ShowAllyStoryByName);
    // The dungeon city's buildings ask for the ally bubble by this name.
    d.Method("ShowAllyDialog", &BarbarianInvadeView::ShowAllyStoryByName);
  });
}

}  // namespace vt::allies
