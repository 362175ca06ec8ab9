/*
 * Routes server messages into the player stores. Install registers a handler per response id; it
 * casts the wrapped message to its expected class and hands it to a store or service, and the
 * handlers for generals, weapons, skills and advances also open dialogs or raise events. Where a
 * handler needs the old state, it reads it before updating the store. Install also registers
 * services for other layers and installs the army stores; Uninstall removes the handlers by
 * walking kCases, so that list has to match the ids Install uses.
 */
#include "state/state_install.h"

#include <initializer_list>

#include "app/config/game_cache.h"
#include "app/data/player_data.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/services/app_services.h"
#include "app/story/story_mgr.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/activity/quest.h"
#include "protocol/combat/formation.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/skill.h"
#include "protocol/general/soul.h"
#include "protocol/general/star_record.h"
#include "protocol/general/star_up.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_weapon.h"
#include "protocol/message_ids.h"
#include "protocol/session/function_notice.h"
#include "protocol/session/hints.h"
#include "protocol/session/player_attribute.h"
#include "protocol/session/push_and_cooldown.h"
#include "state/army_store_cases.h"
#include "state/cd_time_manager.h"
#include "state/embattle_mgr.h"
#include "state/function_manager.h"
#include "state/general_mgr.h"
#include "state/new_tag_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "state/task_manager.h"

namespace vt::state {
namespace {

using messages::ResponseId;
using net::ResponseWrapperPtr;

// Events of the general screens raised by the general pushes.
constexpr int32_t kRecruitTipPotential = 10;

// The message as its case expects it; another class fails the dispatch of that message.
template <class T>
Ptr<T> Expect(const ResponseWrapperPtr& rw) {
  // A null from the cast ends in the exception below, so a handler installed through Case can use
  // its message without a null check. The parts inside the message may still be null.
  Ptr<T> message = rw->As<T>();
  if (!message) {
    throw ArgumentError("unexpected message class for response " +
                        std::to_string(rw->responseType));
  }
  return message;
}

// Wraps a typed handler in the untyped signature the registry takes. The handler is copied into
// the lambda, so it outlives Install; anything it captured by reference would not.
template <class T, class Handle>
void Case(ResponseId id, Handle handle) {
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(id), [handle](const ResponseWrapperPtr& rw) { handle(Expect<T>(rw)); });
}

// The same, for a case that takes the message only when it is of its class.
template <class T, class Handle>
void CaseIfOfClass(ResponseId id, Handle handle) {
  net::ResponseCaseRegistry::Instance()->Install(static_cast<int16_t>(id),
                                                 [handle](const ResponseWrapperPtr& rw) {
                                                   if (Ptr<T> message = rw->As<T>())
                                                     handle(message);
                                                 });
}

// Stores a pushed general and, when it was not owned before, greets it at most once: a child gets
// the child dialog, another general the acquisition dialog unless the flag below holds it back.
void OnGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  auto store = GeneralMgr::Instance();
  // Asked before Update, because afterwards the store has taken in the pushed record and the
  // answer would no longer describe the time before the push.
  const bool recruited = store->IsRecurite(general->General_id());
  store->Update(general);
  if (recruited) return;
  if (general->GeneralType() == static_cast<int8_t>(GeneralType::Child)) {
    if (auto screens = FindService<IStateScreens>()) screens->ShowAcquireChild(general);
    return;
  }
  // The flag holds back one dialog and is then cleared: with it set, a general of potential 12
  // arrives silently and the next one shows its dialog. A general of potential 10 still shows its
  // dialog and leaves the flag set for a later one.
  if (general->Potential() > kRecruitTipPotential && app::GameCache::NoShowRecruitGeneralTip) {
    app::GameCache::NoShowRecruitGeneralTip = false;
    return;
  }
  // The general is already stored at this point, so without an installed recruitment feature only
  // the dialog is lost.
  if (auto recruit = FindOwner<IRecruitScreens>("The general acquisition dialog")) {
    recruit->ShowGeneralAcquired(general);
  }
}

// One message may carry several of these parts, and each is optional. The whole bag is loaded
// first, so the deletions and single weapons that follow apply to the new contents and are not
// overwritten by it.
void OnWeapons(const Ptr<messages::PlayerWeaponResponse>& message) {
  auto generals = GeneralMgr::Instance();
  auto weapons = PlayerWeaponBagMgr::Instance();
  if (message->WeaponBag() && message->WeaponBag()->PlayerBag()) {
    weapons->Init(message->WeaponBag()->PlayerBag(), true);
  }
  if (message->GeneralWeapon()) generals->Update(message->GeneralWeapon());
  if (message->DeleteList()) weapons->Update(message->DeleteList());
  if (const auto& weapon = message->Weapon()) {
    // A general id of 0 marks a weapon that belongs to the bag; with another id the weapon goes to
    // the generals store.
    if (weapon->GeneralID() != 0) {
      generals->Update(weapon);
      // The event follows the store update, so a listener that reads the store finds the new
      // weapon. Weapons of owners of another type, such as children, are stored without this
      // event.
      if (generals->GetGeneralType(weapon->GeneralID()) == GeneralType::General) {
        app::GameEventManager::Instance()->Dispatch(app::GameEventConst::UPDATE_GENERAL_EQUIP_DATA,
                                                    app::MakeInput(weapon->Detail()));
      }
    } else {
      weapons->UpdateWeapon(weapon);
    }
  }
  if (const auto& star = message->GeneralStarWeapon()) {
    generals->Update(star);
    // The star data is stored for whatever type the owner has, but the gear views hear of it only
    // for the General type.
    if (generals->GetGeneralType(star->General_id()) == GeneralType::General) {
      if (auto gear = FindOwner<IGearScreens>("The star weapon views")) {
        gear->OnGeneralStarWeapon(star);
      }
    }
  }
  if (auto list = message->WeaponList()) {
    // The list is sorted by the same rule as the single weapon, but no UPDATE_GENERAL_EQUIP_DATA
    // event is raised for its entries.
    for (const auto& weapon : list) {
      if (!weapon) continue;
      if (weapon->GeneralID() != 0) {
        generals->Update(weapon);
      } else {
        weapons->UpdateWeapon(weapon);
      }
    }
  }
}

// Stores the skill changes, then sums the message up in one event as a kind and a skill id. A
// skill that turns from inactive to active gives 3 and its id, another single change gives 1 and
// -1, and a message with neither part still raises the event with -1 and -1.
void OnSkills(const Ptr<messages::VTQ_GeneralSkillAllResponse>& message) {
  constexpr int32_t kSkillActivated = 3;
  constexpr int32_t kSkillChanged = 1;
  constexpr int32_t kSkillList = 2;
  auto store = GeneralMgr::Instance();
  int32_t kind = -1;
  int32_t skillId = -1;
  if (const auto& skill = message->GeneralSkill()) {
    kind = kSkillChanged;
    if (auto general = store->GetGeneralResponse(skill->General_id())) {
      if (auto list = general->ListResponse()) {
        for (const auto& entry : list) {
          if (entry && entry->Skill_id() == skill->Skill_id()) {
            // The stored entry still shows the old activation here, since the store is updated
            // only after the search. A skill that is not found in the stored list stays an
            // ordinary change.
            if (!entry->IsActivation() && skill->IsActivation()) {
              kind = kSkillActivated;
              skillId = entry->Skill_id();
            }
            break;
          }
        }
      }
    }
    store->Update(skill);
  }
  if (auto list = message->ListResponse()) {
    for (const auto& skill : list) {
      if (skill) store->Update(skill);
    }
    // The list kind replaces the one found above, but the skill id is kept: an activation of skill
    // 501 sent together with a list goes out as 2 and 501.
    kind = kSkillList;
  }
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::UPDATE_GENERAL_SKILL_DATA,
                                              app::MakeInput(kind, skillId));
}

void OnAdvance(const Ptr<messages::VTQ_GeneralAdvanceAllResponse>& message) {
  const auto& advance = message->GeneralAdvance();
  if (!advance) return;
  auto store = GeneralMgr::Instance();
  auto general = store->GetGeneralResponse(advance->General_id());
  // The tip shows the step from the stored advance state to the new one, so a general without a
  // stored state is updated with no tip. The store update has to come after this, or the old state
  // would no longer be there to show.
  if (general && general->GeneralAdvanceInfoResponse()) {
    if (auto screens = FindService<IStateScreens>()) {
      screens->OpenGeneralUpStarTip(general->GeneralAdvanceInfoResponse(), advance);
    }
  }
  store->Update(advance);
}

// The generals store as the shared services ask for it.
class GeneralAttributes final : public app::IGeneralAttributes {
 public:
  int32_t GetAttributeI32(const Ptr<messages::VTQ_GeneralResponse>& general,
                          int32_t attributeId) override {
    return GeneralMgr::GetAttributeI32(general, attributeId);
  }
};

// The story triggers of the shared services.
class StoryState final : public IStoryState {
 public:
  // Nothing is kept in this class; each call looks StoryMgr up afresh, so the service holds no
  // pointer that could go stale.
  void SetPlayerLevel(int32_t level) override { app::StoryMgr::Instance()->SetPlayerLevel(level); }
  void SetDungeonId(int32_t dungeonId) override {
    app::StoryMgr::Instance()->SetDungeonId(dungeonId);
  }
  void SetLatestId(int32_t storyId) override { app::StoryMgr::Instance()->SetLatestId(storyId); }
  bool UpdateCondition(int8_t conditionType, int32_t value, int8_t advanceValue) override {
    return app::StoryMgr::Instance()->UpdateCondition(conditionType, value, advanceValue);
  }
};

// The ids Uninstall removes, one for each Case and CaseIfOfClass call in Install. An id installed
// there but left out here would keep its handler after Uninstall.
constexpr ResponseId kCases[] = {ResponseId::CDTime,
                                 ResponseId::CDTimeList,
                                 ResponseId::UpdatePlayerAttribute,
                                 ResponseId::UpdatePLayerAttributeList,
                                 ResponseId::UpdateGeneralAttribute,
                                 ResponseId::Quest,
                                 ResponseId::QuestProgress,
                                 ResponseId::QuestList,
                                 ResponseId::UpdateGeneralAttributeList,
                                 ResponseId::UpdateGeneralProperty,
                                 ResponseId::UpdateGeneralPropertyList,
                                 ResponseId::OprationNotifyList,
                                 ResponseId::IconList,
                                 ResponseId::Icon,
                                 ResponseId::UpdateHintList,
                                 ResponseId::PlayerWeapon,
                                 ResponseId::NewPlayerEmbattle,
                                 ResponseId::GeneralList,
                                 ResponseId::PlayerBag,
                                 ResponseId::General,
                                 ResponseId::PlayerBagItemUpdate,
                                 ResponseId::GeneralSkillAll,
                                 ResponseId::GeneralAdvanceAll,
                                 ResponseId::GeneralSoulAll,
                                 ResponseId::GrowthLine,
                                 ResponseId::PlayerBagUpdate};

}  // namespace

// The handlers hold no store: each looks its singleton up when a message arrives, so installing
// them does not depend on the stores having been set up.
void StateInstall::Install() {
  using namespace messages;
  Case<CDTimeResponse>(ResponseId::CDTime,
                       [](const auto& m) { CDTimeManager::Instance()->Update(m); });
  Case<CDTimeListResponse>(ResponseId::CDTimeList, [](const auto& m) {
    CDTimeManager::Instance()->Init(m->CdTimeResponseList(), true);
  });
  Case<UpdatePlayerAttributeResponse>(ResponseId::UpdatePlayerAttribute,
                                      [](const auto& m) { PlayerMgr::Instance()->Update(m); });
  Case<UpdatePLayerAttributeListResponse>(ResponseId::UpdatePLayerAttributeList, [](const auto& m) {
    auto store = PlayerMgr::Instance();
    for (const auto& record : m->AttrList()) {
      // A null record is skipped and the remaining ones still apply.
      if (record) store->Update(record);
    }
  });
  Case<UpdateGeneralAttributeResponse>(ResponseId::UpdateGeneralAttribute, [](const auto& m) {
    GeneralMgr::Instance()->UpdateAttribute(m);
  });
  Case<UpdateGeneralAttributeListResponse>(ResponseId::UpdateGeneralAttributeList,
                                           [](const auto& m) {
                                             auto store = GeneralMgr::Instance();
                                             // The list's records are converted to the class of
                                             // the single update, so both messages go through the
                                             // same UpdateAttribute. A null result ends the case
                                             // with nothing stored.
                                             List<Ptr<UpdateGeneralAttributeResponse>> widened =
                                                 app::PlayerData::GeneralI32ToI64(m->AttrList());
                                             if (!widened) return;
                                             for (const auto& update : widened) {
                                               if (update) store->UpdateAttribute(update);
                                             }
                                           });
  Case<UpdateGeneralPropertyResponse>(ResponseId::UpdateGeneralProperty, [](const auto& m) {
    GeneralMgr::Instance()->UpdateAttribute(m);
  });
  Case<UpdateGeneralPropertyListResponse>(ResponseId::UpdateGeneralPropertyList, [](const auto& m) {
    auto store = GeneralMgr::Instance();
    for (const auto& update : m->GeneralList()) {
      if (update) store->UpdateAttribute(update);
    }
  });
  Case<QuestResponse>(ResponseId::Quest, [](const auto& m) { TaskManager::Instance()->Update(m); });
  Case<QuestProgressResponse>(ResponseId::QuestProgress,
                              [](const auto& m) { TaskManager::Instance()->UpdateTask(m); });
  Case<QuestListResponse>(ResponseId::QuestList, [](const auto& m) {
    TaskManager::Instance()->Init(m->QuestResponseList(), true);
  });
  Case<OprationNotifyListResponse>(ResponseId::OprationNotifyList,
                                   [](const auto& m) { FunctionManager::Instance()->Update(m); });
  Case<IconListResponse>(ResponseId::IconList, [](const auto& m) {
    // The guide engine is looked up for each message. While none is installed the states are
    // dropped, not queued, so an engine installed later sees only the pushes that come after it.
    auto guide = FindService<IGuideEngine>();
    if (!guide) return;
    for (const auto& icon : m->IconList()) {
      if (icon) guide->UpdateFunctionState(icon->Operation_id(), icon->State());
    }
  });
  Case<IconResponse>(ResponseId::Icon, [](const auto& m) {
    if (auto guide = FindService<IGuideEngine>()) {
      guide->UpdateFunctionState(m->Operation_id(), m->State());
    }
  });
  Case<UpdateHintListResponse>(ResponseId::UpdateHintList,
                               [](const auto& m) { NewTagMgr::Instance()->Update(m); });
  Case<PlayerWeaponResponse>(ResponseId::PlayerWeapon, &OnWeapons);
  Case<NewPlayerEmbattleResponse>(ResponseId::NewPlayerEmbattle,
                                  [](const auto& m) { EmbattleMgr::Instance()->Update(m); });
  Case<VTQ_GeneralListResponse>(ResponseId::GeneralList, [](const auto& m) {
    GeneralMgr::Instance()->Init(m->GeneralList());
  });
  Case<VTQ_PlayerBagResponse>(ResponseId::PlayerBag,
                              [](const auto& m) { PlayerBagMgr::Instance()->Update(m); });
  Case<VTQ_GeneralResponse>(ResponseId::General, &OnGeneral);
  Case<VTQ_PlayerBagItemUpdateResponse>(ResponseId::PlayerBagItemUpdate,
                                        [](const auto& m) { PlayerBagMgr::Instance()->Update(m); });
  Case<VTQ_GeneralSkillAllResponse>(ResponseId::GeneralSkillAll, &OnSkills);
  Case<VTQ_GeneralAdvanceAllResponse>(ResponseId::GeneralAdvanceAll, &OnAdvance);
  // A message of another class is ignored here instead of failing the dispatch. The two parts are
  // independent, and either may be absent.
  CaseIfOfClass<VTQ_GeneralSoulAllResponse>(ResponseId::GeneralSoulAll, [](const auto& m) {
    auto store = GeneralMgr::Instance();
    if (m->GeneralSoul()) store->Update(m->GeneralSoul());
    if (m->GeneralSoulSkill()) store->Update(m->GeneralSoulSkill());
  });
  CaseIfOfClass<VTQ_GrowthLineResponse>(ResponseId::GrowthLine,
                                        [](const auto& m) { GeneralMgr::Instance()->Update(m); });
  Case<VTQ_PlayerBagUpdateResponse>(ResponseId::PlayerBagUpdate,
                                    [](const auto& m) { PlayerBagMgr::Instance()->Update(m); });

  auto services = core::VTServices::Instance();
  services->Register<app::IGeneralAttributes>(MakePtr<GeneralAttributes>());
  // Unless another is installed, the story context is the shared services' story triggers.
  if (!services->GetService<IStoryState>()) services->Register<IStoryState>(MakePtr<StoryState>());
  InstallArmyStores();
}

void StateInstall::Uninstall() {
  // This comes before the registry check, so the army stores are uninstalled even when the
  // registry no longer exists.
  UninstallArmyStores();
  // Without a registry there are no cases left to remove, and calling Instance() is avoided.
  if (!net::ResponseCaseRegistry::HasInstance()) return;
  for (ResponseId id : kCases) {
    net::ResponseCaseRegistry::Instance()->Remove(static_cast<int16_t>(id));
  }
}

}  // namespace vt::state
