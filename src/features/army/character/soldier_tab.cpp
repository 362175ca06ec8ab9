/*
 * Runs the soldier training tab: its row of kinds, the training panel of the chosen kind, the
 * attribute panel, and the replay of a quick training one node at a time. Answers enter through
 * SoldierTab::_OnInit, which hands them by kind to the cells, to csp or to soldierAttribute. The
 * two panels are loaded when first needed and kept until ReleasePanels. currentClick remembers the
 * kind to show again after training, and replaySerial_ lets only the newest replay go on.
 */
#include "features/army/character/soldier_tab.h"

#include <string>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

using ui::components::Visible;

}  // namespace

// A kind. ---------------------------------------------------------------------------------------

void SoldierIndexItem::Init(const SoldierKind& record) {
  // A null record is stored as well; the level text then stays, but OnFunction ignores presses.
  Response = record;
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table || !table->Exist(LevelLabel)) return;
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(record->Level()));
}

void SoldierIndexItem::OnFunction() {
  if (Response && Callback) Callback(Ref<SoldierIndexItem>(this));
}

void SoldierIndexItem::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void SoldierIndexItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierIndexItem>();
}

// The attribute panel. --------------------------------------------------------------------------

void SoldierAttributePanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, true, false);
  }
}

void SoldierAttributePanel::Open(int kind) {
  Ref<core::IVTRefData> table = RefData();
  // kind is a toggle's element id and also the value sent to the server, so it must lie between
  // FirstToggle and LastToggle.
  if (!table || kind < FirstToggle || kind > LastToggle || !table->Exist(kind)) return;
  // Asked here rather than through the toggle's change, which a toggle already on or a panel
  // that has only just loaded would not report.
  VTRefDataExtension::SetToggleValue(*table, kind, true, false);
  OnKindToggle(kind);
}

void SoldierAttributePanel::OnKindToggle(int kind) {
  // Cleared before the toggle is read, so switching a kind off empties the panel too. Only a
  // toggle that is on sends a request, so a change from one kind to another asks once, for the new
  // one.
  ClearPanel();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(kind) || !VTRefDataExtension::GetToggleValue(*table, kind)) return;
  net::RequestFactory::Send_SoldierTrain_Request(kAttributesRequest, kind, 0);
}

// Empties the panel before another kind is asked for, so that the old rows do not stand under the
// new toggle while the answer is on its way.
void SoldierAttributePanel::ClearPanel() {
  // The references go together with the rows destroyed below. Left in place, they would be offered
  // to UpdateListRef in Init as cells to use again.
  labelItems.clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(AttributeList)) {
    // The row template lives under the list: only the rows made from it go.
    engine::Transform& list = *table->GetEngineElementTransform(AttributeList);
    Ref<engine::SceneObject> templ =
        table->Exist(AttributeItem) ? table->GetEngineElementSceneObject(AttributeItem) : nullptr;
    for (const Ref<engine::Transform>& child :
         core::TransformExtension::ListChildren(list, false)) {
      // Compared by object, because the list's children are transforms while the template is a
      // scene object. If the table names no template, all the children are removed.
      if (child && (!templ || &child->Object() != templ.Get())) {
        child->Object().Scene().Destroy(Ref<engine::SceneObject>(&child->Object()));
      }
    }
  }
  if (table->Exist(DescLabel)) VTRefDataExtension::SetText(*table, DescLabel, "");
}

void SoldierAttributePanel::Init(const Ptr<messages::VTQ_PlayerSoldiersTrainAttResponse>& att) {
  Ref<core::IVTRefData> table = RefData();
  if (!att || !table) return;
  if (table->Exist(DescLabel)) {
    VTRefDataExtension::SetText(*table, DescLabel, att->All_desc().Str());
  }
  auto property = att->Total_property();
  // A missing map is replaced by an empty one, so the helper is always given a real map.
  ui::AttributeCtrl::MakeAttributeItem(
      property ? property : ui::AttributeCtrl::AttributeMap::Make(),
      [this](const ui::AttributeCtrl::Lines& lines) {
        VTRefDataExtension::UpdateListRef<ui::AttributeLabelItem, std::string>(
            *this, AttributeList, AttributeItem, labelItems, lines,
            [](ui::AttributeLabelItem& item, const std::string& line) { item.Init(line); });
      },
      kLineFormat);
  // Laid out after the rows have been made, since their number can differ between kinds.
  if (table->Exist(AttributeList)) VTRefDataExtension::Reposition(*table, AttributeList);
}

void SoldierAttributePanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(HideAnimation)) return Object().SetActive(false);
  // The panel is deactivated once the animation ends; without one, the branch above does it at
  // once.
  VTRefDataExtension::StartAnimation(*table, HideAnimation, true, true,
                                     Bind(this, [this] { Object().SetActive(false); }));
}

void SoldierAttributePanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void SoldierAttributePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierAttributePanel>(
      [](engine::ComponentDescriber<SoldierAttributePanel>& d) {
        // These methods are registered by name. The strings are separate from the C++ names, so a
        // rename here has to keep them in step with whatever looks them up.
        d.Method("Hide", &SoldierAttributePanel::Hide)
            .Method("OnFootmanToggle", &SoldierAttributePanel::OnFootmanToggle)
            .Method("OnGunmanToggle", &SoldierAttributePanel::OnGunmanToggle)
            .Method("OnCavalryToggle", &SoldierAttributePanel::OnCavalryToggle)
            .Method("OnArcherToggle", &SoldierAttributePanel::OnArcherToggle)
            .Method("OnCrossbowManToggle", &SoldierAttributePanel::OnCrossbowManToggle);
      });
}

// The tab. --------------------------------------------------------------------------------------

void SoldierTab::_OnAwake() {
  CharacterTab::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, HiddenFirst, false);
    Visible(*table, HiddenSecond, false);
  }
}

void SoldierTab::_OnDisable() {
  CharacterTab::_OnDisable();
  // The panels stand over the whole screen: another tab must not show them.
  if (csp) csp->Object().SetActive(false);
  if (soldierAttribute) soldierAttribute->Object().SetActive(false);
}

void SoldierTab::Load() {
  net::RequestFactory::Send_SoldierTrain_Request(kKindsRequest, 0, 0);
}

void SoldierTab::ReleasePanels() {
  // Replays still on their way find no panel and end.
  ++replaySerial_;
  for (const Ref<engine::SceneObject>& panel :
       {csp ? Ref<engine::SceneObject>(&csp->Object()) : nullptr,
        soldierAttribute ? Ref<engine::SceneObject>(&soldierAttribute->Object()) : nullptr}) {
    if (panel) panel->Scene().Destroy(panel);
  }
  // Cleared so that the next press loads new panels instead of using the destroyed ones.
  csp = nullptr;
  soldierAttribute = nullptr;
}

void SoldierTab::_OnInit() {
  CharacterTab::_OnInit();
  const Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse>& answer = VTThriftData();
  if (!answer) return;
  // The flags tell which parts the answer carries; each part is tested before it is read.
  const auto& set = answer->__isset;
  switch (answer->RespType()) {
    case Kinds:
      // The first list also binds the cells' callbacks, which the later calls with false leave in
      // place.
      if (set.typeListResponse) InitKinds(answer->TypeListResponse(), true);
      return;
    case Nodes:
      if (set.listResponse && csp) {
        csp->Init(answer->ListResponse());
        // Bound once per panel. A newly loaded panel has none yet and gets it with its first node
        // list.
        if (!csp->ShowAttCallback) csp->ShowAttCallback = Bind(this, &SoldierTab::ShowAttCallback);
      }
      return;
    case Trained:
      if (set.trainResponse && csp) csp->UpdateData(answer->TrainResponse());
      if (set.typeListResponse) {
        // The kinds are refreshed before ItemClick, because ShowKind takes the level from the
        // cell's record and would otherwise pass on the old one.
        InitKinds(answer->TypeListResponse(), false);
        ItemClick(currentClick);
      }
      return;
    case Attributes:
      if (set.attResponse && soldierAttribute) {
        soldierAttribute->Object().SetActive(true);
        soldierAttribute->Init(answer->AttResponse());
      }
      return;
    case QuickTrained:
      if (set.typeListResponse) InitKinds(answer->TypeListResponse(), false);
      // Without nodes there is nothing to replay, so the quick state is ended here and not by the
      // last step of Replay.
      if (!set.listResponse) {
        if (csp) csp->QuikingState(false);
        return;
      }
      if (csp) {
        // The new number stops an earlier replay: if number 4 is waiting and this one gets 5, the
        // next step of 4 sees the difference and returns.
        Replay(ReplayList(csp->GetNotActive(), answer->ListResponse()), 0, ++replaySerial_);
      }
      return;
    default: break;
  }
}

void SoldierTab::InitKinds(const List<SoldierKind>& kinds, bool bind) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !kinds) return;
  for (const SoldierKind& kind : kinds) {
    if (!kind) continue;
    // The soldier id is also the element id of its cell. Ids out of range or without a cell are
    // skipped, and the other kinds are still filled.
    const int id = kind->Soldiers_id();
    if (id < FirstKind || id > LastKind || !table->Exist(id)) continue;
    Ref<SoldierIndexItem> item = table->GetEngineElement<SoldierIndexItem>(id);
    if (!item) continue;
    if (bind) item->Callback = Bind(this, &SoldierTab::ItemClick);
    item->Init(kind);
  }
}

List<SoldierNode> SoldierTab::ReplayList(const List<SoldierNode>& waiting,
                                         const List<SoldierNode>& answered) {
  // A new list is built, so the panel's own list of waiting nodes is not changed.
  List<SoldierNode> nodes = List<SoldierNode>::Make();
  if (waiting) {
    for (const SoldierNode& node : waiting) {
      // Nulls are left out here because the search below reads Train_id from the entries without a
      // test.
      if (node) nodes.Add(node);
    }
  }
  if (!answered) return nodes;
  for (const SoldierNode& node : answered) {
    if (!node) continue;
    // An answered node replaces the waiting one with the same id and moves to the end: waiting 1,
    // 2, 3 with answered 2, 5 gives 1, 3, 2, 5. An id that was not waiting is simply added.
    for (int k = 0; k < nodes.Count(); ++k) {
      if (nodes[k]->Train_id() == node->Train_id()) {
        nodes.RemoveAt(k);
        // Removing an entry shifts those behind it, so the loop ends here instead of going on with
        // a stale index.
        break;
      }
    }
    nodes.Add(node);
  }
  return nodes;
}

// One node a step; at the end the kind is shown again, which asks for the level's nodes anew.
void SoldierTab::Replay(List<SoldierNode> nodes, int index, int serial) {
  // A step from a replaced or released replay ends here without touching the panel.
  if (serial != replaySerial_) return;
  if (!csp) return ItemClick(currentClick);
  // Reached one pause after the last node, so that node stays in view for a moment: three nodes
  // end at index 3. An empty list ends at once.
  if (index >= nodes.Count()) {
    csp->QuikingState(false);
    return ItemClick(currentClick);
  }
  csp->UpdateData(nodes[index]);
  StartCoroutineWaitForSeconds(kReplaySeconds,
                               [self = Ref<SoldierTab>(this), nodes, index, serial] {
                                 // The tab may be gone when the pause is over, so self is tested
                                 // first. The serial travels along unchanged for the test at the
                                 // top.
                                 if (self) self->Replay(nodes, index + 1, serial);
                               });
}

void SoldierTab::ItemClick(Ref<SoldierIndexItem> item) {
  // Presses and refreshes both come through here. A refresh passes currentClick, which is null as
  // long as no kind has been shown, and then nothing happens.
  if (!item || !item->Response) return;
  if (csp) return ShowKind(item);
  engine::Transform* mount = PanelMount(PanelParent);
  // One load at a time: a kind pressed meanwhile is ignored, and the panel opens with the one that
  // started the load.
  if (loadingPanel_ || !mount) return;
  loadingPanel_ = true;
  app::LoadUnder<ConcreteSoldierPanel>(ConcreteSoldierPanel::kComponentId, *mount,
                                       Bind(this, [this, item](Ref<ConcreteSoldierPanel> panel) {
                                         loadingPanel_ = false;
                                         if (!panel) return;
                                         // Stored before ShowKind, which returns at once when csp
                                         // is null.
                                         csp = panel;
                                         ShowKind(item);
                                       }));
}

void SoldierTab::ShowKind(const Ref<SoldierIndexItem>& item) {
  if (!csp || !item || !item->Response) return;
  csp->Object().SetActive(true);
  csp->CurrentSoldierLv = item->Response->Level();
  // Remembered for the refresh after a training and at the end of a replay.
  currentClick = item;
  csp->Init(item->Response);
}

void SoldierTab::ShowAttCallback(SoldierKind kind) {
  if (!kind) return;
  // The soldier id chooses the toggle that Open switches on, so the panel starts with the kind
  // being viewed.
  const int id = kind->Soldiers_id();
  if (soldierAttribute) {
    soldierAttribute->Object().SetActive(true);
    return soldierAttribute->Open(id);
  }
  engine::Transform* mount = PanelMount(AttributeParent);
  if (loadingAttributes_ || !mount) return;
  loadingAttributes_ = true;
  app::LoadUnder<SoldierAttributePanel>(SoldierAttributePanel::kComponentId, *mount,
                                        Bind(this, [this, id](Ref<SoldierAttributePanel> panel) {
                                          // Cleared even if the load failed, so that the panel can
                                          // be asked for again.
                                          loadingAttributes_ = false;
                                          if (!panel) return;
                                          soldierAttribute = panel;
                                          panel->Open(id);
                                        }));
}

void SoldierTab::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierTab>(
      [](engine::ComponentDescriber<SoldierTab>& d) { DescribeTab<SoldierTab>(d); });
  // The tab also registers the cells and panels it works with, so registering the tab is enough to
  // make them known.
  SoldierIndexItem::Describe(registry);
  SoldierAttributePanel::Describe(registry);
  ConcreteSoldierPanel::Describe(registry);
  SoldierItem::Describe(registry);
  SoldierLevelItem::Describe(registry);
}

}  // namespace vt::army
