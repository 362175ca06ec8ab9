// The trade caravans of the multi-city map: the horses that run between the allied cities along
// the open trade paths, in step with the server's caravan records and with members joining and
// leaving, and the mark above them while the player's own goods can be collected.
#include <algorithm>
#include <optional>
#include <vector>

#include "actors/vtf_ai_role.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "core/extensions/scene_extensions.h"
#include "engine/animation/animator.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "net/request_factory.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/trade_caravan.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/tween/n_tween.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::dungeon_city {
namespace {

constexpr int8_t kOnTheWay = 1;
// Compared with State() of the player's own record, while kOnTheWay is compared with
// CarriageState(): same number, different fields.
constexpr int8_t kOwnUnderWay = 1;
constexpr int8_t kOwnCollectable = 3;
// The number goes out as the request's kind, and OnMapCaravans in trade_install.cpp accepts
// answers whose RespType() carries the same one, so the two constants must change together.
constexpr int8_t kMapCaravans = 4;
constexpr int8_t kMultiCity = 0;
constexpr int8_t kFirstMatch = 1;
constexpr int32_t kCaravanGuide = 68010087;
constexpr int8_t kCaravanGuideCondition = 51;
constexpr const char* kMarkName = "20001";
constexpr const char* kTipName = "20002";
// The figures name their motions in lower case.
constexpr const char* kRunState = "run";
constexpr const char* kIdleState = "idle";
constexpr float kHorseSpeed = 1.5f;
// The map is laid out in interface units: a caravan covers this many of them per unit of speed.
constexpr float kHorseSpeedScale = 40;
constexpr float kTipFadeDelay = 10;
constexpr float kTipFadeTime = 1.5f;
constexpr float kTipDepth = -0.2f;

void PlayState(const Ref<engine::Animator>& animator, const char* state) {
  if (animator && animator->HasState(state)) animator->Play(state);
}

void DestroyNow(const Ref<engine::SceneObject>& object) {
  if (object) object->Scene().Destroy(object);
}

void SendDungeon(int32_t dungeonId) {
  net::RequestFactory::Send_VTQ_DungeonRequest(kMultiCity, dungeonId, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

// The id reaches the guide anchor only through Prefab, so a run needs its Prefab before this is
// called.
void DungeonCityView::RunTimeHorsePath::SetGuid(int32_t value) {
  mGuid = value;
  if (value == 0 || !Prefab) return;
  if (Ref<ui::VTGuideNotify> anchor = Prefab->GetComponentInChildren<ui::VTGuideNotify>(true))
    anchor->SetGuid(value);
}

// Destroys what the run shows, not its records: taking the run out of createHorseDit and horses is
// left to the caller. Mark and tip are destroyed on their own because StartCityTrade moves them
// out from under the horse, so they would outlive it.
void DungeonCityView::RunTimeHorsePath::DestroySelf(
    float delay, Callback<void(Ref<ui::UIPanel>)> bubbleDestroy) {
  (void)delay;  // every caller destroys at once
  DestroyNow(Prefab);
  DestroyNow(FirstTimeTip);
  if (!Tanhao) return;
  // The panel is handed over before its object goes, while the component can still be fetched from
  // it. ClearTrades passes no callback and empties bubbles itself.
  if (bubbleDestroy) bubbleDestroy(Tanhao->GetComponent<ui::UIPanel>());
  DestroyNow(Tanhao);
}

void DungeonCityView::RemoveBubble(Ref<ui::UIPanel> panel) {
  if (!panel) return;
  bubbles.erase(std::remove(bubbles.begin(), bubbles.end(), panel), bubbles.end());
}

// Every member's list is searched because a run is filed under the user whose city its current leg
// leaves from, who need not be its owner. The entry in createHorseDit is not touched, so the
// callers remove it first.
void DungeonCityView::ForgetRun(const HorseRun& run) {
  for (auto& [member, runs] : horses) {
    if (runs) runs.Remove(run);
  }
  run->DestroySelf(0, Bind(this, &DungeonCityView::RemoveBubble));
}

// Brings the running horses in line with the list, owner by owner. With horses for owners 5 and 7
// and a list that has 7 and 9 on the way, 5's horse is destroyed, 7's runs on undisturbed and 9
// gets a new one. A null list changes nothing, while an empty one retires every owner's horse.
void DungeonCityView::AllyTradeState(const List<Ptr<messages::VTQ_TradeCaravanResponse>>& list) {
  if (!list) return;
  std::vector<int32_t> onTheWay;
  for (const Ptr<messages::VTQ_TradeCaravanResponse>& entry : list) {
    if (!entry) continue;
    // A list that holds another city's caravans is not this map's.
    if (entry->Dungeon_id() != dungeonId) return;
    if (entry->__isset.allyPlayer && entry->AllyPlayer() && entry->CarriageState() == kOnTheWay)
      onTheWay.push_back(entry->AllyPlayer()->User_id());
  }
  for (int32_t owner : createHorseDit.Keys()) {
    if (std::find(onTheWay.begin(), onTheWay.end(), owner) != onTheWay.end()) continue;
    HorseRun run = createHorseDit.Get(owner);
    createHorseDit.Remove(owner);
    if (run) ForgetRun(run);
  }
  for (int32_t member : onTheWay) {
    if (!createHorseDit.ContainsKey(member)) StartCityTrade(member);
  }
}

// State 3 shows the marks at once. State 1 shows them when no time is left: with Times() at 30
// they stay hidden and tickTime becomes 30, with 0 they appear. Another state, or none set, hides
// them.
void DungeonCityView::CurrentTradeData(const messages::VTQ_TradeCaravanResponse& record) {
  if (record.Dungeon_id() != dungeonId) return;
  bool show = false;
  if (record.__isset.state) {
    if (record.State() == kOwnCollectable) show = true;
    if (record.State() == kOwnUnderWay) {
      tickTime = record.Times();
      show = record.Times() < 1;
    }
  }
  TradeCollection(show);
}

// The value is kept in isCollection so that a horse started later gets its mark in the same state.
// The marks of the running horses are switched together, whoever owns them.
void DungeonCityView::TradeCollection(bool isShow) {
  isCollection = isShow;
  for (const auto& [member, runs] : horses) {
    if (!runs) continue;
    for (const HorseRun& run : runs) {
      if (run->Tanhao) run->Tanhao->SetActive(isShow);
    }
  }
}

Ptr<DungeonCityCtrl::TradePath> DungeonCityView::GetTrade(int32_t uId) const {
  DungeonCityCtrl::PathList paths = DungeonCityCtrl::Instance()->GetPathByUserId(uId);
  if (!paths) return nullptr;
  auto open = DungeonCityCtrl::PathList::Make();
  for (const Ptr<DungeonCityCtrl::TradePath>& path : paths) {
    if (path && path->IsThrough()) open.Add(path);
  }
  return DungeonCityCtrl::RandomPath(open);
}

// Path, template and root are checked before the clone is made, so an early return leaves nothing
// behind. The run is then entered in createHorseDit under its owner and in horses under uId, the
// two places where OnEndMoveHorse looks for it.
void DungeonCityView::StartCityTrade(int32_t uId) {
  Ptr<DungeonCityCtrl::TradePath> trade = GetTrade(uId);
  if (!trade || !trade->CityMapping()) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> source =
      table ? table->GetEngineElementSceneObject(kHorseTemplate) : nullptr;
  engine::Transform* root = table ? table->GetEngineElementTransform(kHorseRoot) : nullptr;
  if (!source || !root) return;
  Ref<engine::SceneObject> clone = Scene().Clone(*source, root);
  if (!clone) return;
  auto run = MakePtr<RunTimeHorsePath>();
  // BindUserId stays the caravan's owner and its key in createHorseDit, while UserId moves on with
  // each further leg to the user whose city that leg leaves from.
  run->BindUserId = run->UserId = trade->UserId();
  run->StartCity = trade->CityMapping()->StartCityIndex();
  run->EndCity = trade->CityMapping()->EndCityIndex();
  run->Prefab = clone;
  createHorseDit.TryAdd(run->BindUserId, run);
  if (Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>();
      guide && !guide->FindFunction(kCaravanGuide)) {
    run->SetGuid(kCaravanGuide);
    guide->UpdateGuideCondition(kCaravanGuideCondition, 1, 0, 0, 0, false, false);
  }
  if (!horses.ContainsKey(uId)) horses.Set(uId, List<HorseRun>::Make());
  horses.At(uId).Add(run);
  core::TransformExtension::Default(clone->GetTransform(), root, true);
  clone->SetActive(true);
  Ref<actors::VTFAIRole> role = clone->GetComponent<actors::VTFAIRole>();
  if (!role) {
    // A horse that cannot run gives its owner's place back, so the next record starts another
    // (a mended rule: it stood still and blocked the owner until the map was cleared).
    createHorseDit.Remove(run->BindUserId);
    return ForgetRun(run);
  }
  if (Ref<engine::Animator> animator = role->CharacterAnimator()) {
    PlayState(animator, kRunState);
    run->Ani = animator;
  }
  // Mark and tip are moved from the figure to the root's parent. There they escape the mirroring
  // RunHorse applies to the horse's scale, but they no longer follow the horse, so PlaceHorseMarks
  // has to carry them along.
  engine::Transform* marks = root->Parent();
  if (engine::Transform* mark = role->GetTransform().Find(kMarkName); mark && marks) {
    core::TransformExtension::Default(*mark, marks, true);
    run->Tanhao = Ref<engine::SceneObject>(&mark->Object());
    run->Tanhao->SetActive(isCollection);
    if (Ref<ui::UIPanel> panel = mark->Object().GetComponent<ui::UIPanel>()) {
      bubbles.push_back(panel);
      panel->SetSortingOrder(static_cast<int>(bubbles.size()));
    }
  }
  if (engine::Transform* tip = role->GetTransform().Find(kTipName); tip && marks) {
    core::TransformExtension::Default(*tip, marks, true);
    run->FirstTimeTip = Ref<engine::SceneObject>(&tip->Object());
    run->FirstTimeTip->SetActive(isTheFirstTime);
    // The tip says its piece and then fades out of the way.
    if (isTheFirstTime) {
      if (Ref<ui::TweenAlpha> fade =
              ui::TweenAlpha::Begin(tip->Object(), kTipFadeTime, 0, kTipFadeDelay))
        fade->from = 1;
    }
  }
  RunHorse(run, *trade);
  PlaceHorseMarks();
}

// The leg's path mover, set as every leg starts. A flat figure faces its way by turning over
// rather than by turning about its upright axis, which would show it edge on.
void DungeonCityView::RunHorse(const HorseRun& run, const DungeonCityCtrl::TradePath& trade) {
  if (!run->Prefab) return;
  // The horse keeps one mover for all its legs, and OnEndMoveHorse recognises the run by this very
  // component.
  Ref<ui::nTween> mover = run->Prefab->GetComponent<ui::nTween>();
  if (!mover) mover = run->Prefab->AddComponent<ui::nTween>();
  run->Mover = mover;
  // The end of the path is reported to this view by method name; kEndMoveHorseMethod must lead to
  // OnEndMoveHorse, or the horse would stop for good after one leg.
  mover->EventReceiver = Ref<engine::SceneObject>(&Object());
  mover->CallFunctionName = kEndMoveHorseMethod;
  mover->speed = kHorseSpeed * kHorseSpeedScale;
  mover->suppliedPath =
      trade.MapPath() ? ToVector3(trade.MapPath()->Positions()) : std::vector<glm::vec3>();
  mover->easeType = ui::nTween::EaseType::linear;
  mover->lookAt = false;
  mover->lookAtFrozeX = true;
  mover->lookAtFrozeZ = true;
  mover->isLocal = true;
  mover->OpenRandom(false);
  if (mover->suppliedPath.size() >= 2) {
    // The first and last points decide the facing: from x 200 to x 50 the way is -150 and scale.x
    // turns negative. The absolute value is taken first because the horse may still be mirrored
    // from its last leg. Equal ends face as a way to the right does.
    const float way = mover->suppliedPath.back().x - mover->suppliedPath.front().x;
    glm::vec3 scale = run->Prefab->GetTransform().LocalScale();
    scale.x = way < 0 ? -std::abs(scale.x) : std::abs(scale.x);
    run->Prefab->GetTransform().SetLocalScale(scale);
  }
  mover->SetEnabled(true);
  mover->Play(true, 0, 0);
}

// Chooses the next leg for a horse that has arrived. At its owner's city, where UserId equals
// BindUserId, an open path is drawn at random; in another's city the controller picks among that
// user's open paths by the cities of the leg just run. The caller must already have set UserId and
// taken the run off the old leg's list.
void DungeonCityView::SpecifyTrade(const HorseRun& runHorse) {
  auto controller = DungeonCityCtrl::Instance();
  Ptr<DungeonCityCtrl::TradePath> trade;
  if (runHorse->BindUserId == runHorse->UserId) {
    trade = GetTrade(runHorse->UserId);
  } else if (DungeonCityCtrl::PathList paths = controller->GetPathByUserId(runHorse->UserId)) {
    auto open = DungeonCityCtrl::PathList::Make();
    for (const Ptr<DungeonCityCtrl::TradePath>& path : paths) {
      if (path && path->IsThrough()) open.Add(path);
    }
    trade = controller->SpecifyPath(open, runHorse->StartCity, runHorse->EndCity);
  }
  // No path onward ends the caravan. The caller has taken the run off its member's list, so the
  // entry in createHorseDit is the record left to drop.
  if (!trade || !trade->CityMapping()) {
    createHorseDit.Remove(runHorse->BindUserId);
    return runHorse->DestroySelf(0, Bind(this, &DungeonCityView::RemoveBubble));
  }
  // Overwritten only now, as SpecifyPath above needs the cities of the finished leg.
  runHorse->StartCity = trade->CityMapping()->StartCityIndex();
  runHorse->EndCity = trade->CityMapping()->EndCityIndex();
  if (!horses.ContainsKey(runHorse->UserId)) horses.Set(runHorse->UserId, List<HorseRun>::Make());
  horses.At(runHorse->UserId).Add(runHorse);
  RunHorse(runHorse, *trade);
  PlayState(runHorse->Ani, kRunState);
}

// Called by a mover at the end of its path; the run is looked up by that mover, then destroyed or
// sent on. Say owner 5's horse reaches 8's city: UserId becomes 8 and SpecifyTrade looks among 8's
// paths. If that leg ends in 5's city, UserId is 5 again and a path is drawn at random.
void DungeonCityView::OnEndMoveHorse(const engine::Value& nt) {
  Ref<ui::nTween> mover = RefCast<ui::nTween>(nt.AsComponent());
  if (mover) {
    HorseRun run;
    for (const auto& [owner, made] : createHorseDit) {
      if (made && made->Mover == mover) run = made;
    }
    for (const auto& [member, runs] : horses) {
      if (!runs || run) continue;
      for (const HorseRun& running : runs) {
        if (running->Mover == mover) run = running;
      }
    }
    if (!run) {
      DestroyNow(Ref<engine::SceneObject>(&mover->Object()));
    } else if (run->WaitDelete) {
      // A leaving member's horse was allowed to finish its leg and goes here, without the sweep
      // and the request at the end.
      return run->DestroySelf(0, Bind(this, &DungeonCityView::RemoveBubble));
    } else {
      PlayState(run->Ani, kIdleState);
      List<HorseRun> leg = horses.Get(run->UserId);
      const bool onLeg = leg && std::any_of(leg.begin(), leg.end(), [&run](const HorseRun& r) {
                           return r->Prefab == run->Prefab;
                         });
      if (!onLeg) {
        run->DestroySelf(0, Bind(this, &DungeonCityView::RemoveBubble));
      } else {
        auto controller = DungeonCityCtrl::Instance();
        const int32_t b = controller->GetUserIdByCityIndex(run->EndCity);
        if (Ref<ui::UIPanel> panel =
                run->Tanhao ? run->Tanhao->GetComponent<ui::UIPanel>() : nullptr) {
          RemoveBubble(panel);
          std::sort(bubbles.begin(), bubbles.end(),
                    [](const Ref<ui::UIPanel>& a, const Ref<ui::UIPanel>& c) {
                      return (a ? a->sortingOrder() : 0) < (c ? c->sortingOrder() : 0);
                    });
          int order = 0;
          for (Ref<ui::UIPanel>& bubble : bubbles) {
            ++order;
            if (bubble) bubble->SetSortingOrder(order);
          }
        }
        // Must come before SpecifyTrade, which files the run under the next user; otherwise it
        // would stand in two lists.
        leg.Remove(run);
        if (createHorseDit.ContainsKey(run->BindUserId) && buildingDict.ContainsKey(b) &&
            buildingDict.Count() > 1) {
          run->UserId = b;
          SpecifyTrade(run);
        } else {
          for (const auto& [owner, made] : createHorseDit) {
            if (made == run) {
              createHorseDit.Remove(owner);
              // The loop stops at once because the map it walks has just lost an entry.
              break;
            }
          }
          run->DestroySelf(0, Bind(this, &DungeonCityView::RemoveBubble));
          controller->RemoveTradePathData(b);
        }
      }
    }
  }
  removeIds.clear();
  for (const auto& [owner, made] : createHorseDit) {
    if (!made || !made->Prefab) removeIds.push_back(owner);
  }
  for (int32_t owner : removeIds) createHorseDit.Remove(owner);
  // Fewer caravans than cities, say two for three, means a city without one running, so the server
  // is asked again; the answer comes back through AllyTradeState.
  if (buildingDict.Count() > createHorseDit.Count())
    net::RequestFactory::SendVTQ_TradeCaravanRequest(kMapCaravans, dungeonId, 0);
}

Ptr<app::OutEventParam> DungeonCityView::JoinAlly(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  auto members = param->GetParam<List<Ptr<messages::VTQ_DungeonAllyUserResponse>>>(0);
  // Recorded even for a hidden view, as it stands before the activity check; StartCityTrade reads
  // it to decide about the tip.
  isTheFirstTime = param->GetParam<int8_t>(1) == kFirstMatch;
  if (!Object().ActiveInHierarchy()) return nullptr;
  if (members && !members.Empty() && members[0] && members[0]->Dungeon_id() == dungeonId) {
    SendDungeon(dungeonId);
    // After a first match the caravans are asked for once the match dialog closes.
    if (!isTheFirstTime)
      net::RequestFactory::SendVTQ_TradeCaravanRequest(kMapCaravans, dungeonId, 0);
  }
  if (auto idle = core::VTServices::Find<IIdleHuntingCtrl>()) idle->OnEnterDungeon(dungeonId);
  return nullptr;
}

Ptr<app::OutEventParam> DungeonCityView::LeaveAlly(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  auto members = param->GetParam<List<Ptr<messages::VTQ_DungeonAllyUserResponse>>>(0);
  if (!Object().ActiveInHierarchy()) return nullptr;
  if (members && !members.Empty() && members[0] && members[0]->Dungeon_id() == dungeonId) {
    AllyUserLeaveHorseProess(members);
    SendDungeon(dungeonId);
  }
  if (auto idle = core::VTServices::Find<IIdleHuntingCtrl>()) idle->OnEnterDungeon(dungeonId);
  return nullptr;
}

// Nothing is destroyed here: a leaving member's horse gets WaitDelete, has its mark hidden and
// runs to the end of its leg, where OnEndMoveHorse removes it.
void DungeonCityView::AllyUserLeaveHorseProess(
    const List<Ptr<messages::VTQ_DungeonAllyUserResponse>>& list) {
  if (!list) return;
  auto stop = [](const HorseRun& run) {
    run->WaitDelete = true;
    if (run->Tanhao) run->Tanhao->SetActive(false);
  };
  for (const Ptr<messages::VTQ_DungeonAllyUserResponse>& member : list) {
    if (!member) continue;
    horses.Remove(member->User_id());
    if (HorseRun* run = createHorseDit.Find(member->User_id())) {
      // The handle is copied out because the pointer from Find leads into the map and must not be
      // used after Remove.
      HorseRun leaving = *run;
      createHorseDit.Remove(member->User_id());
      if (leaving) stop(leaving);
    }
  }
  // One member alone has nobody to trade with. When 8 leaves 5, only 5 remains in horses, so its
  // runs are stopped and the map is emptied. createHorseDit, down to one entry, is emptied below
  // too, which lets a later list start 5's caravan afresh.
  if (horses.Count() <= 1) {
    for (const auto& [member, runs] : horses) {
      if (!runs) continue;
      for (const HorseRun& run : runs) stop(run);
    }
    horses.Clear();
  }
  if (createHorseDit.Count() < 2) createHorseDit.Clear();
}

// Drops the records but not the horse on the map: with its owner gone from createHorseDit,
// OnEndMoveHorse destroys it when its leg ends.
void DungeonCityView::DestroyHorse(int32_t uid) {
  DungeonCityCtrl::Instance()->RemoveTradePathData(uid);
  createHorseDit.Remove(uid);
}

void DungeonCityView::ClearTrades() {
  // A view destroyed as the client stops must not make the controller again.
  if (DungeonCityCtrl::HasInstance()) DungeonCityCtrl::Instance()->ClearTradePath();
  for (const auto& [member, runs] : horses) {
    if (!runs) continue;
    for (const HorseRun& run : runs) run->DestroySelf(0, nullptr);
  }
  createHorseDit.Clear();
  horses.Clear();
  bubbles.clear();
}

// A ticker from an earlier call is disposed of first, so that calling this again does not leave
// two running. Late update comes after the frame's ordinary updates, so the marks are placed by
// where the horses stand by then.
void DungeonCityView::StartHorseMarks() {
  if (horseMarks) horseMarks->Dispose();
  horseMarks = core::VTTickHelper::LateUpdate(Bind(this,
                                                   [this](float) {
                                                     if (!inCache) PlaceHorseMarks();
                                                   }),
                                              this);
}

// The marks and tips stay beside the map's other parts, above their horses; a caravan's mark and
// the buildings' output cells keep clear of the buildings and their name plates.
void DungeonCityView::PlaceHorseMarks() {
  std::vector<ui::PlaceBox> obstacles;
  engine::Transform* space = nullptr;
  // Obstacles are measured when first needed and shared while the same space is asked for, since
  // each measuring walks the buildings, the entries and the screen's parts.
  auto obstaclesIn = [&](engine::Transform& in) -> const std::vector<ui::PlaceBox>& {
    if (space != &in) {
      space = &in;
      obstacles = MapObstacles(in);
    }
    return obstacles;
  };
  for (const auto& [member, runs] : horses) {
    if (!runs) continue;
    for (const HorseRun& run : runs) {
      if (!run->Prefab) continue;
      const glm::dvec3 at = run->Prefab->GetTransform().Position();
      if (run->Tanhao) {
        engine::Transform& mark = run->Tanhao->GetTransform();
        const glm::dvec3 home(at.x, at.y + hourseIconOffset, 0);
        if (run->Tanhao->ActiveInHierarchy() && mark.Parent()) {
          PlaceClear(mark, home, *mark.Parent(), obstaclesIn(*mark.Parent()));
        } else {
          mark.SetPosition(home);
        }
      }
      if (run->FirstTimeTip)
        run->FirstTimeTip->GetTransform().SetPosition({at.x, at.y + hourseIconOffset, kTipDepth});
    }
  }
  for (const auto& [id, buildings] : buildingDict) {
    if (!buildings) continue;
    for (const Ref<DungeonCityBuildingItem>& building : buildings) {
      Ref<core::IVTRefData> table = building ? building->RefData() : nullptr;
      engine::Transform* cell =
          table && table->Exist(DungeonCityBuildingItem::ItemCell)
              ? table->GetEngineElementTransform(DungeonCityBuildingItem::ItemCell)
              : nullptr;
      engine::Transform* land = building->GetTransform().Parent();
      if (!cell || !cell->Parent() || !land) continue;
      // The first position seen is kept as the cell's home. PlaceClear moves the cell, so starting
      // from its current position each frame would let it drift away from its building.
      auto [home, added] = cellHomes_.try_emplace(cell, cell->LocalPosition());
      if (!cell->Object().ActiveInHierarchy()) continue;
      // A cell stands by its own building, as near as its template puts it, clear of that
      // building's picture and plates and of the others'.
      PlaceClear(*cell, cell->Parent()->TransformPoint(home->second), *land, obstaclesIn(*land));
    }
  }
}

// Boxes are given in the units of space, the same ones PlaceClear measures its part in. Hidden
// parts and parts without size are left out.
std::vector<ui::PlaceBox> DungeonCityView::MapObstacles(engine::Transform& space) const {
  std::vector<ui::PlaceBox> boxes;
  auto add = [&](engine::Transform* part, bool whole) {
    if (!part || !part->Object().ActiveInHierarchy()) return;
    const ui::Bounds bounds =
        ui::PralMath::CalculateRelativeWidgetBounds(&space, part, false, whole);
    if (bounds.size() == glm::vec3(0)) return;
    boxes.push_back({glm::vec2(bounds.min()), glm::vec2(bounds.max())});
  };
  using Item = DungeonCityBuildingItem;
  for (const auto& [id, buildings] : buildingDict) {
    if (!buildings) continue;
    for (const Ref<Item>& building : buildings) {
      Ref<core::IVTRefData> table = building ? building->RefData() : nullptr;
      if (!table || !building->Object().ActiveInHierarchy()) continue;
      for (int part : {Item::BuildingImage, Item::GuardedImage, Item::EmptyImage, Item::NameLabel,
                       Item::OwnerName, Item::LeaderName}) {
        if (table->Exist(part)) add(table->GetEngineElementTransform(part), false);
      }
    }
  }
  for (const Ref<DungeonCityFunctionItem>& item : funcs) {
    if (item) add(&item->GetTransform(), true);
  }
  // The level entries' plates ("To Xiangyang: open") and the level they ask for, which a
  // caravan's mark would otherwise stand over as it passes the gate.
  for (const Ref<DungeonCityLevelItem>& level : levels) {
    Ref<core::IVTRefData> table = level ? level->RefData() : nullptr;
    if (!table || !level->Object().ActiveInHierarchy()) continue;
    for (int part : {DungeonCityLevelItem::StateLabel, DungeonCityLevelItem::RequiredLevelLabel}) {
      if (table->Exist(part)) add(table->GetEngineElementTransform(part), true);
    }
  }
  // What the screen draws over the map (the chat, the bars, the buttons): every part of the
  // screen but the one that holds the map.
  engine::Transform& screen = Object().GetTransform();
  for (int i = 0; i < screen.ChildCount(); ++i) {
    engine::Transform& part = screen.GetChild(i);
    bool holdsMap = false;
    // Walks up from space to learn whether this part contains the map; counted as an obstacle, it
    // would cover the very area the marks stand in.
    for (const engine::Transform* t = &space; t && !holdsMap; t = t->Parent()) {
      holdsMap = t == &part;
    }
    if (!holdsMap) add(&part, true);
  }
  return boxes;
}

// Starts from home each time, so the last frame's shift is not added to. A part of 80 by 40 has a
// span of 80 and looks for room in steps of 10, up to 160 away, within a box 320 larger on each
// side. Its local depth is kept.
void DungeonCityView::PlaceClear(engine::Transform& part, const glm::dvec3& home,
                                 engine::Transform& space,
                                 const std::vector<ui::PlaceBox>& obstacles) {
  engine::Transform* parent = part.Parent();
  if (!parent) return;
  const glm::dvec3 keep = part.LocalPosition();
  const glm::dvec3 homeLocal = parent->InverseTransformPoint(home);
  part.SetLocalPosition({homeLocal.x, homeLocal.y, keep.z});
  const ui::Bounds drawn = ui::PralMath::CalculateRelativeWidgetBounds(&space, &part, false, true);
  const glm::vec2 size(drawn.size());
  if (size.x <= 0 || size.y <= 0) return;
  // Steps of an eighth of the part's size, as far as twice its size: wherever the map stands in
  // the view, in whatever units it is drawn.
  const float span = std::max(size.x, size.y);
  const ui::PlaceBox box{glm::vec2(drawn.min()), glm::vec2(drawn.max())};
  const ui::PlaceBox anywhere{box.min - glm::vec2(4 * span), box.max + glm::vec2(4 * span)};
  const std::optional<glm::vec2> shift =
      ui::ClearingShift({box}, 1, anywhere, obstacles, 2 * span, span / 8);
  // When no clear place is within reach the part stays at home, overlapping or not.
  if (!shift || *shift == glm::vec2(0)) return;
  // The shift is in the units of space while the position is set in the parent's, so the point
  // goes through world coordinates in between.
  const glm::dvec3 to = parent->InverseTransformPoint(
      space.TransformPoint(glm::dvec3(space.InverseTransformPoint(part.Position())) +
                           glm::dvec3(shift->x, shift->y, 0)));
  part.SetLocalPosition({to.x, to.y, keep.z});
}

}  // namespace vt::dungeon_city
