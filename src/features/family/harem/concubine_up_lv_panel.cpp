/*
 * Turns a concubine's record into hearts, a full mark and a list of favour item buttons, and turns
 * presses on those buttons into requests to the server. FillFavourItems does the filling for
 * whichever form calls it: it writes the id, position and full flag into a button, then calls Init
 * to draw it. A press is timed by Step, run from Update once a frame, which tells a tap from a
 * hold. A hold sends one use, then stands still on WaitServerCallBack until a fill with isUpdate
 * set clears that flag.
 */
#include "features/family/harem/concubine_up_lv_panel.h"

#include <cstdlib>

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "resources/tips/get_new_mount_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::family {
namespace {

using core::VTRefDataBaseExtension;
using messages::UpdateBelleResource;
using ui::VTRefDataExtension;

// Seconds between a call to ShowCounts and the writing of the labels.
constexpr float kCountDelay = 0.1f;

// The constants hold seconds as decimal text; a text that is no number counts as none.
float Seconds(int32_t textId) {
  const std::string text = app::ConstDict::Instance()->Get(textId);
  char* end = nullptr;
  // Reading stops at the first character that does not fit, so "2.5x" gives 2.5; the end pointer
  // stays at the start when no number was found at all.
  const float value = std::strtof(text.c_str(), &end);
  return end == text.c_str() ? 0.0f : value;
}

}  // namespace

// The item. ------------------------------------------------------------------------------

void ConcubineUpLVItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  // A length that reads as 0 ends a hold on its first step, before any repeat is sent.
  longPressingMaxTime = Seconds(kHoldLengthText);
  longPressingIntervalMaxTime = Seconds(kHoldPaceText);
}

// Draws the entry, and may be called again on the same button whenever the list is refilled. The
// entry is stored before the checks, so a null one also replaces the old and makes a pending
// ShowCounts do nothing.
void ConcubineUpLVItem::Init(const Ptr<UpdateBelleResource>& entry) {
  entry_ = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!entry || !table) return;
  const Ptr<messages::VTQ_ResourceResponse>& resource = entry->Resource();
  if (item) {
    item->SetResponse(resource);
    if (Object().ActiveInHierarchy()) ShowCounts();
  } else if (!loadingCell_ && table->Exist(CellMount)) {
    // Set before the request, so a second Init during the load does not ask for another cell, and
    // a callback that runs at once still has the last word on the flag.
    loadingCell_ = true;
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *table, CellMount, kItemCell, static_cast<int>(app::VTLResType::PrefabUIComponent),
        Bind(this, [this](Ref<ui::ItemCellView> cell) {
          loadingCell_ = false;
          // A failed load leaves both the cell and the flag empty, so the next Init tries again.
          if (!cell) return;
          cell->SetClickEvent(
              Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> tapped) {
                auto finder = core::VTServices::Find<ui::IItemSourceFinder>();
                auto record =
                    tapped ? tapped->GetResponse<messages::VTQ_ResourceResponse>() : nullptr;
                if (finder && record) finder->OpenFindView(record, 0);
              }));
          cell->SetMode(ui::ItemCellView::Mode::Simple);
          // Reads the entry held now, not the one that started the load, because Init may have run
          // again in between.
          cell->SetResponse(entry_ ? entry_->Resource() : nullptr);
          item = cell;
          if (Object().ActiveInHierarchy()) ShowCounts();
        }));
  }
  if (table->Exist(FavourLabel)) {
    VTRefDataExtension::SetText(
        *table, FavourLabel,
        Format("{0}+{1}", app::ConstDict::Instance()->Get(kFavourText), entry->FavorDegree()));
  }
  if (table->Exist(ButtonLabel))
    VTRefDataExtension::SetText(*table, ButtonLabel, entry->BttonName().Str());
  ShowCounts();
}

void ConcubineUpLVItem::ShowCounts() {
  // The labels are written after the delay from whatever entry is held by then, so several calls
  // in a row all end with the newest item's figures.
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this] {
             Ref<core::IVTRefData> table = RefData();
             if (!entry_ || !entry_->Resource() || !table) return;
             const auto& resource = entry_->Resource();
             const int64_t owned = OwnedOfResource(resource);
             if (table->Exist(OwnedLabel)) {
               VTRefDataExtension::SetText(
                   *table, OwnedLabel,
                   owned <= 0 ? "[FF0000]0[-]" : app::Utils::GetValString(owned, 99999));
             }
             if (table->Exist(NameLabel)) {
               VTRefDataExtension::SetText(
                   *table, NameLabel,
                   Format("{0}-{1}", resource->Resource().Str(), resource->Num()));
             }
           }),
      kCountDelay, this);
}

void ConcubineUpLVItem::Use(FamilyOperation operation) {
  // The item is named to the server by its position in the record's list, not by an id, so Index
  // must match the order of the list last received.
  SendFamily(operation, ConcubineId, Index);
}

// Each press starts its press time afresh; a press on a full bar sends nothing.
void ConcubineUpLVItem::OnFunction(int code) {
  (void)code;
  // Clearing isPress here is what makes the release that follows send nothing. The trigger may be
  // empty, in which case a full bar just ignores the press.
  if (IsFull) {
    if (OnFullTrigger) OnFullTrigger();
    isPress = false;
    isLongPress = false;
    WaitServerCallBack = false;
    return;
  }
  isPress = true;
  isLongPress = false;
  longPressingTime = 0;
  // Must come from the same clock that Update hands to Step, since Step subtracts one from the
  // other.
  pressTime = static_cast<float>(Scene().GetTime().ScaledTime());
}

void ConcubineUpLVItem::OnFunctionRelease() {
  // isPress is still set only if no hold has begun. Let go after 0.1 seconds and one use is sent;
  // let go after 0.4, when Step has already turned the press into a hold, and none is.
  if (isPress) Use(UseFavourItem);
  isPress = false;
  isLongPress = false;
  WaitServerCallBack = false;
}

void ConcubineUpLVItem::Update() {
  Step(static_cast<float>(Scene().GetTime().ScaledTime()),
       static_cast<float>(Scene().GetTime().DeltaTime()));
}

void ConcubineUpLVItem::Step(float now, float delta) {
  // While an answer is awaited neither clock below advances, so a slow server does not eat into
  // the hold's total time.
  if (isLongPress && !WaitServerCallBack) {
    // A hold that filled the bar goes no further: the next use would be refused anyway.
    if (IsFull) {
      isLongPress = false;
      return;
    }
    longPressingTime += delta;
    // The total is tested before the pace, so on a frame where both run out the end of the hold is
    // sent and no further use.
    if (longPressingTime >= longPressingMaxTime) {
      longPressingIntervalTime = 0;
      longPressingTime = 0;
      isLongPress = false;
      return Use(EndFavourHold);
    }
    longPressingIntervalTime += delta;
    if (longPressingIntervalTime >= longPressingIntervalMaxTime) {
      longPressingIntervalTime = 0;
      // Raised before sending, so an answer handled during the send could still lower it.
      WaitServerCallBack = true;
      Use(UseFavourItem);
    }
    return;
  }
  if (isPress && now - pressTime >= kLongPressTime) {
    // The press becomes a hold: with isPress down, the later release sends no extra use.
    isPress = false;
    isLongPress = true;
    pressTime = 0;
    // Starting with a full interval makes the first use go out on the next step; later ones wait
    // the whole pace. At a pace of 0.3 and frames of 0.1, the next use follows about three counted
    // frames after the answer.
    longPressingIntervalTime = longPressingIntervalMaxTime;
  }
}

void ConcubineUpLVItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineUpLVItem>([](engine::ComponentDescriber<ConcubineUpLVItem>& d) {
    // The described name belongs to the wrapper without arguments, which passes code 0 on.
    d.Method("OnFunction", &ConcubineUpLVItem::OnPress);
    d.Method("OnFunctionRelease", &ConcubineUpLVItem::OnFunctionRelease);
  });
}

// The panel. -----------------------------------------------------------------------------

void ConcubineUpLVPanel::SetHeartElement(const Ref<engine::SceneObject>& heart) {
  Ref<core::IVTRefData> table = RefData();
  // A heart template already in the table is kept, so handing one in again changes nothing.
  if (table && heart && !table->Exist(HeartTemplate)) {
    table->SetElement(HeartTemplate, engine::Value(heart));
  }
}

void ConcubineUpLVPanel::UpdateData(const Ptr<messages::BelleData>& belle, bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!belle || !table) return;
  // No full-bar callback is given, so on this panel a press on a full bar has no effect.
  FillFavourItems(*table, _items, _progressList, *belle, isUpdate, kHeartSize, nullptr);
}

void ConcubineUpLVPanel::AttributeBubble(const std::vector<std::string>& texts) {
  Ref<core::IVTRefData> table = RefData();
  if (table) FloatFavourTexts(*table, texts);
}

void FillFavourItems(core::IVTRefData& table, std::vector<Ref<ConcubineUpLVItem>>& items,
                     std::vector<Ref<ConcubineHeart>>& hearts, const messages::BelleData& belle,
                     bool isUpdate, int heartSize, const Callback<void()>& onFull) {
  ShowHearts(table, ConcubineUpLVPanel::HeartRow, ConcubineUpLVPanel::HeartTemplate, hearts,
             belle.RelationMaxLevel(), belle.RelationLevel(), heartSize);
  // Reaching the maximum counts as full, and so does passing it: 100 of 100 is full, 99 of 100 is
  // not.
  const bool full = belle.FavorDegree() >= belle.MaxFavorDegree();
  if (table.Exist(ConcubineUpLVPanel::FullMark)) {
    VTRefDataBaseExtension::SetVisible(table, ConcubineUpLVPanel::FullMark, full);
  }
  // Without a list of items the hearts and the mark are still redrawn, but the buttons keep their
  // state.
  if (!belle.UpdateResources()) return;
  int position = 0;
  const int32_t id = belle.Id();
  VTRefDataExtension::UpdateListRef<ConcubineUpLVItem, Ptr<UpdateBelleResource>>(
      table, ConcubineUpLVPanel::ItemRow, ConcubineUpLVPanel::ItemTemplate, items,
      belle.UpdateResources(),
      [&](ConcubineUpLVItem& button, const Ptr<UpdateBelleResource>& entry) {
        // A plain redraw must not clear the flag, or a hold would send its next use before the
        // last was answered.
        if (isUpdate) button.WaitServerCallBack = false;
        button.ConcubineId = id;
        // Counts from 0 in the order the entries are visited; Use sends this number.
        button.Index = position++;
        button.IsFull = full;
        button.OnFullTrigger = onFull;
        button.Init(entry);
      },
      nullptr, nullptr, true);
}

void FloatFavourTexts(core::IVTRefData& table, const std::vector<std::string>& texts) {
  // Having no texts or no mount is normal here and simply shows nothing.
  if (texts.empty() || !table.Exist(ConcubineUpLVPanel::BubbleMount)) return;
  if (auto feedback = core::VTServices::Find<resources::IFeedbackTexts>()) {
    feedback->Show(table.GetEngineElementSceneObject(ConcubineUpLVPanel::BubbleMount), texts);
  }
}

void ConcubineUpLVPanel::Describe(engine::ComponentRegistry& registry) {
  // The item type is registered along with the panel, so registering the panel covers both.
  ConcubineUpLVItem::Describe(registry);
  registry.Register<ConcubineUpLVPanel>();
}

}  // namespace vt::family
