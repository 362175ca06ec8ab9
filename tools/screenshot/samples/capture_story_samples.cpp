/*
 * Opens three capture battle screens and five story screens with sample data. A capture opener
 * registers a new SampleMap as the parent service, loads the scene, then parses a reply, reports
 * the troops' powers and hands the reply to the view. A story opener builds a StoryItem from the
 * scene id, gives it to the view, and then holds the picture for the dice or starts the duel. The
 * player's hit points live in SampleMap and the enemies' in kBattle, so the general ids in the
 * JSON have to match those tables.
 */
#include "content_samples.h"
#include "core/services/vt_services.h"
#include "feature_samples.h"
#include "features/campaign/capture/capture_meng_huo_battle_view.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "features/campaign/capture/capture_meng_huo_prop_view.h"
#include "features/campaign/capture/capture_meng_huo_team_view.h"
#include "features/campaign/story/story_dice_view.h"
#include "features/campaign/story/story_simple_view.h"
#include "features/campaign/story/story_wild_guess_view.h"
#include "protocol/config/story.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "ui/toolkit/tween/tween_kinds.h"

// The capture battle at a boss's stronghold, where Guan Yu's and Zhang Fei's troops face two
// troops of Meng Huo's; and the stories of the campaign: a line of Liu Bei's with two choices,
// a throw of the dice at a pass, a duel of skills between Guan Yu and Cao Cao, a call for a
// general of the player's team, and that general's three-round duel against Lu Bu.
namespace vt::screenshot {
namespace {

using namespace campaign;
using messages::CaptureMengHuoGeneralInfo;

// Each inner list is a troop of six slots, with 0 for an empty one. The enemy troops add up to
// 9800 + 7200 + 8100 + 6900 = 32000 and 8800 + 7600 = 16400, together the boss's Fighting of
// 48400; a changed figure has to be carried into that total. The general with Hp 0 still counts.
constexpr const char* kBattle = R"({"ReqType":10,
  "BattleList":[[190002,190004,190005,0,0,0],[190003,190006,0,0,0,0]],
  "TarBattleList":[[190012,190008,190009,190010,0,0],[190007,190011,0,0,0,0]],
  "TarGeneralMap":{"190012":{"Hp":900,"MaxHp":1000,"Fighting":9800,"Level":40},
                   "190008":{"Hp":400,"MaxHp":1000,"Fighting":7200,"Level":36},
                   "190009":{"Hp":1000,"MaxHp":1000,"Fighting":8100,"Level":38},
                   "190010":{"Hp":0,"MaxHp":1000,"Fighting":6900,"Level":35},
                   "190007":{"Hp":1000,"MaxHp":1000,"Fighting":8800,"Level":39},
                   "190011":{"Hp":700,"MaxHp":1000,"Fighting":7600,"Level":37}},
  "CaptureBossList":[{"Capture_id":7,"TarName":"Meng Huo","Icon":1003,"Level":40,
                      "ServerName":"Nanzhong","Fighting":48400,"UserId":0}]})";

// Lists the same two troops as kBattle and kTroops, so all five ids have a state in SampleMap.
constexpr const char* kBag = R"({"ReqType":20,
  "BattleList":[[190002,190004,190005,0,0,0],[190003,190006,0,0,0,0]],
  "ReserveResource":[{"Type":1,"Resource_id":1011,"Resource":"Healing Herb","Num":3,"Icon":1090,"Trait":2},
                     {"Type":1,"Resource_id":1001,"Resource":"Herbal Tonic","Num":1,"Icon":1112,"Trait":1}]})";

// Fills two troops, one fewer than the 3 that CanEditorMaxTroop returns.
constexpr const char* kTroops = R"({"ReqType":5,
  "BattleList":[[190002,190004,190005,0,0,0],[190003,190006,0,0,0,0]]})";

// The event's map as the battle asks it, with the player's generals hale or hurt.
class SampleMap final : public core::IService, public ICaptureMengHuoParent {
 public:
  // The ids are exactly the five in the BattleList texts; a general added there needs a row here,
  // or the map has no state for it. All start above 0, so each passes CheckCanUseGeneral at first.
  SampleMap() {
    const std::pair<int32_t, int64_t> hp[] = {
        {190002, 1000}, {190004, 650}, {190005, 300}, {190003, 1000}, {190006, 800}};
    for (const auto& [id, value] : hp) {
      auto state = MakePtr<CaptureMengHuoGeneralInfo>();
      state->SetHp(value);
      state->SetMaxHp(1000);
      states.Set(id, state);
    }
  }
  // Equals the Capture_id of Meng Huo's entry in kBattle, so site and boss agree.
  int32_t CurSite() const override { return 7; }
  int32_t CanEditorMaxTroop() const override { return 3; }
  // Gives null for an id without a state, such as the 0 of an empty slot, so callers have to test
  // it. The pointer leads to the map's own record: a change made through it shows in later
  // lookups.
  Ptr<CaptureMengHuoGeneralInfo> GetAttributesByGeneralId(int32_t generalId) const override {
    const Ptr<CaptureMengHuoGeneralInfo>* found = states.Find(generalId);
    return found ? *found : nullptr;
  }
  // A general needs both a state and hit points left. 190005 with 300 passes; an enemy's id fails
  // for want of a state, and a general brought down to 0 fails too.
  bool CheckCanUseGeneral(int32_t generalId) const override {
    auto state = GetAttributesByGeneralId(generalId);
    return state && state->Hp() > 0;
  }
  // Merges into the map the lookups read, so the next CheckCanUseGeneral already goes by the new
  // hit points.
  void UpdateAttributesValue(
      const Map<int32_t, Ptr<CaptureMengHuoGeneralInfo>>& generalMap) override {
    MergeGeneralStates(states, generalMap);
  }

 private:
  // A Map can be null, so it is made here; member initialisers run before the constructor's body,
  // which then has a map to fill.
  Map<int32_t, Ptr<CaptureMengHuoGeneralInfo>> states =
      Map<int32_t, Ptr<CaptureMengHuoGeneralInfo>>::Make();
};

Ptr<data::StoryOptionItem> Option(int32_t id, const char* text) {
  auto option = MakePtr<data::StoryOptionItem>(id);
  option->SetOptionMessage(text);
  return option;
}

// Long enough for the longer die's roll, its settling and the outcome's mark.
constexpr float kDiceHoldSeconds =
    StoryDiceView::kFirstRoll + static_cast<float>(StoryDiceView::kSettleSeconds) + 1.5f;

// The row id is the prefab's times ten, so 69402 gives 694020 and no two prefabs share one. What
// ExtraMessage holds depends on the prefab: a speaker's name, a plain line or a JSON record. A new
// prefab needs its own case, or it gets the duel of skills from the default.
Ptr<data::StoryItem> Story(int32_t prefab) {
  auto row = MakePtr<data::StoryItem>(prefab * 10);
  row->SetPrefabId(prefab);
  switch (prefab) {
    case 69401:
      row->SetExtraMessage("Zhuge Liang");
      row->SetMessage(
          "Meng Huo has fled south once more. Do we chase him into the jungle, or let him "
          "come back to us?");
      row->SetResId(190006);
      row->SetOptions(List<Ptr<data::StoryOptionItem>>{Option(1, "Chase him into the jungle"),
                                                       Option(2, "Let him come back to us")});
      break;
    case 69402:
      row->SetMessage("The rope bridge sways over the gorge. Will the scouts cross before dark?");
      row->SetExtraId(7);
      row->SetOptions(List<Ptr<data::StoryOptionItem>>{Option(1, "Turn back"), Option(2, "Cross")});
      break;
    case 69404:
      // The two literals join into one JSON object, so the comma ending the first has to stay.
      row->SetExtraMessage(
          R"({"general_instance_id":0,"general_id":190012,"name":"Lu Bu","image":190012,)"
          R"("general_intro":"The flying general holds the ford and dares anyone to cross."})");
      row->SetOptions(
          List<Ptr<data::StoryOptionItem>>{Option(1, "Fall back"), Option(2, "Press on")});
      break;
    case 69405:
      row->SetMessage("Who will ride ahead to scout the ford?");
      row->SetExtraMessage("Pick one of the generals of your first team.");
      // The only story with a single option.
      row->SetOptions(List<Ptr<data::StoryOptionItem>>{Option(1, "Ride out")});
      break;
    default:
      // Reached by 69403, which has no case of its own. The attacker brings four skills and the
      // defender three.
      row->SetExtraMessage(
          R"({"AtkId":190002,"AtkSkills":[1,2,3,7],"DefendfId":190007,"DefendSkills":[4,5,6],"CDTime":30000})");
      row->SetOptions(
          List<Ptr<data::StoryOptionItem>>{Option(1, "Fall back"), Option(2, "Press on")});
  }
  return row;
}

// Each troop's power as the screen adds it up from its generals' (`power` of a general's id).
template <class Power>
void TellOfTroopPowers(const List<List<int32_t>>& troops, Power power) {
  // A null list reports nothing and a null troop is skipped, but a troop with only empty slots
  // still reports a total of 0.
  if (!troops) return;
  for (const auto& troop : troops) {
    if (!troop) continue;
    int64_t total = 0;
    // Empty slots never reach power. The enemies' second troop gives 8800 + 7600 and four zeros,
    // so 16400 is told.
    for (int32_t id : troop) total += id != 0 ? power(id) : 0;
    TellOfFigure(total);
  }
}

// Reads GeneralMgr, not SampleMap, so a hurt general counts in full. One the manager does not have
// adds 0.
int64_t OwnGeneralPower(int32_t id) {
  auto general = state::GeneralMgr::Instance()->GetGeneralResponse(id);
  return general ? general->General_fighting_capacity_long() : 0;
}

// Returns an empty function for an unlisted scene; for the others nothing is registered or loaded
// until the closure runs.
std::function<void()> Opening(int sceneId) {
  switch (sceneId) {
    case CaptureMengHuoBattleView::kSceneId:
      return [sceneId] {
        // Registered before the load so that the map is in place when the screen looks for it.
        // Each opening makes a new one, so hit points changed in an earlier opening do not carry
        // over.
        core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent>(MakePtr<SampleMap>());
        resources::SceneMgr::Instance()->LoadAsync(
            sceneId,
            resources::ScreenLoaded::FromFunction({}, [](const Ref<resources::IVTSceneViewer>& v) {
              auto reply = MakePtr<messages::VTQ_CaptureMengHuoResponse>();
              protocol::RecordJson::Read(kBattle, *reply);
              // The figures are told before the view is cast, so they do not depend on the
              // screen's class.
              TellOfTroopPowers(reply->BattleList(), OwnGeneralPower);
              const auto enemies = reply->TarGeneralMap();
              // Enemy powers come from the reply itself, and a missing map or id counts as 0.
              // Capturing by reference is enough, as the lambda is used only during this call.
              TellOfTroopPowers(reply->TarBattleList(), [&enemies](int32_t id) -> int64_t {
                auto general = enemies ? enemies.Get(id) : nullptr;
                return general ? general->Fighting() : 0;
              });
              if (auto view = RefCast<CaptureMengHuoBattleView>(v)) {
                view->SetTBase(reply);
              }
            }));
      };
    case CaptureMengHuoPropView::kSceneId:
      return [sceneId] {
        // The same order as for the battle: map, load, reply. This reply has no enemy troops, so
        // only the player's are told.
        core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent>(MakePtr<SampleMap>());
        resources::SceneMgr::Instance()->LoadAsync(
            sceneId,
            resources::ScreenLoaded::FromFunction({}, [](const Ref<resources::IVTSceneViewer>& v) {
              auto reply = MakePtr<messages::VTQ_CaptureMengHuoResponse>();
              protocol::RecordJson::Read(kBag, *reply);
              TellOfTroopPowers(reply->BattleList(), OwnGeneralPower);
              if (auto view = RefCast<CaptureMengHuoPropView>(v)) view->SetTBase(reply);
            }));
      };
    case CaptureMengHuoTeamView::kSceneId:
      return [sceneId] {
        // The team screen needs the map as well, for its generals' states.
        core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent>(MakePtr<SampleMap>());
        resources::SceneMgr::Instance()->LoadAsync(
            sceneId,
            resources::ScreenLoaded::FromFunction({}, [](const Ref<resources::IVTSceneViewer>& v) {
              auto reply = MakePtr<messages::VTQ_CaptureMengHuoResponse>();
              protocol::RecordJson::Read(kTroops, *reply);
              TellOfTroopPowers(reply->BattleList(), OwnGeneralPower);
              if (auto view = RefCast<CaptureMengHuoTeamView>(v)) view->SetTBase(reply);
            }));
      };
    // These scene ids are also the prefab ids Story switches on, so the id is passed straight
    // through; a new one has to be added in both places.
    case 69401:
    case 69402:
    case 69403:
    case 69404:
    case 69405:
      return [sceneId] {
        resources::SceneMgr::Instance()->LoadAsync(
            sceneId, resources::ScreenLoaded::FromFunction(
                         {}, [sceneId](const Ref<resources::IVTSceneViewer>& v) {
                           // The casts here are separate tests, not a chain: a dice or duel screen
                           // that is also a StorySimpleView gets its row first and its own step
                           // afterwards.
                           if (auto view = RefCast<StorySimpleView>(v)) {
                             view->SetTBase(Story(sceneId));
                           }
                           // The dice roll by a routine the stage does not wait for: a still
                           // one-shot tween as long as the roll, its settling and the outcome's
                           // showing holds the picture until the outcome stands.
                           if (auto dice = RefCast<StoryDiceView>(v)) {
                             // The tween runs on a new object under the dice view, so the view's
                             // own scale is left alone.
                             Ref<engine::SceneObject> hold = dice->Object().Scene().CreateObject(
                                 "roll hold", &dice->Object().GetTransform());
                             // The length is built from the dice view's own timings, so it follows
                             // when they change.
                             if (hold) ui::TweenScale::Begin(*hold, kDiceHoldSeconds, {1, 1, 1});
                           }
                           // The duel as it stands once the team's first general was picked.
                           auto duel = RefCast<StoryWildGuessView>(v);
                           auto team = StoryGeneralSelectorPanel::Generals();
                           // The duel is null on other stories, and the team may be null or empty;
                           // then no duel starts and the screen stays as its row filled it. The
                           // test for an empty team has to come before team[0].
                           if (duel && team && !team.Empty()) duel->StartDuel(team[0]);
                         }));
      };
    default: return nullptr;
  }
}

}  // namespace

// Sets the opening alone; these screens are filled inside their openers.
FeatureSamples CaptureStorySamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  return samples;
}

}  // namespace vt::screenshot
