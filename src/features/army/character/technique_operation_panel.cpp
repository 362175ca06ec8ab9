/*
 * Draws one technique as rows of children, each holding cells for its parts, and sends the
 * requests that activate parts. Init sorts the children into ready, lacking and complete groups by
 * comparing their waiting parts with a snapshot of the bag, binds the three groups into one grid,
 * then marks which parts are held. Those marks are shared state: a part's tap, the row order and
 * the one-key button all read them, so they have to be set after binding and before the grid is
 * laid out. UpdateData later redraws changed parts, takes a new snapshot and reclassifies the
 * shown rows in place.
 */
#include "features/army/character/technique_operation_panel.h"

#include <algorithm>
#include <limits>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/feedback_information_control.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr glm::vec4 kActiveGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kInactiveBlue{190 / 255.0f, 225 / 255.0f, 228 / 255.0f, 1.0f};
constexpr glm::vec4 kInactiveGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Drawing tests these two values separately: icons turn grey for waiting, text turns green for
// active. Any other state would show ungreyed icons with the inactive text colour.
constexpr int8_t kPartActive = 1;
constexpr int8_t kPartWaiting = 0;
constexpr int32_t kRatio = 10000;
constexpr int kSortCode = 2;

using ui::components::Text;
using ui::components::Visible;

void Colour(core::IVTRefData& table, int id, const glm::vec4& colour) {
  if (table.Exist(id)) VTRefDataExtension::SetColor(table, id, colour);
}

std::string Const(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// The separator goes before every line but the first, so "a" and "b" joined with a newline give
// two lines with no trailing break, and an empty vector gives an empty string.
std::string Joined(const std::vector<std::string>& lines, const char* between) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? between : "") + lines[i];
  return out;
}

std::vector<std::string> Lines(const Map<int8_t, int32_t>& attributes) {
  if (!attributes) return {};
  return ui::AttributeCtrl::AttributeDictToListSupportFloat(
      attributes, TechniqueOperationPanel::kLineFormat, kRatio);
}

// Null when the part has no resource or the resource carries no detail, so callers test the result
// before reading it.
Ptr<messages::VTQ_WuQiDetailResponse> ItemOf(const messages::ArtificePart& part) {
  const auto& resource = part.ResourceResponse();
  return resource ? resource->WuqiDetail() : nullptr;
}

bool Waiting(const TechniquePart& part) {
  return part && part->PartState() == kPartWaiting;
}

}  // namespace

// The bag. --------------------------------------------------------------------------------------

TechniqueBag TechniqueBag::Now() {
  // Takes a snapshot of item ids that does not follow later changes to the bag. Without a store or
  // an entry list, held_ stays false, meaning the contents are unknown; an entry list that exists
  // but is empty sets it to true, meaning nothing is owned. Callers use that difference to decide
  // whether to mark parts at all.
  TechniqueBag bag;
  auto store = state::EquipBagManager::Instance();
  const auto entries = store ? store->GetAllTypeEquipData(kPartFamily) : nullptr;
  if (!entries) return bag;
  bag.held_ = true;
  for (const auto& entry : entries) {
    if (entry && entry->Detail()) bag.ids_.push_back(entry->Detail()->Id());
  }
  return bag;
}

// Matches by the id of the part's item. An unknown bag or a part without an item counts as not
// held.
bool TechniqueBag::Has(const messages::ArtificePart& part) const {
  const auto item = ItemOf(part);
  return held_ && item && std::find(ids_.begin(), ids_.end(), item->Id()) != ids_.end();
}

// A part. ---------------------------------------------------------------------------------------

void TechniquePartCell::Init(const TechniquePart& part, int32_t childId, int32_t techniqueId) {
  // Clears the hold left by whatever the cell showed before; the panel sets it again in MarkHeld
  // once the rows are bound.
  ResetBagHold();
  pId = childId;
  pPId = techniqueId;
  Response = part;
  UpdateData();
}

// Redraws from the stored Response, so a changed part state must already be in that object when
// this is called. If the table, part or item is absent, the cell keeps what it last showed. The
// held and missing marks are left alone here.
void TechniquePartCell::UpdateData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response) return;
  const auto item = ItemOf(*Response);
  if (!item) return;
  const bool waiting = Response->PartState() == kPartWaiting;
  auto consts = app::ConstDict::Instance();
  if (table->Exist(IconSprite)) {
    VTRefDataExtension::SetSpriteName(*table, IconSprite, item->IconID());
    VTRefDataExtension::SetSpriteGray(*table, IconSprite, waiting);
  }
  if (table->Exist(QualityFrame)) {
    VTRefDataExtension::SetSpriteName(*table, QualityFrame,
                                      consts->GetI32DictValue(kQualityFrames, item->Trait(), 0));
    VTRefDataExtension::SetSpriteGray(*table, QualityFrame, waiting);
  }
  Text(*table, NameLabel, item->Name().Str());
  Colour(*table, NameLabel,
         app::Utils::ParseColor(consts->GetStringDictValue(kQualityColours, item->Trait()).Str()));
  Text(*table, AttributeLabel, Joined(Lines(item->AttributeMap1()), ""));
  Colour(*table, AttributeLabel,
         Response->PartState() == kPartActive ? kActiveGreen : kInactiveBlue);
  Text(*table, DescLabel, Response->ExtendDesc().Str());
}

// Turns both marks off, which is neither held nor missing: the look of an active part, or of a
// waiting one while the bag is unknown.
void TechniquePartCell::ResetBagHold() {
  IsBagHold = false;
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, HeldMark, false);
    Visible(*table, MissingMark, false);
  }
}

void TechniquePartCell::CheckBagHold(bool held) {
  // An active part leaves before IsBagHold is written, so this call alone cannot clear an old
  // hold. MarkHeld therefore calls ResetBagHold first.
  if (!Response || Response->PartState() == kPartActive) return;
  IsBagHold = held;
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, HeldMark, held);
    Visible(*table, MissingMark, !held);
  }
}

// A held part asks for activation, naming the technique (pPId), the child (pId) and the item. In
// all other cases, an active part included, the tap opens the finder for the item's sources.
// Nothing on the cell changes at the tap itself; it is redrawn through UpdateData.
void TechniquePartCell::OnFunction() {
  if (!Response) return;
  if (IsBagHold) {
    const auto item = ItemOf(*Response);
    net::RequestFactory::SendVTQ_ArtificeRequest(kActivateRequest, pPId, pId, item ? item->Id() : 0,
                                                 List<int32_t>());
    return;
  }
  if (auto finder = core::VTServices::Find<ui::IItemSourceFinder>()) {
    finder->OpenFindView(Response->ResourceResponse(), 0);
  }
}

void TechniquePartCell::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void TechniquePartCell::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TechniquePartCell>();
}

// A child. --------------------------------------------------------------------------------------

void TechniqueChildRow::Init(const TechniqueChild& child, int32_t techniqueId) {
  if (!child) return;
  Response = child;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Text(*table, NameLabel, child->ChildName().Str());
  const int32_t childId = child->ChildId();
  // A child without a part list is bound as an empty list rather than null. The ids are copied
  // into the lambda because each cell needs them later for its own request.
  VTRefDataExtension::UpdateListRef<TechniquePartCell, TechniquePart>(
      *this, PartGrid, PartTemplate, list,
      child->ArtificePartList() ? child->ArtificePartList() : List<TechniquePart>::Make(),
      [childId, techniqueId](TechniquePartCell& cell, const TechniquePart& part) {
        cell.Init(part, childId, techniqueId);
      },
      nullptr, nullptr, true);
}

// Descriptive lines win over attributes whenever the field is set and not null. A list that is set
// but empty therefore gives no lines and does not fall back to the attributes.
std::vector<std::string> TechniqueChildRow::ChildLines() const {
  if (!Response) return {};
  if (Response->__isset.extendDesc && Response->ExtendDesc()) {
    std::vector<std::string> lines;
    for (const auto& line : Response->ExtendDesc()) lines.push_back(line.Str());
    return lines;
  }
  return Lines(Response->AttributesMap());
}

void TechniqueChildRow::SetStateCode(int state) {
  // Stored before the table is checked, because Compare sorts on State even if the row could not
  // be drawn.
  State = state;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Colour(*table, BonusLabel, state == Complete ? kActiveGreen : kInactiveBlue);
  std::vector<std::string> lines;
  if (Response && Response->__isset.extendDesc && Response->ExtendDesc()) {
    lines = ChildLines();
  } else if (Response && Response->AttributesMap()) {
    // Attributes go through SortedDictionary for the label, whereas ChildLines, which feeds the
    // bubbles, passes the map on as it is.
    lines = Lines(app::Utils::SortedDictionary(Response->AttributesMap(), kSortCode));
  }
  Text(*table, BonusLabel, Joined(lines, "\n"));
}

void TechniqueChildRow::SetStateText(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) Text(*table, StateLabel, text);
}

bool TechniqueChildRow::PartCanActive() const {
  if (list.empty() || !Object().ActiveSelf()) return false;
  return std::any_of(list.begin(), list.end(),
                     [](const Ref<TechniquePartCell>& cell) { return cell && cell->IsBagHold; });
}

// Counts shown cells whose part is held. Zero becomes the largest int so that, in Compare's
// ascending order, rows with nothing to activate come last: counts of 2, 0 and 1 sort as 1, 2, 0.
int TechniqueChildRow::PartCanActiveCount() const {
  int held = 0;
  for (const Ref<TechniquePartCell>& cell : list) {
    held += cell && cell->Object().ActiveSelf() && cell->IsBagHold;
  }
  return held == 0 ? std::numeric_limits<int>::max() : held;
}

// Counts active parts among the shown cells and negates the count when all of them are active.
// Compare puts larger values first, so with four parts each, rows with 3, 1 and 4 active yield 3,
// 1 and -4, and the finished row goes last. A row with no shown cells yields 0.
int TechniqueChildRow::PartActiveCount() const {
  int shown = 0;
  int active = 0;
  for (const Ref<TechniquePartCell>& cell : list) {
    if (!cell || !cell->Object().ActiveSelf()) continue;
    ++shown;
    active += cell->Response && cell->Response->PartState() == kPartActive;
  }
  return shown > 0 && active == shown ? -active : active;
}

// Redraws the cells of the changed parts and raises a bubble for each. A part is found by
// comparing it with the cell's Response, and one that matches no cell is skipped.
void TechniqueChildRow::UpdateData(const List<TechniquePart>& parts, bool childCompleted) {
  if (!parts) return;
  for (const TechniquePart& part : parts) {
    auto cell = std::find_if(list.begin(), list.end(), [&part](const Ref<TechniquePartCell>& c) {
      return c && c->Response == part;
    });
    if (cell == list.end()) continue;
    (*cell)->UpdateData();
    Ref<ui::FeedbackInformationControl> bubbles =
        Object().GetComponent<ui::FeedbackInformationControl>();
    // The bubble control is added on first use and found again on later calls.
    if (!bubbles) bubbles = Object().AddComponent<ui::FeedbackInformationControl>();
    std::vector<std::string> lines;
    // When the child has just been completed, its own bonus lines stand above the part's
    // attributes in the same bubble.
    if (childCompleted) lines = ChildLines();
    const auto item = ItemOf(*part);
    for (const std::string& line : Lines(item ? item->AttributeMap1() : nullptr)) {
      lines.push_back(line);
    }
    if (bubbles) bubbles->AddInfo(lines, &GetTransform(), kBubbleColour);
  }
}

void TechniqueChildRow::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TechniqueChildRow>();
}

// A part's detail. ------------------------------------------------------------------------------

void TechniquePartDetail::Init(const Ref<TechniquePartCell>& cell) {
  // Keeps the cell rather than its part, since the hold lives on the cell. The detail reads
  // IsBagHold at this moment, so it shows the result of the last MarkHeld and does not follow
  // later changes by itself.
  Response = cell;
  Ref<core::IVTRefData> table = RefData();
  if (!cell || !cell->Response || !table) return;
  const auto item = ItemOf(*cell->Response);
  if (!item) return;
  const bool waiting = cell->Response->PartState() == kPartWaiting;
  auto consts = app::ConstDict::Instance();
  Text(*table, NameLabel, item->Name().Str());
  Colour(*table, NameLabel,
         app::Utils::ParseColor(
             consts->GetStringDictValue(TechniquePartCell::kQualityColours, item->Trait()).Str()));
  for (int id : {static_cast<int>(IconSprite), static_cast<int>(QualityFrame)}) {
    if (!table->Exist(id)) continue;
    VTRefDataExtension::SetSpriteName(
        *table, id,
        id == IconSprite
            ? item->IconID()
            : consts->GetI32DictValue(TechniquePartCell::kQualityFrames, item->Trait(), 0));
    VTRefDataExtension::SetSpriteGray(*table, id, waiting);
  }
  Visible(*table, HeldMark, waiting && cell->IsBagHold);
  // An active part gets no text; a waiting one gets the ready or the missing text according to the
  // hold.
  Text(*table, StateLabel,
       !waiting ? std::string()
                : Const(cell->IsBagHold ? TechniqueOperationPanel::kReadyText
                                        : TechniqueOperationPanel::kMissingText));
  Text(*table, AttributeLabel, Joined(Lines(item->AttributeMap1()), ""));
  Colour(*table, AttributeLabel,
         cell->Response->PartState() == kPartActive ? kActiveGreen : kInactiveGrey);
}

void TechniquePartDetail::OnFunction() {
  if (OnItemClick) OnItemClick(Ref<TechniquePartDetail>(this));
}

void TechniquePartDetail::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TechniquePartDetail>();
}

// The panel. ------------------------------------------------------------------------------------

int TechniqueOperationPanel::Compare(const TechniqueChildRow& a, const TechniqueChildRow& b) {
  if (a.State != b.State) return a.State < b.State ? -1 : 1;
  const int heldA = a.PartCanActiveCount();
  const int heldB = b.PartCanActiveCount();
  if (heldA != heldB) return heldA < heldB ? -1 : 1;
  const int activeA = a.PartActiveCount();
  const int activeB = b.PartActiveCount();
  if (activeA != activeB) return activeB < activeA ? -1 : 1;
  const int32_t idA = a.Response ? a.Response->ChildId() : 0;
  const int32_t idB = b.Response ? b.Response->ChildId() : 0;
  return idA < idB ? -1 : idA > idB ? 1 : 0;
}

void TechniqueOperationPanel::_OnAwake() {
  VTRefComponentView::_OnAwake();
  SetSort();
}

// The table may bind the grid only after the panel wakes; the first binding sets it then.
void TechniqueOperationPanel::SetSort() {
  Ref<core::IVTRefData> table = RefData();
  if (sortSet_ || !table || !table->Exist(ChildGrid)) return;
  sortSet_ = true;
  VTRefDataExtension::SetCustomSort(
      *table, ChildGrid,
      Unbound<int(engine::Transform&, engine::Transform&)>(
          [](engine::Transform& a, engine::Transform& b) {
            Ref<TechniqueChildRow> first = a.Object().GetComponent<TechniqueChildRow>();
            Ref<TechniqueChildRow> second = b.Object().GetComponent<TechniqueChildRow>();
            // An object in the grid without a row component compares equal to everything.
            if (!first || !second) return 0;
            return Compare(*first, *second);
          }));
}

void TechniqueOperationPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ShowAnimation)) return;
  // The scroll is reset from the animation's callback, and the table is fetched again there
  // because it may have gone by then.
  VTRefDataExtension::StartAnimation(*table, ShowAnimation, true, true, vt::Bind(this, [this] {
    Ref<core::IVTRefData> parts = RefData();
    if (parts && parts->Exist(ChildScroll)) {
      VTRefDataExtension::RepositionUIPanel(*parts, ChildScroll, true);
    }
  }));
}

void TechniqueOperationPanel::Init(const TechniqueRecord& technique) {
  if (!technique) return;
  // Set before the rows are bound, since BindChildren copies it into each part cell as the
  // technique id for requests.
  pId = technique->Id();
  SetSort();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Text(*table, NameLabel, technique->Name().Str());
  if (!technique->ArtificeChildList()) return;
  const TechniqueBag bag = TechniqueBag::Now();
  List<TechniqueChild> ready = List<TechniqueChild>::Make();
  List<TechniqueChild> lacking = List<TechniqueChild>::Make();
  List<TechniqueChild> complete = List<TechniqueChild>::Make();
  for (const TechniqueChild& child : technique->ArtificeChildList()) {
    if (!child) continue;
    const auto parts = child->ArtificePartList();
    bool waiting = false;
    bool allHeld = true;
    if (parts) {
      for (const TechniquePart& part : parts) {
        // Parts that are not waiting do not count. A child with one active and one held waiting
        // part is ready; with one held and one unheld waiting part it is lacking; with no waiting
        // parts, or no parts at all, it is complete. If the bag is unknown, any waiting part makes
        // the child lacking.
        if (!Waiting(part)) continue;
        waiting = true;
        allHeld = allHeld && bag.Has(*part);
      }
    }
    (!waiting ? complete : allHeld ? ready : lacking).Add(child);
  }
  // Each group is marked after it is bound, because binding a cell resets its hold. Only the last
  // bind asks for a reposition, by which time the holds that Compare counts are in place. Complete
  // rows need no marking, as they have no waiting parts.
  BindChildren(readyRows, ready, TechniqueChildRow::Ready, false);
  if (bag.Held()) MarkHeld(readyRows, bag);
  BindChildren(lackingRows, lacking, TechniqueChildRow::Lacking, false);
  if (bag.Held()) MarkHeld(lackingRows, bag);
  BindChildren(completeRows, complete, TechniqueChildRow::Complete, true);
  OnKeyStateCheck();
}

// All three groups share one grid and one template but keep separate cell vectors. Lacking rows
// get an empty state text.
void TechniqueOperationPanel::BindChildren(std::vector<Ref<TechniqueChildRow>>& cells,
                                           const List<TechniqueChild>& children, int state,
                                           bool reposition) {
  const int32_t technique = pId;
  const std::string text = state == TechniqueChildRow::Ready      ? Const(kReadyText)
                           : state == TechniqueChildRow::Complete ? Const(kCompleteText)
                                                                  : std::string();
  VTRefDataExtension::UpdateListRef<TechniqueChildRow, TechniqueChild>(
      *this, ChildGrid, ChildTemplate, cells, children,
      [technique, state, text](TechniqueChildRow& cell, const TechniqueChild& child) {
        // Init must come first, because SetStateCode builds the bonus text from the Response it
        // stores.
        cell.Init(child, technique);
        cell.SetStateCode(state);
        cell.SetStateText(text);
      },
      nullptr, nullptr, reposition);
}

void TechniqueOperationPanel::MarkHeld(std::vector<Ref<TechniqueChildRow>>& cells,
                                       const TechniqueBag& bag) {
  for (const Ref<TechniqueChildRow>& cell : cells) {
    if (!cell) continue;
    for (const Ref<TechniquePartCell>& part : cell->list) {
      if (!part) continue;
      // Needed for a part that has become active since the last marking: CheckBagHold ignores
      // active parts and would leave the old hold and marks standing.
      part->ResetBagHold();
      part->CheckBagHold(part->Response && bag.Has(*part->Response));
    }
  }
}

// Gathers rows from all three vectors, because UpdateData changes a row's State without moving it
// to another vector. The result holds no nulls, so its users dereference the rows directly.
std::vector<Ref<TechniqueChildRow>> TechniqueOperationPanel::ShownCells() const {
  std::vector<Ref<TechniqueChildRow>> shown;
  for (const auto* cells : {&readyRows, &lackingRows, &completeRows}) {
    for (const Ref<TechniqueChildRow>& cell : *cells) {
      if (cell && cell->Object().ActiveSelf()) shown.push_back(cell);
    }
  }
  return shown;
}

void TechniqueOperationPanel::UpdateData(const PartsByChild& changed,
                                         const List<TechniqueChild>& completed, int8_t respType) {
  std::vector<Ref<TechniqueChildRow>> shown = ShownCells();
  if (changed) {
    for (const auto& [child, parts] : changed) {
      for (const Ref<TechniqueChildRow>& cell : shown) {
        if (cell->Response != child) continue;
        const bool done =
            completed && std::find(completed.begin(), completed.end(), child) != completed.end();
        cell->UpdateData(parts, done);
      }
    }
  }
  // A new snapshot is taken after the redraw, so items gained or used since Init are counted.
  const TechniqueBag bag = TechniqueBag::Now();
  if (bag.Held()) MarkHeld(shown, bag);
  for (const Ref<TechniqueChildRow>& cell : shown) {
    bool waiting = false;
    bool allHeld = true;
    // The same grouping as in Init, but over the cells on show, so hidden cells do not affect the
    // state. A row whose last waiting part has become active turns complete here.
    for (const Ref<TechniquePartCell>& part : cell->list) {
      if (!part || !part->Object().ActiveSelf() || !Waiting(part->Response)) continue;
      waiting = true;
      allHeld = allHeld && bag.Has(*part->Response);
    }
    if (!waiting) {
      cell->SetStateCode(TechniqueChildRow::Complete);
      cell->SetStateText(Const(kCompleteText));
    } else if (allHeld) {
      cell->SetStateCode(TechniqueChildRow::Ready);
      cell->SetStateText(Const(kReadyText));
    } else {
      cell->SetStateCode(TechniqueChildRow::Lacking);
      cell->SetStateText("");
    }
  }
  // Only a one-key answer schedules a new layout, after a delay. For other answers the rows change
  // text and colour here but keep their places.
  if (respType == kOneKeyRequest) {
    StartCoroutineWaitForSeconds(kResortSeconds, [self = Ref<TechniqueOperationPanel>(this)] {
      if (self) self->DelayReposition();
    });
  }
  OnKeyStateCheck();
}

void TechniqueOperationPanel::DelayReposition() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ChildGrid)) VTRefDataExtension::Reposition(*table, ChildGrid);
}

// Enables the button as soon as one active row contains a held part, whatever the row's state: a
// lacking row with one of its two parts held is enough. It reads the holds, so it runs after
// MarkHeld in both Init and UpdateData.
void TechniqueOperationPanel::OnKeyStateCheck() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(OneKeyButton)) return;
  bool usable = false;
  for (const auto* cells : {&readyRows, &lackingRows, &completeRows}) {
    for (const Ref<TechniqueChildRow>& cell : *cells)
      usable = usable || (cell && cell->PartCanActive());
  }
  VTRefDataExtension::SetButtonState(
      *table, OneKeyButton, usable ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
}

void TechniqueOperationPanel::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case OneKeyKey:
      // Only the technique is named; child and item are sent as 0, unlike the request from a
      // single part's tap.
      return net::RequestFactory::SendVTQ_ArtificeRequest(kOneKeyRequest, pId, 0, 0,
                                                          List<int32_t>());
    case CloseKey: return OnClose();
    default: break;
  }
}

void TechniqueOperationPanel::OnClose() {
  // Runs after the hide animation, or at once when none is bound. The detail cell goes back under
  // its parking element at the local origin before the panel is deactivated.
  auto hidden = vt::Bind(this, [this] {
    Ref<core::IVTRefData> table = RefData();
    if (table && table->Exist(DetailCell) && table->Exist(DetailParking)) {
      engine::Transform& detail = *table->GetEngineElementTransform(DetailCell);
      detail.SetParent(table->GetEngineElementTransform(DetailParking), false);
      detail.SetLocalPosition({0, 0, 0});
    }
    Object().SetActive(false);
  });
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(HideAnimation)) return hidden();
  VTRefDataExtension::StartAnimation(*table, HideAnimation, true, true, hidden);
}

// Also registers the row, cell and detail types, so one call covers all the components the panel
// is built from.
void TechniqueOperationPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TechniqueOperationPanel>(
      [](engine::ComponentDescriber<TechniqueOperationPanel>& d) {
        d.Method("OnClose", &TechniqueOperationPanel::OnClose)
            .Method("DelayReposition", &TechniqueOperationPanel::DelayReposition);
      });
  TechniqueChildRow::Describe(registry);
  TechniquePartCell::Describe(registry);
  TechniquePartDetail::Describe(registry);
}

}  // namespace vt::army
