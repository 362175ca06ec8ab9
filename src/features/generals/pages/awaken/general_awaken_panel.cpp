/*
 * Drives the awakening page of a general and the two sub-panels it opens, the holy awakening and
 * the attribute list. SetGeneral sends a query, and _OnInit reads the answer from VTThriftData:
 * the operation type picks the ordinary or the holy group, the response type decides which texts,
 * stars and attributes are refilled. OnFunction and ConfirmHoly send the awakening itself and
 * first keep the next-level map in nextDict, which _OnInit falls back on when the answer brings no
 * map. After a holy step, UpdateGeneralAttribute waits for the star level to change and then opens
 * the before-and-after tip from the copies ConfirmHoly made. The sub-panels clone their cells from
 * templates on the page, so they need the page's widget table as well as their own.
 */
#include "features/generals/pages/awaken/general_awaken_panel.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/finder/find_view.h"
#include "features/generals/pages/abilities/special_attribute_item.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/awakening_extras.h"
#include "protocol/general/general_attribute.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/general_growth.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/render/render_queue_setting.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;

constexpr int kUIParticle = 19;
constexpr int kStarsPerRow = 5;
constexpr int kLoadPriority = 50;
constexpr float kHolyCostScale = 0.8f;
constexpr int kScrollAfterFrames = 3;
constexpr const char* kShort = "[FF0000]";
// On the pages' parchment the count that suffices is written in ink; what falls short in red.
constexpr const char* kEnough = "[1F1A17]";
const protocol::String kLevelEntry("level");
const protocol::String kTalentEntry("talent");
// The parts of a cost cell the awakening leaves out; the holy panel's cells keep their count (8).
const std::vector<int> kOrdinaryCostParts = {4, 5, 6, 7, 8, 9, 11, 16, 21, 30};
const std::vector<int> kHolyCostParts = {4, 5, 6, 7, 9, 11, 16, 21, 30};

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// What the player holds of a cost: an item in the bag, else the currency it names.
int64_t OwnedCount(const Ptr<VTQ_ResourceResponse>& record) {
  if (!record) return 0;
  if (record->ItemDetail()) {
    return state::PlayerBagMgr::Instance()->GetItemNumByK2(record->ItemDetail()->ItemId());
  }
  // Reached when the record carries no item detail, so the cell view's own lookup supplies the
  // count.
  return ui::ItemCellView::GetVTQ_ResourceNum(record);
}

// The children are gathered into a separate list before any is destroyed, because destroying them
// while walking by index could shift the remaining ones and skip some.
void ReleaseEffects(engine::Transform& star) {
  std::vector<Ref<engine::SceneObject>> children;
  children.reserve(static_cast<size_t>(star.ChildCount()));
  for (int i = 0; i < star.ChildCount(); ++i) children.emplace_back(&star.GetChild(i).Object());
  for (const Ref<engine::SceneObject>& child : children) {
    if (child) child->Scene().Destroy(child);
  }
}

void ShowIfThere(core::IVTRefData& table, int id, bool shown) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, shown);
}

std::map<std::string, std::string> PlainMap(const GeneralAwakenPanel::Texts& map) {
  std::map<std::string, std::string> out;
  if (!map) return out;
  for (const auto& [key, value] : map) out[key.Str()] = value.Str();
  return out;
}

}  // namespace

// Splits a level into rows of five stars. Level 7 gives starKey (7+4)/5 = 2, litStars 2, stage 2,
// nameKey 2 and descKey 1. Level 10 keeps starKey 2 with all 5 stars lit, but its stage is already
// 3, since stage rounds down where starKey rounds up. Negative levels count as 0.
AwakenStage AwakenStageOf(int32_t level) {
  AwakenStage s;
  const int32_t l = std::max(level, 0);
  s.starKey = (l + kStarsPerRow - 1) / kStarsPerRow;
  // A multiple of five shows a full row rather than an empty one. Level 0 falls under this too:
  // five lit stars, with starKey 0.
  s.litStars = l % kStarsPerRow == 0 ? kStarsPerRow : l % kStarsPerRow;
  s.stage = l / kStarsPerRow + 1;
  // Names start at key 2, which stages 1 to 3 share; from there the key runs one behind the stage,
  // so stage 4 reads key 3.
  s.nameKey = s.stage > 2 ? s.stage - 1 : 2;
  s.descKey = s.stage - 1;
  return s;
}

// ---- the holy panel ----

void GeneralHolyPanel::SetHolyItem(int64_t replaceCount, int64_t totalNeedNum, bool isSatisfy) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SubstituteSprite)) return;
  VTRefDataBaseExtension::SetVisible(*table, SubstituteSprite, !isSatisfy);
  // The count goes with its item.
  ShowIfThere(*table, SubstituteLabel, !isSatisfy);
  if (isSatisfy || !table->Exist(SubstituteLabel)) return;
  VTRefDataExtension::SetText(*table, SubstituteLabel,
                              ui::HaveNeedText(replaceCount, totalNeedNum, kShort, kEnough));
}

void GeneralHolyPanel::OnFunction() {
  // The callback runs before OnClose, because without a close animation OnClose destroys the panel
  // at once.
  if (OnClickButton) OnClickButton();
  OnClose();
}

void GeneralHolyPanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ConfirmKey: return OnFunction();
    case CloseKey: return OnClose();
    case SubstituteTipKey: {
      Ref<core::IVTRefData> table = RefData();
      // The tip's item is rebuilt from the widgets: its icon is the number in the sprite's name,
      // or 0 when that does not parse, and its id is the value stored in SubstituteItemValue.
      const std::string* sprite = table && table->Exist(SubstituteSprite)
                                      ? VTRefDataExtension::GetSpriteName(*table, SubstituteSprite)
                                      : nullptr;
      if (!sprite) return;
      const int32_t icon = TryParseInt32(*sprite).value_or(0);
      auto item = MakePtr<VTQ_ResourceResponse>();
      item->SetResource_id(table->GetElement<int32_t>(SubstituteItemValue));
      item->SetIcon(icon);
      return resources::DialogMgr::Instance()->SetItemData(
          item, resources::ItemDescriptionTip::kComponent, "");
    }
    default: break;
  }
}

void GeneralHolyPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  // A second close, for instance a press on the close key while the animation is running, must not
  // start the animation or the destruction again. The flag is never reset, as the panel ends here.
  if (closing_) return;
  closing_ = true;
  auto destroy =
      Bind(this, [this] { Object().Scene().Destroy(Ref<engine::SceneObject>(&Object())); });
  // Without a close animation nothing would call destroy later, so it is called directly.
  if (!table || !table->Exist(CloseAnimation)) return destroy();
  VTRefDataExtension::StartAnimation(*table, CloseAnimation, false, true, destroy);
}

void GeneralHolyPanel::_OnEable() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true);
  }
}

void GeneralHolyPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralHolyPanel>();
}

// ---- the attribute list ----

Ref<engine::SceneObject> GeneralAwakenAttributePanel::GetLineSprite() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(LineTemplate) ? table->GetEngineElementSceneObject(LineTemplate)
                                             : nullptr;
}

void GeneralAwakenAttributePanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(CloseAnimation)) {
    VTRefDataExtension::StartAnimation(*table, CloseAnimation, false, true);
  }
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void GeneralAwakenAttributePanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void GeneralAwakenAttributePanel::_OnEable() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true);
  }
}

void GeneralAwakenAttributePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralAwakenAttributePanel>();
}

// ---- the page ----

void GeneralAwakenPanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kAwakenResponse);
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int id : {OrdinaryGroup, HolyGroup, SpecialGroup}) ShowIfThere(*table, id, false);
  }
}

void GeneralAwakenPanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kAwakenResponse);
  // Only a page that was given a general has registered with GeneralMgr, hence the flag.
  // HasInstance keeps teardown from asking for a manager that does not exist.
  if (listening_ && state::GeneralMgr::HasInstance())
    state::GeneralMgr::Instance()->Unregister(this);
  VTRefThriftBehaviour::_OnDestroy();
}

// The general already on show only gets a fresh query, so its page stays visible while the answer
// is on its way. Another general first clears the page: the groups are hidden and the rotation is
// stopped before the request goes out, so the old general's data is not seen under the new one.
void GeneralAwakenPanel::SetGeneral(const Ptr<VTQ_GeneralResponse>& general) {
  if (!general) return;
  if (currentGeneral && currentGeneral->General_id() == general->General_id()) {
    net::RequestFactory::SendVTQ_GeneralAwakenRequest(Query, general->General_id());
    return;
  }
  RotationAnimation(false);
  if (Ref<core::IVTRefData> table = RefData()) {
    ShowIfThere(*table, OrdinaryGroup, false);
    ShowIfThere(*table, HolyGroup, false);
    // Brings both groups back to full alpha, so that a fade from an earlier holy step does not
    // carry over to the next general.
    ResetUIWidgetAlphaValue();
    ShowIfThere(*table, SpecialGroup, false);
  }
  currentGeneral = general;
  net::RequestFactory::SendVTQ_GeneralAwakenRequest(Query, general->General_id());
  app::VTGeneralIconLoader::LoadIconTexture(
      general->Icon(), Bind(this, [this](Ptr<engine::Texture> texture, bool) {
        Ref<core::IVTRefData> table = RefData();
        // A failed load leaves the portrait as it is.
        if (texture && table && table->Exist(Portrait)) {
          VTRefDataExtension::SetTexture(*table, Portrait, texture);
        }
      }));
  // Registers once, with the first general; later generals reuse the registration, since
  // UpdateGeneralAttribute compares ids with currentGeneral on each call.
  if (!listening_) {
    state::GeneralMgr::Instance()->Register(this, false);
    listening_ = true;
  }
}

// The level travels as text among the attribute lines. A null map, a missing entry and text that
// is not a number all give level 0.
int32_t GeneralAwakenPanel::GetCurrentLv(const Texts& map) {
  if (!map || !map.ContainsKey(kLevelEntry)) return 0;
  return TryParseInt32(map.Get(kLevelEntry).Str()).value_or(0);
}

// Joins the attribute lines with line breaks, leaving out the level and moving the talent to the
// end wherever the map holds it. Entries level "12", "a", talent "t" and "b" give "a", "b" and "t"
// on three lines. A null map clears the text and draws the stars of level 0.
void GeneralAwakenPanel::FillData(core::IVTRefData& table, const Texts& map, int textId, int starId,
                                  const EffectLoaded& onEffectLoaded) {
  // The buffer is a member shared by all calls, so it has to be emptied first or the previous text
  // would lead the new one.
  sb.clear();
  if (map) {
    for (const auto& [key, value] : map) {
      if (key == kLevelEntry || key == kTalentEntry) continue;
      if (!sb.empty()) sb += '\n';
      sb += value.Str();
    }
    if (map.ContainsKey(kTalentEntry)) {
      if (!sb.empty()) sb += '\n';
      sb += map.Get(kTalentEntry).Str();
    }
  }
  if (table.Exist(textId)) VTRefDataExtension::SetText(table, textId, sb);
  FillStageData(table, GetCurrentLv(map), starId, onEffectLoaded);
}

// Draws one row of five stars, whose widget ids run on from starId. At level 7 starKey is 2, so
// the first two stars take the lit image with kGlowEffect and the other three the plain one. Level
// 12 has starKey 3 and takes kBrightGlowEffect, while levels up to 5 get no effect.
void GeneralAwakenPanel::FillStageData(core::IVTRefData& table, int32_t level, int starId,
                                       const EffectLoaded& onEffectLoaded) {
  const AwakenStage s = AwakenStageOf(level);
  const int32_t image = app::ConstDict::Instance()->GetI32DictValue(kStarImages, s.starKey, 0);
  const int32_t effect = s.starKey == 2 ? kGlowEffect : s.starKey > 2 ? kBrightGlowEffect : 0;
  for (int k = 0; k < kStarsPerRow; ++k) {
    const int id = starId + k;
    if (!table.Exist(id)) continue;
    // Old effects go before new ones are added, even on stars that turn dark; otherwise each
    // refill would leave another effect on the same star.
    if (engine::Transform* star = table.GetEngineElementTransform(id)) ReleaseEffects(*star);
    const bool lit = k < s.litStars;
    VTRefDataExtension::SetSpriteName(table, id, lit ? image + ui::kLitStarSpriteOffset : image);
    if (!lit || effect == 0) continue;
    VTRefDataBaseExtension::InstantiatePoolUnit<engine::Transform>(
        table, id, effect, kUIParticle,
        Unbound<void(Ref<engine::Transform>)>([onEffectLoaded](Ref<engine::Transform> loaded) {
          // Effects arrive through a callback, so a caller that wants to adjust them, as FillHoly
          // does with the render queue, passes onEffectLoaded; the page itself passes null.
          if (loaded && onEffectLoaded) onEffectLoaded(Ref<engine::SceneObject>(&loaded->Object()));
        }));
  }
}

void GeneralAwakenPanel::RotationAnimation(bool on) {
  if (Ref<core::IVTRefData> table = RefData()) ShowIfThere(*table, RotationTween, on);
}

void GeneralAwakenPanel::ResetUIWidgetAlphaValue() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id : {OrdinaryGroup, HolyGroup}) {
    if (table->Exist(id)) VTRefDataExtension::SetAlpha(*table, id, 1.0f);
  }
}

std::string GeneralAwakenPanel::StageTitle(int32_t level) const {
  return app::ConstDict::Instance()
      ->GetStringDictValue(kStageNames, AwakenStageOf(level).nameKey)
      .Str();
}

// Works in two independent steps: the operation type chooses the visible group, then the response
// type chooses what to refill. Without response data or a widget table nothing changes.
void GeneralAwakenPanel::_OnInit() {
  const Ptr<messages::VTQ_GeneralAwakenResponse>& r = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!r || !table) return;
  if (r->OperationType() == Holy) {
    ShowIfThere(*table, HolyGroup, true);
    // After a holy step the ordinary group stays in place until the animation has run, and its
    // callback hides it. A full answer, as when the page is first filled, or a page without the
    // animation hides it at once.
    if (r->RespType() != FullData && table->Exist(HolyAnimation)) {
      VTRefDataExtension::StartAnimation(*table, HolyAnimation, true, true, Bind(this, [this] {
        if (Ref<core::IVTRefData> t = RefData()) {
          ShowIfThere(*t, OrdinaryGroup, false);
        }
      }));
    } else {
      ShowIfThere(*table, OrdinaryGroup, false);
    }
    RotationAnimation(true);
  } else if (r->OperationType() == Ordinary) {
    ShowIfThere(*table, OrdinaryGroup, true);
    ShowIfThere(*table, HolyGroup, false);
    // The groups' alpha is restored here because a holy animation may have run on this page
    // before.
    ResetUIWidgetAlphaValue();
    FillOrdinaryCost(*table);
  }

  if (r->RespType() == AwakenAnswer) {
    // The level the answer reached: the server's own map when it sent one, else the next-level
    // map kept from the request, which the answer then keeps as its current one.
    Texts reached = r->AwakenAttributeMap() ? r->AwakenAttributeMap() : nextDict;
    if (reached) {
      FillData(*table, reached, CurrentText, CurrentStars, nullptr);
      FillData(*table, reached, CurrentTextToo, CurrentStarsToo, nullptr);
      const int32_t level = GetCurrentLv(reached);
      if (table->Exist(StageName))
        VTRefDataExtension::SetText(*table, StageName, StageTitle(level));
      // Looks only for the attribute unlocked exactly at the level just reached, as SetState
      // lights a cell and never darkens it. The cells of lower levels were lit when BindSpecials
      // filled the list.
      for (const Ref<SpecialAttributeItem>& item : items) {
        if (item && item->Response() && item->Response()->NeedLvl() == level) {
          item->SetState(level);
          break;
        }
      }
      // Stored in the response because FillHoly, ConfirmHoly and OnAttributesLoaded later read the
      // current level from there and would otherwise find no map.
      if (!r->AwakenAttributeMap()) r->SetAwakenAttributeMap(reached);
      // The kept map has served its answer; left in place, it could pass for the level reached by
      // a later one.
      nextDict = Texts();
    }
    if (r->NextAwakenAttributeMap()) {
      FillData(*table, r->NextAwakenAttributeMap(), NextText, NextStars, nullptr);
    }
  } else if (r->RespType() == FullData) {
    if (r->AwakenAttributeMap()) {
      FillData(*table, r->AwakenAttributeMap(), CurrentText, CurrentStars, nullptr);
      FillData(*table, r->AwakenAttributeMap(), CurrentTextToo, CurrentStarsToo, nullptr);
    }
    if (r->NextAwakenAttributeMap()) {
      FillData(*table, r->NextAwakenAttributeMap(), NextText, NextStars, nullptr);
    }
    // Tests whether the server sent the field, not whether it holds anything: a list that was sent
    // but is empty still goes to BindSpecials, which then shows the empty hint. A missing
    // attribute map counts as level 0.
    if (r->__isset.specialList) BindSpecials(*table, GetCurrentLv(r->AwakenAttributeMap()));
  }
}

// The ordinary group has room for one cost, so only the first entry is shown. Without costs or the
// cost cell, the bar and the label are left untouched too.
void GeneralAwakenPanel::FillOrdinaryCost(core::IVTRefData& table) {
  const auto& costs = VTThriftData()->ResourceList();
  if (!costs || costs.Empty() || !table.Exist(CostCell)) return;
  const Ptr<VTQ_ResourceResponse>& first = costs[0];
  if (Ref<ui::ItemCellView> cell = table.GetEngineElement<ui::ItemCellView>(CostCell)) {
    cell->AddInvisible(kOrdinaryCostParts);
    cell->SetData(first);
  }
  const int64_t owned = OwnedCount(first);
  const int64_t needed = first ? first->Num() : 0;
  // A cost of nothing is met: the bar is full rather than divided by zero.
  const float fill =
      needed <= 0 ? 1.0f
                  : static_cast<float>(std::min<double>(1.0, static_cast<double>(owned) / needed));
  if (table.Exist(CostBar)) VTRefDataExtension::SetSliderValue(table, CostBar, fill);
  if (table.Exist(CostLabel)) {
    VTRefDataExtension::SetText(table, CostLabel, ui::HaveNeedText(owned, needed, kShort, kEnough));
  }
}

void GeneralAwakenPanel::BindSpecials(core::IVTRefData& table, int32_t level) {
  const Ptr<messages::VTQ_GeneralAwakenResponse>& r = VTThriftData();
  ShowIfThere(table, SpecialGroup, true);
  if (table.Exist(StageName)) VTRefDataExtension::SetText(table, StageName, StageTitle(level));
  // A list field that is null is replaced by an empty list, so the count and the update below need
  // no null case.
  auto specials =
      r->SpecialList() ? r->SpecialList() : List<Ptr<messages::SpecialAttribute>>::Make();
  ShowIfThere(table, EmptyHint, specials.Count() == 0);
  VTRefDataExtension::UpdateListRef<SpecialAttributeItem, Ptr<messages::SpecialAttribute>>(
      *this, SpecialTable, SpecialTemplate, items, specials,
      [level](SpecialAttributeItem& item, const Ptr<messages::SpecialAttribute>& special) {
        item.Init(special);
        item.SetState(level);
      },
      [this] {
        Ref<core::IVTRefData> t = RefData();
        if (!t || !t->Exist(SpecialTable)) return;
        // The cells are laid out before the scroll view is reset, so that the reset works with the
        // new layout.
        VTRefDataExtension::Reposition(*t, SpecialTable);
        engine::Transform* list = t->GetEngineElementTransform(SpecialTable);
        if (Ref<ui::UIScrollView> scroll =
                list ? list->Object().GetComponentInParent<ui::UIScrollView>() : nullptr) {
          scroll->ResetPosition();
        }
      });
}

// Leaves out null cells and those whose object is inactive, so the sub-panels copy just what the
// page currently displays.
std::vector<Ref<SpecialAttributeItem>> GeneralAwakenPanel::ShownItems() const {
  std::vector<Ref<SpecialAttributeItem>> shown;
  for (const Ref<SpecialAttributeItem>& item : items) {
    if (item && item->Object().ActiveSelf()) shown.push_back(item);
  }
  return shown;
}

// Every key needs an answer already received, since the costs and the next-level map come from it.
void GeneralAwakenPanel::OnFunction(int key) {
  const Ptr<messages::VTQ_GeneralAwakenResponse>& r = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!r || !table) return;
  switch (key) {
    case AwakenKey:
      if (!currentGeneral) return;
      // An ordinary step between a holy one and its star drops the tip that would follow.
      if (isHoly) {
        isHoly = false;
        beforeHolyGeneral = nullptr;
      }
      // Taken before the request is sent: the answer may come without a map of its own, and
      // _OnInit then uses this one as the level reached.
      nextDict = r->NextAwakenAttributeMap();
      return net::RequestFactory::SendVTQ_GeneralAwakenRequest(Awaken,
                                                               currentGeneral->General_id());
    case SourceKey:
      if (r->ResourceList() && !r->ResourceList().Empty()) {
        // Opens the finder for the same first cost that FillOrdinaryCost displays.
        FindView::OpenFindView(r->ResourceList()[0], 0);
      }
      return;
    case HolyKey:
      // Both sub-panels are loaded under this mount; a page without it opens neither.
      if (!table->Exist(SubPanelMount)) return;
      return app::LoadUnder<GeneralHolyPanel>(GeneralHolyPanel::kComponentId,
                                              *table->GetEngineElementTransform(SubPanelMount),
                                              Bind(this, &GeneralAwakenPanel::OnHolyLoaded),
                                              app::VTLResType::PrefabUIComponent, kLoadPriority);
    case AttributesKey:
      if (!table->Exist(SubPanelMount)) return;
      return app::LoadUnder<GeneralAwakenAttributePanel>(
          GeneralAwakenAttributePanel::kComponentId,
          *table->GetEngineElementTransform(SubPanelMount),
          Bind(this, &GeneralAwakenPanel::OnAttributesLoaded));
    default: break;
  }
}

void GeneralAwakenPanel::OnHolyLoaded(Ref<GeneralHolyPanel> panel) {
  // The load finishes later, so both the panel and the response are checked again before use.
  if (!panel || !VTThriftData()) return;
  panel->OnClickButton = Bind(this, &GeneralAwakenPanel::ConfirmHoly);
  FillHoly(*panel);
}

// Fills the holy panel from the page's current response: the level reached with its stage texts
// and attributes, then the costs, then the next level. Each part is skipped when its data is
// missing. The panel's own table receives the values, while the page's table supplies the
// templates to clone.
void GeneralAwakenPanel::FillHoly(GeneralHolyPanel& panel) {
  const Ptr<messages::VTQ_GeneralAwakenResponse>& r = VTThriftData();
  Ref<core::IVTRefData> h = panel.Init();
  Ref<core::IVTRefData> page = RefData();
  if (!h || !page) return;
  // Star effects over the panel draw above its own widgets.
  EffectLoaded above = [](const Ref<engine::SceneObject>& effect) {
    if (!effect) return;
    // An effect without this component keeps the render queue it came with.
    if (Ref<ui::RenderQueueSetting> queue = effect->GetComponent<ui::RenderQueueSetting>()) {
      queue->rendQ = kEffectRenderQueue;
      queue->setRenderQueue();
    }
  };
  auto consts = app::ConstDict::Instance();
  if (r->AwakenAttributeMap()) {
    FillData(*h, r->AwakenAttributeMap(), GeneralHolyPanel::CurrentText,
             GeneralHolyPanel::CurrentStars, above);
    const int32_t level = GetCurrentLv(r->AwakenAttributeMap());
    const AwakenStage s = AwakenStageOf(level);
    const std::string name = StageTitle(level);
    for (int id : {GeneralHolyPanel::StageName, GeneralHolyPanel::StageNameToo}) {
      if (h->Exist(id)) VTRefDataExtension::SetText(*h, id, name);
    }
    if (h->Exist(GeneralHolyPanel::StageLine)) {
      VTRefDataExtension::SetText(
          *h, GeneralHolyPanel::StageLine,
          s.stage == kLastStage ? "" : SafeFormat(Text(kStageLineText), name));
    }
    // The last stage is the dictionary's last key; a key it lacks counts as past the end.
    const Map<int32_t, protocol::String> names = consts->GetStringDict(kStageNames);
    // Walks the names counting down, so left is 0 only on the final key. With keys 1 to 5, descKey
    // 5 ends with left 0 and is last, descKey 3 stops with left 2 and is not, and descKey 9 is
    // never found, which leaves last true. An empty or missing dictionary leaves it false.
    bool last = false;
    if (names && names.Count() > 0) {
      last = true;
      int left = names.Count();
      for (const auto& [key, value] : names) {
        (void)value;
        --left;
        if (key == s.descKey) {
          last = left == 0;
          break;
        }
      }
    }
    // A text sent by the server wins. The dictionary's text is built only when there is none and a
    // further stage exists, so at the last stage the label is emptied.
    std::string desc = r->Desc().Str();
    if (desc.empty() && !last) {
      desc = SafeFormat(Text(kStageDescText), name,
                        consts->GetStringDictValue(kStageDescs, s.descKey).Str());
    }
    if (h->Exist(GeneralHolyPanel::DescLabel)) {
      VTRefDataExtension::SetText(*h, GeneralHolyPanel::DescLabel, desc);
    }
    engine::Transform* list = h->Exist(GeneralHolyPanel::SpecialTable)
                                  ? h->GetEngineElementTransform(GeneralHolyPanel::SpecialTable)
                                  : nullptr;
    Ref<engine::SceneObject> model =
        page->Exist(SpecialTemplate) ? page->GetEngineElementSceneObject(SpecialTemplate) : nullptr;
    ShowIfThere(*h, GeneralHolyPanel::EmptyHint, ShownItems().empty());
    if (list && model) {
      for (const Ref<SpecialAttributeItem>& shown : ShownItems()) {
        Ref<engine::SceneObject> clone = list->Object().Scene().Clone(*model, list);
        Ref<SpecialAttributeItem> copy =
            clone ? clone->GetComponent<SpecialAttributeItem>() : nullptr;
        if (!copy) continue;
        // Clones are switched on explicitly, so the result does not depend on whether the template
        // itself is active.
        clone->SetActive(true);
        copy->Init(shown->Response());
        copy->SetState(level);
      }
      VTRefDataExtension::Reposition(*h, GeneralHolyPanel::SpecialTable);
      // The scroll is moved some frames after the cells are placed, and by then the list may be
      // gone, so target is tested again when the call runs.
      Ref<engine::Transform> target(list);
      core::VTTickHelper::Waitfor(
          Bind(&panel,
               [target] {
                 if (!target) return;
                 if (Ref<ui::UIScrollView> scroll =
                         target->Object().GetComponentInParent<ui::UIScrollView>()) {
                   // Full drag amounts on both axes bring the end of the list into view.
                   scroll->SetDragAmount(1, 1, false);
                 }
               }),
          kScrollAfterFrames, core::FrameCountType::Update, &panel);
    }
  }
  if (r->ResourceList()) {
    const int64_t replaceCount = state::PlayerBagMgr::Instance()->GetItemNumByK2(kSubstituteItem);
    // Sums what is missing over all costs, without letting a surplus in one offset another.
    // Needing 10 with 4 held and 5 with 8 held gives a shortage of 6 and satisfied false, so the
    // substitute is counted against 6.
    int64_t shortage = 0;
    bool satisfied = true;
    engine::Transform* cells = h->Exist(GeneralHolyPanel::CostTable)
                                   ? h->GetEngineElementTransform(GeneralHolyPanel::CostTable)
                                   : nullptr;
    Ref<engine::SceneObject> model = page->Exist(HolyCostTemplate)
                                         ? page->GetEngineElementSceneObject(HolyCostTemplate)
                                         : nullptr;
    for (const Ptr<VTQ_ResourceResponse>& cost : r->ResourceList()) {
      if (!cost) continue;
      const int64_t owned = OwnedCount(cost);
      const int64_t needed = cost->Num();
      if (owned < needed) shortage += needed - owned;
      satisfied = satisfied && owned >= needed;
      // Only the drawing is skipped from here on. The shortage above is already counted, so
      // SetHolyItem gets the right totals even without cells to show.
      if (!cells || !model) continue;
      Ref<engine::SceneObject> clone = cells->Object().Scene().Clone(*model, cells);
      Ref<ui::ItemCellView> cell = clone ? clone->GetComponent<ui::ItemCellView>() : nullptr;
      if (!cell) continue;
      clone->SetActive(true);
      cell->SetScale(kHolyCostScale);
      // The parts hidden here leave the count label out of the list, because the text set below is
      // written into it.
      cell->AddInvisible(kHolyCostParts);
      cell->SetData(cost);
      if (Ref<core::IVTRefData> parts = cell->RefData();
          parts && parts->Exist(ui::ItemCellView::HaveNeedLabel)) {
        VTRefDataExtension::SetText(*parts, ui::ItemCellView::HaveNeedLabel,
                                    ui::HaveNeedText(owned, needed, kShort, kEnough));
        cell->SetVisible(ui::ItemCellView::HaveNeedLabel, true, true);
      }
      // The lambda copies the pointer to its cost, so each cell keeps opening its own item after
      // the loop has ended.
      cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>([cost](Ref<ui::ItemCellView>) {
        resources::DialogMgr::Instance()->SetItemData(
            cost, resources::ItemDescriptionTip::kComponent, "");
      }));
    }
    panel.SetHolyItem(replaceCount, shortage, satisfied);
    // Runs after the loop, once every clone is in the table.
    if (cells) VTRefDataExtension::Reposition(*h, GeneralHolyPanel::CostTable);
  }
  if (r->NextAwakenAttributeMap())
    FillData(*h, r->NextAwakenAttributeMap(), GeneralHolyPanel::NextText,
             GeneralHolyPanel::NextStars, above);
}

// Sends the holy step and keeps the state before it for the tip: currentDict holds the attributes
// now, holyDict those of the next level. From level 10, the tip would compare the maps of levels
// 10 and 11. The isHoly flag tells UpdateGeneralAttribute that the next star change belongs to
// this step.
void GeneralAwakenPanel::ConfirmHoly() {
  const Ptr<messages::VTQ_GeneralAwakenResponse>& r = VTThriftData();
  if (!r || !currentGeneral) return;
  isHoly = true;
  nextDict = r->NextAwakenAttributeMap();
  net::RequestFactory::SendVTQ_GeneralAwakenRequest(Awaken, currentGeneral->General_id());
  currentDict = r->AwakenAttributeMap();
  holyDict = r->NextAwakenAttributeMap();
  // A deep copy is needed because the tip compares the general before and after; a second pointer
  // to the same object would show any later change on both sides.
  beforeHolyGeneral = app::Utils::DeepCopyByBin(currentGeneral);
}

void GeneralAwakenPanel::OnAttributesLoaded(Ref<GeneralAwakenAttributePanel> panel) {
  Ref<core::IVTRefData> page = RefData();
  Ref<core::IVTRefData> p = panel ? panel->Init() : nullptr;
  // A page that never received attribute cells leaves the panel as it was loaded, without the
  // empty hint. The hint below covers cells that exist but are all inactive.
  if (!p || !page || items.empty() || !VTThriftData()) return;
  const int32_t level = GetCurrentLv(VTThriftData()->AwakenAttributeMap());
  const std::vector<Ref<SpecialAttributeItem>> shown = ShownItems();
  engine::Transform* list =
      p->Exist(GeneralAwakenAttributePanel::ItemTable)
          ? p->GetEngineElementTransform(GeneralAwakenAttributePanel::ItemTable)
          : nullptr;
  Ref<engine::SceneObject> model =
      page->Exist(SpecialTemplate) ? page->GetEngineElementSceneObject(SpecialTemplate) : nullptr;
  Ref<engine::SceneObject> line = panel->GetLineSprite();
  ShowIfThere(*p, GeneralAwakenAttributePanel::EmptyHint, shown.empty());
  if (!list || !model) return;
  // Whole groups of five, rounded down: 12 attributes give 2 separators, after the fifth and the
  // tenth, and 4 give none.
  size_t lines = shown.size() / kStarsPerRow;
  for (size_t i = 0; i < shown.size(); ++i) {
    Ref<engine::SceneObject> clone = list->Object().Scene().Clone(*model, list);
    if (Ref<SpecialAttributeItem> copy =
            clone ? clone->GetComponent<SpecialAttributeItem>() : nullptr) {
      clone->SetActive(true);
      copy->Init(shown[i]->Response());
      copy->SetState(level);
    }
    // A separator after every fifth attribute, as many as there are whole groups.
    if (lines > 0 && (i + 1) % kStarsPerRow == 0 && line) {
      Ref<engine::SceneObject> separator = list->Object().Scene().Clone(*line, list);
      if (separator) separator->SetActive(true);
      --lines;
    }
  }
  VTRefDataExtension::Reposition(*p, GeneralAwakenAttributePanel::ItemTable);
}

// Of the attribute changes reported, only a star level change of the general on show, following a
// confirmed holy step, gets through to the tip.
void GeneralAwakenPanel::UpdateGeneralAttribute(const std::any&, const std::any&, int32_t generalId,
                                                int32_t attributeType, state::AttributeValueType) {
  if (attributeType != static_cast<int32_t>(messages::GeneralAttribute::star_lvl)) return;
  if (!isHoly || !currentGeneral || generalId != currentGeneral->General_id()) return;
  // Cleared before the data is checked, so one confirmation leads to at most one tip, and
  // incomplete data does not leave the flag waiting for another change.
  isHoly = false;
  if (!currentDict || !holyDict || !beforeHolyGeneral) return;
  resources::DialogMgr::Instance()->OpenGeneralAwakenTip(beforeHolyGeneral, currentGeneral,
                                                         PlainMap(currentDict), PlainMap(holyDict));
  // Ends the rotation that _OnInit started when it showed the holy group.
  RotationAnimation(false);
}

// Registers the two sub-panels along with the page, so one call covers all three components.
void GeneralAwakenPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralAwakenPanel>();
  GeneralHolyPanel::Describe(registry);
  GeneralAwakenAttributePanel::Describe(registry);
}

}  // namespace vt::generals
