/*
 * Draws the techniques tab: renown level and experience, one cell per technique, and the panels
 * they open. Data enter by three ways: renown answers through _OnInit, the first technique list
 * through the callback of the event Load dispatches, and later merges through UpdateTechniqueData.
 * Cells share the store's records and keep counts derived from them, so the counts must be
 * refreshed before lock states and red dots are worked out. Panels load asynchronously under a
 * mount and are filled when the load ends; the operation panel is kept and reused, while the two
 * bonus panels are destroyed on closing.
 */
#include "features/army/character/technique_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/character/upgrade_driver.h"
#include "net/request_factory.h"
#include "protocol/item/renown.h"
#include "protocol/item/resource.h"
#include "protocol/item/weapon.h"
#include "resources/screens/scene_mgr.h"
#include "state/package_start_toggle.h"
#include "state/technique_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/view_utils.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Techniques = List<TechniqueRecord>;

using ui::components::Text;
using ui::components::Visible;

// A text that is absent or doesn't fit its arguments ends as an empty label: a standard exception
// from the lookup or from the formatting stops here and doesn't unwind through the event or load
// callback that is filling the view.
template <class... Args>
std::string Formatted(int textId, const Args&... args) {
  try {
    return vt::Format(app::ConstDict::Instance()->Get(textId), args...);
  } catch (const std::exception&) {
    return std::string();
  }
}

void Goto(int commandText) {
  resources::SceneMgr::Instance()->Goto(app::ConstDict::Instance()->Get(commandText));
}

// Both panels leave with their closing animation and are destroyed at its end.
void CloseWith(ui::VTRefComponentView& panel, int animation) {
  Ref<core::IVTRefData> table = panel.RefData();
  Ref<engine::SceneObject> object(&panel.Object());
  // The callback captures the scene object rather than the panel and tests it when it runs,
  // because it may run only at the end of the animation.
  auto destroy = Unbound<void()>([object] {
    if (object) object->Scene().Destroy(object);
  });
  // With no table or no such animation nothing would ever call the callback, so the object is
  // destroyed at once.
  if (!table || !table->Exist(animation)) return destroy();
  VTRefDataExtension::StartAnimation(*table, animation, true, true, destroy);
}

}  // namespace

// A technique. ----------------------------------------------------------------------------------

int TechniqueCell::CompleteChildren(const messages::Artifice& technique) {
  // A child is complete when none of its parts has state 0, so a child with no part list or an
  // empty one counts too. Null children are skipped, and null parts hold nothing back. Children
  // with part states {1, 1}, {1, 0} and {} give 2.
  int complete = 0;
  if (!technique.ArtificeChildList()) return 0;
  for (const TechniqueChild& child : technique.ArtificeChildList()) {
    if (!child) continue;
    bool waiting = false;
    if (child->ArtificePartList()) {
      for (const TechniquePart& part : child->ArtificePartList()) {
        waiting = waiting || (part && part->PartState() == 0);
      }
    }
    complete += !waiting;
  }
  return complete;
}

// Counts from the records and not from the cells' ActiveCount, so the result doesn't depend on
// which cells are already filled. The first record with the required id decides: with RequiredNum
// 3, two complete children keep the technique locked and three open it.
bool TechniqueCell::Unlocked(const messages::Artifice& technique, const Techniques& all) {
  if (!all) return true;
  for (const TechniqueRecord& other : all) {
    if (other && other->Id() == technique.RequiredId()) {
      return CompleteChildren(*other) >= technique.RequiredNum();
    }
  }
  return true;
}

// Active must come first: it sets isActive and, for an unlocked technique, the counts, and
// CheckRedDot reads all of them.
void TechniqueCell::Init(const TechniqueRecord& record, bool unlocked) {
  Response = record;
  Active(unlocked);
  CheckRedDot();
}

void TechniqueCell::Active(bool unlocked) {
  // Stored before the early return, so taps and red dots obey the lock even when there is no table
  // to draw on.
  isActive = unlocked;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response) return;
  Text(*table, NameLabel, Response->Name().Str());
  Text(*table, RequiredLabel, unlocked ? std::string() : Response->RequiredStr().Str());
  Visible(*table, ProgressBar, unlocked);
  if (unlocked) UpdateData(false);
}

// The counts are stored before the table is looked up, since CheckRedDot and the unlocking of
// dependent techniques read them whether or not anything is drawn. Three complete children of four
// give a bar at 0.75. isUpdate decides whether the bar glides there or is simply set.
void TechniqueCell::UpdateData(bool isUpdate) {
  if (!Response) return;
  const auto children = Response->ArtificeChildList();
  TotalCount = children ? children.Count() : 0;
  ActiveCount = CompleteChildren(*Response);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(ProgressBar)) {
    // BarShare gives 0 for a total of 0, so a technique without children shows an empty bar and
    // nothing is divided by zero.
    VTRefDataExtension::SetSliderValue(*table, ProgressBar, BarShare(ActiveCount, TotalCount),
                                       isUpdate, kBarSeconds);
  }
  Text(*table, ProgressLabel, Formatted(kProgressText, ActiveCount, TotalCount));
}

// Relies on the counts of the last UpdateData, so call it after them. One waiting part whose item
// is in the bag is enough for the mark. While the bag isn't held the method leaves before it
// reaches the button, so the mark stays as it was and isn't cleared.
void TechniqueCell::CheckRedDot() {
  if (!isActive || !Response || !Response->ArtificeChildList()) return;
  const TechniqueBag bag = TechniqueBag::Now();
  if (!bag.Held()) return;
  bool ready = false;
  for (const TechniqueChild& child : Response->ArtificeChildList()) {
    if (!child || !child->ArtificePartList()) continue;
    for (const TechniquePart& part : child->ArtificePartList()) {
      ready = ready || (part && part->PartState() == 0 && bag.Has(*part));
    }
  }
  // A technique with every child complete keeps the mark it had.
  if (ActiveCount >= TotalCount) return;
  if (Ref<ui::VTUIEventTrigger> button = GetComponent<ui::VTUIEventTrigger>()) {
    button->OnTagNew(ready ? 1 : 0);
  }
}

void TechniqueCell::OnFunction() {
  if (OnClickItem && Response && isActive) OnClickItem(Ref<TechniqueCell>(this));
}

void TechniqueCell::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void TechniqueCell::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TechniqueCell>();
}

// The bonus panels. -----------------------------------------------------------------------------

void TechniqueAdditionPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, true, false);
  }
}

void TechniqueAdditionPanel::Init(int32_t level, int32_t current, int32_t next) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Text(*table, LevelLabel, Formatted(kLevelText, level));
  // Equal bonuses are taken to mean that there is no further level. At level 5, bonuses 10 and 12
  // show 6 as the next level, while 10 and 10 show 5 again.
  Text(*table, NextLevelLabel, Formatted(kLevelText, current == next ? level : level + 1));
  Text(*table, BonusLabel, Formatted(kBonusText, current));
  Text(*table, NextBonusLabel, Formatted(kBonusText, next));
}

void TechniqueAdditionPanel::OnClose() {
  CloseWith(*this, HideAnimation);
}

void TechniqueAdditionPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void TechniqueAdditionPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TechniqueAdditionPanel>(
      [](engine::ComponentDescriber<TechniqueAdditionPanel>& d) {
        d.Method("OnClose", &TechniqueAdditionPanel::OnClose);
      });
}

void TechniqueAllAdditionPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, false, false);
  }
}

void TechniqueAllAdditionPanel::Init(const Ptr<messages::AttributesAll>& all) {
  Ref<core::IVTRefData> table = RefData();
  // Without a record the labels keep what they had.
  if (!all || !table) return;
  Text(*table, CountLabel,
       app::ConstDict::Instance()->Get(kCountTitle) +
           Formatted(TechniqueCell::kProgressText, all->Num(), all->SumNum()));
  Text(*table, LevelLabel, Formatted(TechniqueAdditionPanel::kLevelText, all->Level()));
  Text(*table, RenownLabel, all->RenownStr().Str());
  Text(*table, ChildLabel, all->ChildStr().Str());
  Text(*table, PartLabel, all->PartStr().Str());
  // Laid out last, once the texts that may change the size of its rows are in place.
  if (table->Exist(TextTable)) VTRefDataExtension::Reposition(*table, TextTable, false);
}

void TechniqueAllAdditionPanel::Close() {
  CloseWith(*this, HideAnimation);
}

void TechniqueAllAdditionPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Close();
}

void TechniqueAllAdditionPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TechniqueAllAdditionPanel>(
      [](engine::ComponentDescriber<TechniqueAllAdditionPanel>& d) {
        d.Method("Close", &TechniqueAllAdditionPanel::Close);
      });
}

// The tab. --------------------------------------------------------------------------------------

void TechniqueTabView::_OnEable() {
  CharacterTab::_OnEable();
  // Merges reach the tab only between enabling and disabling. _OnDisable unregisters with the same
  // event and the same bound method, so change both together.
  app::GameEventManager::Instance()->Register(state::TechniqueManager::kMergedEvent,
                                              Bind(this, &TechniqueTabView::UpdateTechniqueData));
}

void TechniqueTabView::_OnDisable() {
  CharacterTab::_OnDisable();
  // Instance() is asked for only while a manager exists, so the tab can also be disabled after the
  // manager has gone.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(
        state::TechniqueManager::kMergedEvent, Bind(this, &TechniqueTabView::UpdateTechniqueData));
  }
  Ref<CharacterView> host = Host();
  // Takes back, entry by entry, the costs that Load added to the host's display.
  if (costList && host) {
    for (const auto& cost : costList) host->RemoveCost(cost);
  }
  // The operation panel stands over the whole screen: another tab must not show it.
  if (techniqueOperationPanel) techniqueOperationPanel->Object().SetActive(false);
}

// Two independent sources are started here: the request is answered later through _OnInit, and the
// dispatch below hands the techniques to BuildCells. Neither may count on the other having
// arrived.
void TechniqueTabView::Load() {
  net::RequestFactory::SendVTQ_ArtificeRequest(RenownRequest, 0, 0, 0, List<int32_t>());
  Ref<CharacterView> host = Host();
  // 0 stands both for a missing host and for a tab without a sub-component id; in either case no
  // costs are shown.
  const int sub = host ? host->GetSubComponentId(Object()) : 0;
  if (host && sub != 0) {
    costList = ui::ViewUtils::GetCostConfig(sub);
    if (costList) {
      for (const auto& cost : costList) host->AddCost(cost);
    }
  }
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GET_TECHNIQUE_ALL_DATA, nullptr,
      Bind(this, [this](const Ptr<app::OutEventParam>& out) {
        if (out) BuildCells(out->GetParam<Techniques>(0));
      }));
}

void TechniqueTabView::BuildCells(const Techniques& techniques) {
  if (!techniques) return;
  VTRefDataExtension::UpdateListRef<TechniqueCell, TechniqueRecord>(
      *this, TechniqueList, TechniqueTemplate, items, techniques,
      [this, techniques](TechniqueCell& cell, const TechniqueRecord& d) {
        cell.OnClickItem = Bind(this, &TechniqueTabView::SelectItem);
        // A null record is passed on as locked without being dereferenced. Each lock is tested
        // against the whole list, so a prerequisite may stand after the technique that needs it.
        cell.Init(d, d && TechniqueCell::Unlocked(*d, techniques));
      },
      nullptr, nullptr, true);
}

void TechniqueTabView::SelectItem(Ref<TechniqueCell> cell) {
  if (!cell) return;
  // Stored before anything can return, because the load callback below reads it: if A is tapped
  // and then B while the panel loads, the second tap leaves at the loading test, yet the panel
  // opens on B.
  currentItem = cell;
  if (techniqueOperationPanel) {
    techniqueOperationPanel->Init(cell->Response);
    techniqueOperationPanel->Object().SetActive(true);
    return;
  }
  engine::Transform* mount = PanelMount(PanelParent);
  // The flag keeps a second tap from loading a second operation panel while the first is on its
  // way.
  if (panelLoading_ || !mount) return;
  panelLoading_ = true;
  app::LoadUnder<TechniqueOperationPanel>(TechniqueOperationPanel::kComponentId, *mount,
                                          Bind(this, [this](Ref<TechniqueOperationPanel> panel) {
                                            // Cleared before the null test, so that after a failed
                                            // load the next tap can try again.
                                            panelLoading_ = false;
                                            if (!panel) return;
                                            techniqueOperationPanel = panel;
                                            // The technique chosen last, which may not be the one
                                            // whose tap began the load.
                                            if (currentItem) panel->Init(currentItem->Response);
                                          }));
}

void TechniqueTabView::_OnInit() {
  CharacterTab::_OnInit();
  const Ptr<messages::VTQ_ArtificeResponse>& answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case Renown: return FillRenown(answer->RenownInfo(), false);
    case RenownUpdate: return FillRenown(answer->RenownInfo(), true);
    case Summary: return OpenTechniqueAllAdditionPanel(answer->AttributesAll());
    default: break;
  }
}

// A first fill takes level and bonuses as they come; an update takes the bonuses only along with a
// higher level. Experience, its bar and the level-up mark follow the given record in both cases.
void TechniqueTabView::FillRenown(const Ptr<messages::RenownInfo>& renown, bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!renown || !table) return;
  bool levelUp = false;
  if (!isUpdate) {
    currentLv = renown->Level();
    currentAddition = renown->Addition();
    nextAddition = renown->NextAddition();
  } else {
    // Renown never falls: a lower level in an update keeps the shown one and its bonus.
    if (renown->Level() > currentLv) {
      currentAddition = renown->Addition();
      nextAddition = renown->NextAddition();
      levelUp = true;
    }
    // Raised only after the comparison above, which needs the old level to recognise a level-up.
    currentLv = std::max(currentLv, renown->Level());
  }
  Text(*table, LevelLabel, Formatted(kLevelText, currentLv));
  Text(*table, SecondLevelLabel, Formatted(kSecondLevelText, currentLv));
  // On a level-up the bar drops to empty without a glide and then fills, so it doesn't run
  // backwards. From 0.9 to a new level with 20 of 100, it jumps to 0 and glides to 0.2.
  if (levelUp) SetBar(0.0f, false);
  // The clamp matters when experience exceeds the need: 150 of 100 would be 1.5 and is drawn as 1.
  SetBar(std::clamp(BarShare(renown->Exp(), renown->MaxExp()), 0.0f, 1.0f), isUpdate || levelUp);
  Text(*table, ExpLabel, Formatted(kExpText, renown->Exp(), renown->MaxExp()));
  // Also decides what RenownKey does in OnFunction. With a MaxExp of 0, BarShare gives 0 but an
  // Exp of 0 passes this test, so the last line of the method still fills the bar.
  canUpLv = renown->Exp() >= renown->MaxExp();
  if (table->Exist(LevelUpButton)) {
    if (auto button = table->GetEngineElement<ui::VTUIEventTrigger>(LevelUpButton)) {
      button->OnTagNew(canUpLv ? 1 : 0, {0, 0}, {0, 0}, {0, 0}, kLevelUpTag);
    }
  }
  if (canUpLv) SetBar(1.0f, true);
}

void TechniqueTabView::SetBar(float value, bool tween) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ExpBar)) return;
  VTRefDataExtension::SetSliderValue(*table, ExpBar, value, tween, kBarSeconds);
}

// The event's parameters are read by position, so their order and types must match what the
// dispatcher packs. The steps build on each other: merged cells refresh their counts, dependents
// are then locked or opened by those counts, and the red dots come after both.
Ptr<app::OutEventParam> TechniqueTabView::UpdateTechniqueData(
    const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const auto changed = param->GetParam<state::TechniqueManager::PartsByChild>(0);
  const auto completed = param->GetParam<state::TechniqueManager::Children>(1);
  const auto techniques = param->GetParam<Techniques>(2);
  const auto renown = param->GetParam<Ptr<messages::RenownInfo>>(3);
  const auto respType = param->GetParam<int8_t>(4);
  if (techniqueOperationPanel) techniqueOperationPanel->UpdateData(changed, completed, respType);
  if (techniques) {
    for (const TechniqueRecord& a : techniques) {
      if (!a) continue;
      // Cells are matched by the record they hold, not by its id. A merged technique without a
      // cell is passed over together with its dependents.
      auto shown = std::find_if(items.begin(), items.end(), [&a](const Ref<TechniqueCell>& c) {
        return c && c->Response == a;
      });
      if (shown == items.end()) continue;
      (*shown)->UpdateData(true);
      // The first technique that waits on this one may open now, or close again.
      for (const Ref<TechniqueCell>& dependant : items) {
        if (!dependant || !dependant->Response || dependant->Response->RequiredId() != a->Id()) {
          continue;
        }
        // Uses the count that UpdateData has just refreshed: with RequiredNum 3, a merge that
        // takes the prerequisite from 2 to 3 complete children opens the dependent technique.
        dependant->Active((*shown)->ActiveCount >= dependant->Response->RequiredNum());
        break;
      }
    }
  }
  // Runs over all cells, not just the merged ones, since a mark also depends on the bag and on
  // locks that may have changed above.
  for (const Ref<TechniqueCell>& cell : items) {
    if (cell) cell->CheckRedDot();
  }
  // A merge without renown is fine here, as FillRenown returns on null.
  FillRenown(renown, true);
  return nullptr;
}

// A visible operation panel is refilled from the selected record, and the red dots are then left
// alone. Once _OnDisable has hidden the panel, ActiveSelf is false and the marks are checked
// instead.
void TechniqueTabView::ViewEnable() {
  if (currentItem && techniqueOperationPanel && techniqueOperationPanel->Object().ActiveSelf()) {
    return techniqueOperationPanel->Init(currentItem->Response);
  }
  for (const Ref<TechniqueCell>& cell : items) {
    if (cell) cell->CheckRedDot();
  }
}

void TechniqueTabView::OnFunction(int keyEvent) {
  // Until the tab holds an answer, every key is ignored.
  if (!VTThriftData()) return;
  switch (keyEvent) {
    case RenownKey:
      // The same key has two uses: with enough experience it asks for the level-up, otherwise it
      // shows the bonuses. The level isn't raised here; it changes only when FillRenown gets the
      // new renown.
      if (!canUpLv) return OpenTechniqueAdditionPanel();
      return net::RequestFactory::SendVTQ_ArtificeRequest(LevelUpRequest, 0, 0, 0, List<int32_t>());
    case BagKey: state::PackageStartToggle::PassStartToggle(); return Goto(kBagCommand);
    case SummaryKey:
      return net::RequestFactory::SendVTQ_ArtificeRequest(SummaryRequest, 0, 0, 0, List<int32_t>());
    case ShopKey: return Goto(kShopCommand);
    case AdditionKey: return OpenTechniqueAdditionPanel();
    default: break;
  }
}

void TechniqueTabView::OpenTechniqueAdditionPanel() {
  engine::Transform* mount = PanelMount(PanelParent);
  if (!mount) return;
  app::LoadUnder<TechniqueAdditionPanel>(TechniqueAdditionPanel::kComponentId, *mount,
                                         Bind(this, [this](Ref<TechniqueAdditionPanel> panel) {
                                           if (!panel) return;
                                           FollowTab(panel->Object(), true);
                                           // The members are read when the load ends, not when the
                                           // key is pressed, so renown that arrives in between is
                                           // already shown.
                                           panel->Init(currentLv, currentAddition, nextAddition);
                                         }));
}

void TechniqueTabView::OpenTechniqueAllAdditionPanel(const Ptr<messages::AttributesAll>& all) {
  engine::Transform* mount = PanelMount(PanelParent);
  if (!mount) return;
  app::LoadUnder<TechniqueAllAdditionPanel>(
      TechniqueAllAdditionPanel::kComponentId, *mount,
      Bind(this, [this, all](Ref<TechniqueAllAdditionPanel> panel) {
        if (!panel) return;
        FollowTab(panel->Object(), true);
        panel->Init(all);
      }));
}

void TechniqueTabView::Describe(engine::ComponentRegistry& registry) {
  // Registers the cell and the panels together with the tab, so one call covers the components
  // this tab creates.
  registry.Register<TechniqueTabView>([](engine::ComponentDescriber<TechniqueTabView>& d) {
    DescribeTab<TechniqueTabView>(d);
    d.Method("ViewEnable", &TechniqueTabView::ViewEnable);
  });
  TechniqueCell::Describe(registry);
  TechniqueAdditionPanel::Describe(registry);
  TechniqueAllAdditionPanel::Describe(registry);
  TechniqueOperationPanel::Describe(registry);
}

}  // namespace vt::army
