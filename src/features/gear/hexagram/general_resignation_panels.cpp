/*
 * Fills, animates and closes the hexagram windows of a general: the detail of a worn hexagram, the
 * list for choosing one from the bag, and the totals. InitData or Init takes a protocol record and
 * writes it into numbered elements of the panel's table; clicks come back as integer keys through
 * _OnFunction. The detail hands its actions to its owner by callback, while the list sends the
 * wear or replace request itself. Closing runs the same way in the three panels: closing_ is set,
 * the close animation plays, and its callback destroys the scene object.
 */
#include "features/gear/hexagram/general_resignation_panels.h"

#include <string>

#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::components::Consts;
using ui::components::SafeFormat;

// The chosen slot's label: pale gold at the top to deep gold at the bottom.
const glm::vec4 kChosenTop(1, 0.98039216f, 0.80784315f, 1);
const glm::vec4 kChosenBottom(1, 0.84313726f, 0.3647059f, 1);
// Choose sends this as the request's first argument; kWearChange or kReplaceChange goes third and
// tells an empty slot from an occupied one.
constexpr int8_t kWearRequest = 2;
constexpr int8_t kWearChange = 1;
constexpr int8_t kReplaceChange = 2;

std::string LevelLine(int32_t level) {
  return SafeFormat(Consts().Get(GeneralResignationItemPanel::kLevelText), level);
}

// Destroys the whole scene object that carries the panel, not just the component, so nothing may
// use the panel after this call.
void Destroy(engine::Component& panel) {
  panel.Object().Scene().Destroy(Ref<engine::SceneObject>(&panel.Object()));
}

}  // namespace

void HexagramPanelAnimations::PlayOpen(core::IVTRefData& table) {
  VTRefDataExtension::StartAnimation(table, OpenAnimation, true, true);
}

void HexagramPanelAnimations::PlayClose(core::IVTRefData& table, Callback<void()> done) {
  // Without a close animation the callback runs before this function returns. The panels destroy
  // themselves in it, so their OnClose must not touch a member after calling PlayClose.
  if (!table.GetEngineElementSceneObject(CloseAnimation)) return done();
  VTRefDataExtension::StartAnimation(table, CloseAnimation, true, true, std::move(done));
}

// ---- the detail of a worn hexagram ----

void GeneralResignationItemPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData()) HexagramPanelAnimations::PlayOpen(*table);
}

// Can be called again for a newer record: texts are overwritten in place, and the cost cells are
// loaded once and then rebuilt through control.
void GeneralResignationItemPanel::InitData(const Info& response, bool isUpdate) {
  // Stored ahead of the checks because OnFunction and the cost callback read Response later and
  // need the latest record.
  Response = response;
  Ref<core::IVTRefData> table = RefData();
  if (!response || !table) return;
  Ptr<messages::VTQ_ResourceResponse> hexagram = response->HexagramResource();
  Ptr<messages::VTQ_WuQiDetailResponse> detail = hexagram ? hexagram->WuqiDetail() : nullptr;
  // A record without detail or attribute map leaves texts and icons as they were; the costs
  // further down are still rebuilt.
  if (detail && detail->AttributeMap1()) {
    const std::vector<std::string> lines = GearQualityCell::AttributeLines(detail->AttributeMap1());
    for (size_t i = 0; i < lines.size(); ++i) {
      // Lines take consecutive element ids: the first goes to 50, the second to 51.
      VTRefDataExtension::SetText(*table, FirstLine + static_cast<int>(i), lines[i]);
    }
    VTRefDataExtension::SetText(*table, DescLabel, detail->Description().Str());
    VTRefDataExtension::SetSpriteName(*table, IconSprite, detail->IconID());
    VTRefDataExtension::SetSpriteName(*table, FrameSprite,
                                      GearQualityCell::FrameSprite(detail->Trait()));
    VTRefDataExtension::SetText(
        *table, NameLabel, GearQualityCell::ColouredName(detail->Trait(), detail->Name().Str()));
    VTRefDataExtension::SetText(*table, LevelLabel, LevelLine(detail->Level()));
    if (isUpdate) {
      // With isUpdate set, elements 50, 51 and 103 pulse: the first two attribute lines and the
      // level.
      for (int id : {static_cast<int>(FirstLine), FirstLine + 1, static_cast<int>(LevelLabel)}) {
        Pulse(id);
      }
    }
  }
  // A record without costs gives an empty list, so Build is handed a list either way.
  const auto costs = response->ConsumeResource()
                         ? response->ConsumeResource()
                         : List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  if (control) return control->Build(costs);
  // While a load is running a further call stops here, otherwise a second set of cells would be
  // loaded into the same mount. The running load picks up the newer record when it ends.
  if (costLoading_ || !table->Exist(CostMount)) return;
  costLoading_ = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
      [self =
           Ref<GeneralResignationItemPanel>(this)](const Ref<ui::ConsumablePrefabControl>& made) {
        // The load may end after the panel is gone, so the captured Ref is tested before any
        // member is used.
        if (!self) return;
        // Reset before the result is tested, so that after a failed load the next InitData can try
        // again.
        self->costLoading_ = false;
        if (!made) return;
        self->control = made;
        made->StyleItemScale(0.8f);
        // Reads the record held now instead of the costs known when the load began. If InitData
        // ran twice in the meantime, the second record's costs are built.
        const Info shown = self->Response;
        made->Build(shown && shown->ConsumeResource()
                        ? shown->ConsumeResource()
                        : List<Ptr<messages::VTQ_ResourceResponse>>::Make());
      });
}

// Grows the element to 1.2 times its size over 0.15 seconds, then sets it straight back to 1. An
// id the table does not have is ignored.
void GeneralResignationItemPanel::Pulse(int element) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> part = table ? table->GetEngineElementSceneObject(element) : nullptr;
  if (!part) return;
  Ref<ui::TweenScale> tween = ui::TweenScale::Begin(*part, kPulseSeconds, glm::vec3(kPulseScale));
  if (!tween) return;
  tween->SetOnFinished(Unbound<void()>([part] {
    if (part) part->GetTransform().SetLocalScale(glm::vec3(1));
  }));
}

void GeneralResignationItemPanel::OnFunction(int code) {
  if (ItemOperation) ItemOperation(code, Response);
}

// Key 900 closes the panel; other keys go to the owner through ItemOperation, together with the
// current record.
void GeneralResignationItemPanel::_OnFunction(int keyEvent) {
  if (keyEvent == 900) return OnClose();
  OnFunction(keyEvent);
}

void GeneralResignationItemPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  // A second close during the animation finds closing_ set and stops, so the owner's callback and
  // the destruction happen once.
  if (closing_ || !table) return;
  closing_ = true;
  HexagramPanelAnimations::PlayClose(*table, Bind(this, [this] {
    // The owner is told first, while the panel still exists.
    if (OnCloseCallBack) OnCloseCallBack();
    Destroy(*this);
  }));
}

void GeneralResignationItemPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralResignationItemPanel>();
}

// ---- a row of the choice ----

void GeneralResignationSelectItem::ButtonText(int code) {
  // Code 1 gives the replace text and any other code the wear text, matching the panel's
  // EntryType.
  ShowText(ButtonLabel, Consts().Get(code == 1 ? kReplaceText : kWearText));
}

void GeneralResignationSelectItem::Init(const Item& d) {
  // Choose takes the instance id from here when the button is clicked.
  Response = d;
  if (!d || !d->Detail()) return;
  const messages::VTQ_WuQiDetailResponse& detail = *d->Detail();
  ShowName(NameLabel, detail.Trait(), detail.Name().Str());
  ShowText(LevelLabel, LevelLine(detail.Level()));
  ShowIcon(IconSprite, detail.IconID());
  ShowFrame(FrameSprite, detail.Trait());
  // Emptied first, because a hexagram with one attribute would otherwise leave the second line of
  // the row's earlier content standing.
  ClearTexts(FirstLine, kLines);
  if (detail.AttributeMap1()) ShowLines(FirstLine, AttributeLines(detail.AttributeMap1()));
}

void GeneralResignationSelectItem::OnFunction() {
  if (ButtonClick) ButtonClick(Ref<GeneralResignationSelectItem>(this));
}

void GeneralResignationSelectItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void GeneralResignationSelectItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralResignationSelectItem>();
}

// ---- the choice ----

void GeneralResignationListPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData()) HexagramPanelAnimations::PlayOpen(*table);
}

// EntryType has to be set before this call, since the button texts are chosen from the value it
// has here.
void GeneralResignationListPanel::Init(int idx, const List<Item>& resignations) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The slot index is an offset from element 100, so index 2 colours label 102.
  VTRefDataExtension::SetGradientColor(*table, idx + FirstSlotLabel, kChosenTop, kChosenBottom);
  const int entryType = EntryType;
  VTRefDataExtension::UpdateListRef<GeneralResignationSelectItem, Item>(
      *this, RowList, RowTemplate, items, resignations,
      [this, entryType](GeneralResignationSelectItem& row, const Item& item) {
        row.ButtonText(entryType);
        row.ButtonClick = Bind(this, &GeneralResignationListPanel::Choose);
        row.Init(item);
      },
      [self = Ref<GeneralResignationListPanel>(this)] {
        // Runs as the list's completion callback, so the panel and its table are looked up again
        // before the rows are laid out.
        Ref<core::IVTRefData> t = self ? self->RefData() : nullptr;
        if (t) VTRefDataExtension::Reposition(*t, RowList, true, false, true);
      });
}

// Sends the request and closes without waiting for an answer. A row without a record is ignored
// and leaves the panel open.
void GeneralResignationListPanel::Choose(Ref<GeneralResignationSelectItem> row) {
  if (!row || !row->Response) return;
  // Entry type 0 sends change 1 (wear) and type 1 sends change 2 (replace); other types send
  // nothing and just close.
  if (EntryType == 0 || EntryType == 1) {
    net::RequestFactory::SendVTQ_GeneralHexagramRequest(
        kWearRequest, GeneralId, EntryType == 0 ? kWearChange : kReplaceChange,
        row->Response->Instance_id());
  }
  OnClose();
}

void GeneralResignationListPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (closing_ || !table) return;
  closing_ = true;
  HexagramPanelAnimations::PlayClose(*table, Bind(this, [this] { Destroy(*this); }));
}

void GeneralResignationListPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void GeneralResignationListPanel::Describe(engine::ComponentRegistry& registry) {
  // The row component is registered along with its list, so callers need only this Describe.
  GeneralResignationSelectItem::Describe(registry);
  registry.Register<GeneralResignationListPanel>();
}

// ---- the totals ----

void GeneralResignationAllAttributePanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  if (Ref<core::IVTRefData> table = RefData()) HexagramPanelAnimations::PlayOpen(*table);
}

void GeneralResignationAllAttributePanel::Init(const Ptr<messages::HexagramAttributesAll>& all) {
  Ref<core::IVTRefData> table = RefData();
  if (!all || !table) return;
  // AttributeLines is iterated as plain strings, while UpdateListRef is given a List, hence the
  // copy. Without an attribute map the list stays empty and the rows are updated to none.
  auto lines = List<std::string>::Make();
  if (all->AttributeMap1()) {
    for (const std::string& line : GearQualityCell::AttributeLines(all->AttributeMap1())) {
      lines.Add(line);
    }
  }
  VTRefDataExtension::UpdateListRef<ui::AttributeLabelItem, std::string>(
      *this, RowList, RowTemplate, items, lines,
      [](ui::AttributeLabelItem& row, const std::string& line) { row.Init(line); },
      [self = Ref<GeneralResignationAllAttributePanel>(this), empty = lines.Empty()] {
        Ref<core::IVTRefData> t = self ? self->RefData() : nullptr;
        if (!t) return;
        VTRefDataExtension::Reposition(*t, RowList, true, false, true);
        VTRefDataBaseExtension::SetVisible(*t, NoLinesMark, empty);
      });
  // Set here as well as in the completion callback, so the mark is right however late that
  // callback runs.
  VTRefDataBaseExtension::SetVisible(*table, NoLinesMark, lines.Empty());
  VTRefDataBaseExtension::SetVisible(*table, NoDescMark, all->Desc().Str().empty());
  VTRefDataExtension::SetText(*table, DescLabel, all->Desc().Str());
}

void GeneralResignationAllAttributePanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (closing_ || !table) return;
  closing_ = true;
  HexagramPanelAnimations::PlayClose(*table, Bind(this, [this] { Destroy(*this); }));
}

void GeneralResignationAllAttributePanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void GeneralResignationAllAttributePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralResignationAllAttributePanel>();
}

}  // namespace vt::gear
