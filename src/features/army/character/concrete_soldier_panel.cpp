/*
 * Drives the training panel of one soldier kind: a ladder of levels, the nodes of the chosen
 * level, the cost of the next node, three models and the strongest generals of the kind. Init with
 * a kind fills the ladder, whose current level selects itself through ItemClick and requests its
 * nodes; the node list then goes to the other Init, and single changes to UpdateData. soldierId,
 * button and currentLv carry the kind and level between these steps. Models and icons arrive later
 * through callbacks, guarded by loading flags and serial numbers. PoolPush gives the models back
 * and hides the panel for reuse.
 */
#include "features/army/character/concrete_soldier_panel.h"

#include <algorithm>
#include <vector>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/army/cost_row.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "state/new_tag_mgr.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/generals/vt_general_role_creator.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/toolkit/render/model_over_panel.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// Levels reached read in a warm brown, levels still closed in a light grey that the greyed ink
// plate still shows clearly (about 6:1).
constexpr glm::vec4 kReachedColour{178 / 255.0f, 140 / 255.0f, 140 / 255.0f, 1.0f};
constexpr glm::vec4 kClosedColour{170 / 255.0f, 170 / 255.0f, 170 / 255.0f, 1.0f};
constexpr int kNormalBuffers = 0;
// The general icon cell's parts: its fight figure shows, its list frame does not.
constexpr int kIconListFrame = 10;
constexpr float kCostScale = 1.0f;
// Three cards side by side in the panel's right column.
constexpr float kIconScale = 0.85f;
// A card's name as wide as its column (122 pixels) at the card's scale, so that a long name
// with its advance takes its two lines whole ("Sun" over "Shangxiang+3") rather than ending cut.
constexpr int kIconNameWidth = 143;
constexpr int kIconNameLines = 2;

using ui::components::Text;
using ui::components::Visible;

// Looks up a text or format string of the interface by its id.
std::string Const(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

// A node. ---------------------------------------------------------------------------------------

void SoldierItem::Init(const SoldierNode& record) {
  response = record;
  UpdateData();
}

void SoldierItem::UpdateData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  // Only state 1 counts as trained. Every other node is drawn locked and dimmed here, and
  // PointAtNext afterwards lifts the lock from the one that is next.
  const bool active = response->State() == 1;
  Visible(*table, ActiveMark, active);
  Visible(*table, LockMark, !active);
  ItemAlpha(active ? kActiveAlpha : kLockedAlpha);
  Text(*table, DescLabel, response->Desc().Str());
}

// The flag reads as "locked": true shows the lock and dims the node, false hides the lock and
// brightens it. The active mark is not touched, so an unlocked node still does not look trained.
void SoldierItem::UndoLock(bool undo) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Visible(*table, LockMark, undo);
  ItemAlpha(undo ? kLockedAlpha : kActiveAlpha);
}

void SoldierItem::SetTitle(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) Text(*table, KindLabel, text);
}

// A node without a widget keeps its look.
void SoldierItem::ItemAlpha(float alpha) {
  if (Ref<ui::UIWidget> widget = GetComponent<ui::UIWidget>()) widget->SetAlpha(alpha);
}

void SoldierItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierItem>();
}

// A level of the ladder. ------------------------------------------------------------------------

void SoldierLevelItem::Init(int level) {
  // Stored before the table is tested, because UpdateState and the click handling compare this
  // number.
  Level = level;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::string text;
  try {
    // The pattern comes from configuration, so a malformed one can throw; the row then shows the
    // bare number, such as 7.
    text = vt::Format(Const(kLevelText), level);
  } catch (const std::exception&) {
    text = std::to_string(level);
  }
  Text(*table, LevelLabel, text);
}

// Needs Init to have set Level first. With current level 3 of 10, row 2 gets the reached mark, row
// 3 is open without it, and row 4 is disabled and grey. The current row gets the mark only at the
// top, as row 10 does at 10 of 10.
void SoldierLevelItem::UpdateState(int currentLevel, int maxLevel) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool above = Level > currentLevel;
  Visible(*table, ReachedMark,
          Level < currentLevel || (Level == currentLevel && currentLevel == maxLevel));
  if (table->Exist(LevelButton)) {
    VTRefDataExtension::SetButtonState(
        *table, LevelButton, above ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  }
  if (table->Exist(LevelLabel)) {
    VTRefDataExtension::SetColor(*table, LevelLabel, above ? kClosedColour : kReachedColour);
  }
  // The current row reports itself as if it had been pressed, which is how the panel selects a
  // level on opening. Callback must therefore be set before this call.
  if (Level == currentLevel && Callback) Callback(Ref<SoldierLevelItem>(this));
}

void SoldierLevelItem::OnFunction() {
  if (Callback) Callback(Ref<SoldierLevelItem>(this));
}

void SoldierLevelItem::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void SoldierLevelItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierLevelItem>();
}

// The panel. ------------------------------------------------------------------------------------

void ConcreteSoldierPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, true, false);
  }
  // A panel hidden while a quick training was waiting would otherwise come back with its buttons
  // still disabled.
  QuikingState(false);
}

// Repeated each frame because renderers can join the general after it has loaded, for instance
// with a buff. Inactive children are included, and only a differing order is written. The two
// soldiers get their order once, on arrival.
void ConcreteSoldierPanel::LateUpdate() {
  if (!general) return;
  for (const Ref<engine::Renderer>& renderer :
       general->GetComponentsInChildren<engine::Renderer>(true)) {
    if (renderer && renderer->SortingOrder() != kModelSortingOrder) {
      renderer->SetSortingOrder(kModelSortingOrder);
    }
  }
}

Ref<SoldierItem> ConcreteSoldierPanel::Node(int index) {
  Ref<core::IVTRefData> table = RefData();
  // Nodes have consecutive element ids, so index 0 is FirstNode and index 2 is FirstNode + 2.
  // Callers must expect null, since a template may hold fewer nodes.
  const int id = FirstNode + index;
  if (!table || id > LastNode || !table->Exist(id)) return nullptr;
  return table->GetEngineElement<SoldierItem>(id);
}

int ConcreteSoldierPanel::LevelViewed() const {
  // 0 means that no row has been selected yet.
  return currentLv ? currentLv->Level : 0;
}

void ConcreteSoldierPanel::Init(const SoldierKind& record) {
  Ref<core::IVTRefData> table = RefData();
  // Nothing has changed at this point, so a null record leaves the kind shown before in place.
  if (!record || !table) return;
  button = record;
  Text(*table, TitleLabel, record->Name().Str() + Const(kTitleSuffix));
  // Known before the ladder chooses the current level, whose request names the kind.
  soldierId = record->Soldiers_id();

  List<int> levels = List<int>::Make();
  // Levels count from 1: a top level of 3 gives rows 1, 2 and 3, and a top level of 0 gives an
  // empty ladder.
  for (int level = 1; level <= record->Max_level(); ++level) levels.Add(level);
  const int current = record->Level();
  const int top = record->Max_level();
  VTRefDataExtension::UpdateListRef<SoldierLevelItem, int>(
      *this, Ladder, LadderItem, lvMapping, levels,
      [this, current, top](SoldierLevelItem& item, const int& level) {
        // The order of these three calls matters: UpdateState compares the Level that Init stores
        // and may fire the Callback at once.
        item.Callback = Bind(this, &ConcreteSoldierPanel::ItemClick);
        item.Init(level);
        item.UpdateState(current, top);
      });

  SortSoldier(soldierId);
  if (table->Exist(Ladder)) VTRefDataExtension::Reposition(*table, Ladder);
  LoadModels(*record);
  // The tag manager keeps this kind until Hide sets it back to 0.
  if (auto tags = state::NewTagMgr::Instance()) tags->SetExtraId(soldierId);
}

// The general serves every kind, so it is loaded once and only its buff changes when another kind
// is shown. The flag is set before the request, so a second call during loading does not fetch a
// second general.
void ConcreteSoldierPanel::LoadModels(const messages::VTQ_PlayerSoldiersTrainTypeResponse& record) {
  Ref<core::IVTRefData> table = RefData();
  auto loader = state::FindService<state::IRoleLoader>();
  if (!table || !loader) return;
  const int effect = record.Effect();
  if (!general && !loadingGeneral_ && table->Exist(GeneralAnchor)) {
    loadingGeneral_ = true;
    loader->Load(kGeneralRole, table->GetEngineElementSceneObject(GeneralAnchor),
                 Bind(this, [this](const Ref<engine::SceneObject>& role) {
                   loadingGeneral_ = false;
                   if (!role) return;
                   core::SceneObjectExtension::SetLayer(*role, Object().Layer(), true);
                   if (!role->GetComponent<ui::ModelOverPanel>()) {
                     role->AddComponent<ui::ModelOverPanel>();
                   }
                   // Stored only now that layer and panel component are set; from here on
                   // LateUpdate takes care of its renderers.
                   general = role;
                   // The buff of the kind shown by the time the general arrives.
                   const int wanted = button ? button->Effect() : 0;
                   if (wanted >= 1) {
                     if (auto roles = state::FindService<state::IRoleLoader>()) {
                       roles->HandleBuffer(role, List<int32_t>{wanted}, kNormalBuffers);
                     }
                     bufferId = wanted;
                   }
                 }));
  } else if (general && effect != bufferId && effect > 0) {
    // Skipped when this buff is already on the general, so showing the same kind again does not
    // apply it twice.
    loader->HandleBuffer(general, List<int32_t>{effect}, kNormalBuffers);
    bufferId = effect;
  }
  LoadSoldier(LeftSoldierAnchor, leftSoldier, loadingLeftSoldier_);
  LoadSoldier(RightSoldierAnchor, rightSoldier, loadingRightSoldier_);
}

void ConcreteSoldierPanel::LoadSoldier(int anchor, Ref<engine::SceneObject>& slot, bool& loading) {
  Ref<core::IVTRefData> table = RefData();
  auto loader = state::FindService<state::IRoleLoader>();
  // A filled slot is kept as it is. PoolPush empties both slots, which lets the next opening load
  // the soldiers of its own kind.
  if (slot || loading || !table || !loader || !table->Exist(anchor)) return;
  loading = true;
  // The callback runs after this method may have returned, so it picks the members by side instead
  // of holding on to the reference parameters.
  const bool left = anchor == LeftSoldierAnchor;
  loader->Load(soldierId + kSoldierRoleBase, table->GetEngineElementSceneObject(anchor),
               Bind(this, [this, left](const Ref<engine::SceneObject>& role) {
                 (left ? loadingLeftSoldier_ : loadingRightSoldier_) = false;
                 if (!role) return;
                 core::SceneObjectExtension::SetLayer(*role, Object().Layer(), true);
                 if (!role->GetComponent<ui::ModelOverPanel>()) {
                   role->AddComponent<ui::ModelOverPanel>();
                 }
                 for (const Ref<engine::Renderer>& renderer :
                      role->GetComponentsInChildren<engine::Renderer>(true)) {
                   if (renderer) renderer->SetSortingOrder(kModelSortingOrder);
                 }
                 (left ? leftSoldier : rightSoldier) = role;
               }));
}

void ConcreteSoldierPanel::ItemClick(Ref<SoldierLevelItem> levelItem) {
  // CurrentSoldierLv must be set before the ladder is filled, or the automatic selection of the
  // current row ends here. With current level 5, a click on row 6 does nothing. While a quick
  // training is running, no row can be chosen, so the viewed level stays the one that was sent.
  if (!levelItem || isQuiking || !CurrentSoldierLv || levelItem->Level > *CurrentSoldierLv) {
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  currentLv = levelItem;
  if (table->Exist(SelectionFrame)) {
    engine::Transform& frame = *table->GetEngineElementTransform(SelectionFrame);
    // The single frame moves from row to row; its local position is cleared afterwards so that it
    // sits on the new row's origin.
    frame.SetParent(&levelItem->GetTransform(), false);
    frame.SetLocalPosition({0, 0, 0});
    core::SceneObjectExtension::Show(frame.Object());
  }
  // Sent on every accepted selection, including the automatic one on opening, and needs soldierId
  // to be set by then.
  net::RequestFactory::Send_SoldierTrain_Request(NodesRequest, soldierId, levelItem->Level);
  // Lower levels can be looked at but not trained: with current level 5, choosing row 3 hides the
  // pointer and disables both training buttons.
  const bool onCurrent = levelItem->Level == *CurrentSoldierLv;
  Visible(*table, Pointer, onCurrent);
  SetTrainButtons(onCurrent);
}

void ConcreteSoldierPanel::SetTrainButtons(bool usable) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id : {QuickButton, TrainButton}) {
    if (!table->Exist(id)) continue;
    VTRefDataExtension::SetButtonState(
        *table, id, usable ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  }
}

void ConcreteSoldierPanel::Init(const List<SoldierNode>& nodes) {
  if (!nodes) return;
  const std::string kind = button ? button->Name().Str() : std::string();
  // Stops at the shorter of the list and the panel: records beyond kNodes are ignored, and nodes
  // without a record keep what they showed.
  for (int i = 0; i < nodes.Count() && i < kNodes; ++i) {
    Ref<SoldierItem> node = Node(i);
    if (!node) continue;
    node->SetTitle(kind);
    node->Init(nodes[i]);
  }
  // Comes after all nodes are drawn, since drawing a node puts its lock back.
  PointAtNext();
}

void ConcreteSoldierPanel::UpdateData(const SoldierNode& record) {
  if (!record) return;
  for (int i = 0; i < kNodes; ++i) {
    Ref<SoldierItem> node = Node(i);
    // Matched by training id rather than by position, so a record that belongs to none of the
    // nodes on view redraws nothing.
    if (node && node->response && node->response->Train_id() == record->Train_id()) {
      node->Init(record);
    }
  }
  PointAtNext();
  // Training may have changed the generals' fighting power, so the ranking is built again.
  SortSoldier(soldierId);
}

// The first node not yet trained is the next one: unlocked, pointed at, its cost shown. With
// every node trained the pointer and the cost stay as they were.
void ConcreteSoldierPanel::PointAtNext() {
  for (int i = 0; i < kNodes; ++i) {
    Ref<SoldierItem> node = Node(i);
    // Nodes without a record are passed over as well, so this is safe to run before the node list
    // has arrived.
    if (!node || !node->response || node->response->State() != 0) continue;
    node->UndoLock(false);
    PointDir(i);
    ShowCost(node->response->UpgradeConditionList());
    return;
  }
}

List<SoldierNode> ConcreteSoldierPanel::GetNotActive() {
  // Gives an empty list rather than null when nothing waits; the records keep the order of the
  // nodes.
  List<SoldierNode> waiting = List<SoldierNode>::Make();
  for (int i = 0; i < kNodes; ++i) {
    Ref<SoldierItem> node = Node(i);
    if (node && node->response && node->response->State() == 0) waiting.Add(node->response);
  }
  return waiting;
}

void ConcreteSoldierPanel::PointDir(int index) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Pointer)) return;
  // The turn grows evenly with the index: node 0 leaves the pointer at 0 degrees, node 2 turns it
  // by twice kNodeTurnDegrees.
  table->GetEngineElementTransform(Pointer)->SetLocalEulerAngles(
      {0.0f, 0.0f, kNodeTurnDegrees * static_cast<float>(index)});
}

void ConcreteSoldierPanel::ShowCost(const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
  // A missing cost list becomes an empty one, so the row is built with nothing in it. The lambda
  // holds its own handle to the list because the row may finish loading later.
  auto records = costs ? costs : List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  ShowCostRow(*this, &ConcreteSoldierPanel::control, &ConcreteSoldierPanel::loadingCost_,
              CostAnchor, records,
              [records](ConcreteSoldierPanel&, ui::ConsumablePrefabControl& loaded) {
                loaded.StyleItemScale(kCostScale);
                loaded.Build(records);
              });
}

void ConcreteSoldierPanel::SortSoldier(int kind) {
  std::vector<state::GeneralMgr::Record> leaders;
  if (auto generals = state::GeneralMgr::Instance()) {
    for (const state::GeneralMgr::Record& g : generals->GetGenerals()) {
      if (g && g->Soldiers_type() == kind) leaders.push_back(g);
    }
  }
  // Strongest first, and equal strength goes by the lower id, so the order does not vary between
  // refreshes. Powers 900 (id 7), 1200 (id 3) and 900 (id 5) come out as ids 3, 5, 7.
  std::sort(leaders.begin(), leaders.end(), [](const auto& a, const auto& b) {
    if (a->General_fighting_capacity_long() != b->General_fighting_capacity_long()) {
      return a->General_fighting_capacity_long() > b->General_fighting_capacity_long();
    }
    return a->General_id() < b->General_id();
  });
  // Cut after sorting, so the strongest remain; a shorter list is left alone, as resize would
  // otherwise pad it with null records.
  if (leaders.size() > static_cast<size_t>(kTopGenerals)) leaders.resize(kTopGenerals);
  List<state::GeneralMgr::Record> shown = List<state::GeneralMgr::Record>::Make();
  for (const auto& g : leaders) shown.Add(g);
  // Each run takes a new number. When two runs overlap, the callback of the older one finds a
  // different number and leaves the layout to the newer.
  const int serial = ++topSerial_;
  VTRefDataExtension::UpdateListPoolUnitRef<ui::VTGeneralIconItem, state::GeneralMgr::Record>(
      *this, TopGenerals, kGeneralIconCard, VTRefDataExtension::kUIComponentResType, topItem, shown,
      [](ui::VTGeneralIconItem& icon, const state::GeneralMgr::Record& g) {
        icon.Object().GetTransform().SetLocalScale({kIconScale, kIconScale, kIconScale});
        icon.AddInvisible({kIconListFrame});
        icon.SetVisible(ui::VTGeneralAbstractItem::FightLabel, true);
        icon.SetGeneral(g, true);
        icon.SetNameBox(kIconNameWidth, kIconNameLines);
      },
      Bind(this, [this, serial] {
        if (serial != topSerial_) return;
        if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TopGenerals)) {
          VTRefDataExtension::Reposition(*table, TopGenerals);
        }
      }));
}

// The flag and the buttons change together: the flag stops row clicks and repeated quick requests,
// and the buttons show that the panel is waiting.
void ConcreteSoldierPanel::QuikingState(bool on) {
  isQuiking = on;
  SetTrainButtons(!on);
}

void ConcreteSoldierPanel::LocalResetButtonState() {
  // Does nothing unless a quick training is waiting, so a late timer does not enable buttons that
  // were disabled for another reason.
  if (isQuiking) QuikingState(false);
}

void ConcreteSoldierPanel::OnFunction(int key) {
  switch (key) {
    case AttributesKey:
      if (ShowAttCallback && button) ShowAttCallback(button);
      return;
    case QuickKey: {
      // A second press while one is waiting would send the request again.
      if (isQuiking) return;
      net::RequestFactory::Send_SoldierTrain_Request(QuickRequest, soldierId, LevelViewed());
      QuikingState(true);
      // A lost answer must not leave the buttons dead.
      const int serial = ++quickSerial_;
      // The timer acts only for its own press. If press 4 was answered and press 5 is now waiting,
      // the timer of press 4 finds 5 in quickSerial_ and leaves the buttons alone.
      StartCoroutineWaitForSeconds(kQuickResetSeconds,
                                   [self = Ref<ConcreteSoldierPanel>(this), serial] {
                                     if (self && serial == self->quickSerial_)
                                       self->LocalResetButtonState();
                                   });
      return;
    }
    case TrainKey:
      net::RequestFactory::Send_SoldierTrain_Request(TrainRequest, soldierId, LevelViewed());
      return;
    case CloseKey: return Hide();
    default: break;
  }
}

// The panel leaves the screen only when the hide animation ends, because PoolPush is its finish
// callback; without that animation it is pooled at once.
void ConcreteSoldierPanel::Hide() {
  if (auto tags = state::NewTagMgr::Instance()) tags->SetExtraId(0);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(HideAnimation)) return PoolPush();
  VTRefDataExtension::StartAnimation(*table, HideAnimation, true, true,
                                     Bind(this, &ConcreteSoldierPanel::PoolPush));
}

void ConcreteSoldierPanel::PoolPush() {
  // The slots are cleared after the roles are returned, so the panel does not go on changing
  // models it has given up, and LoadModels sees them as empty next time.
  for (Ref<engine::SceneObject>* role : {&general, &leftSoldier, &rightSoldier}) {
    ui::ReturnRole(*role);
    *role = nullptr;
  }
  // Matches no real effect, so the next general is treated as having no buff yet.
  bufferId = -1;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(SelectionFrame) && table->Exist(FrameParking)) {
    // Takes the frame out of the ladder row it was last moved to, so that it does not depend on
    // that row while the panel is unused.
    table->GetEngineElementTransform(SelectionFrame)
        ->SetParent(table->GetEngineElementTransform(FrameParking), false);
  }
  Object().SetActive(false);
}

void ConcreteSoldierPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcreteSoldierPanel>([](engine::ComponentDescriber<ConcreteSoldierPanel>& d) {
    // Registered by name so that it can be called through the component's description as well as
    // from code.
    d.Method("Hide", &ConcreteSoldierPanel::Hide);
  });
}

}  // namespace vt::army
