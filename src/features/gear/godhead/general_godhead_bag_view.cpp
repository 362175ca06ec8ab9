/*
 * Lists a player's godhead artifacts for one part of one general and lets him equip one. Open
 * loads the scene and Apply copies the general's data into the view; _OnStart then asks for the
 * artifacts by event, and the answer goes to FillBagItemData, which parses restrictions, orders
 * the items and fills the rows. A tap on a row leads through ClickItem to the operation view,
 * whose equip button calls back into Equip. The Meet tests and GetTip work by instance id, reading
 * sortList for the level and the shared restriction cache for the rest, so both must be filled
 * before they are asked.
 */
#include "features/gear/godhead/general_godhead_bag_view.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/managers/general_info_manager.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/gear/godhead/godhead_operation_view.h"
#include "net/request_factory.h"
#include "protocol/config/general_tables.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_WuQiBagResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
using ui::components::ConstFormat;
using ui::components::Consts;
using Items = List<Ptr<VTQ_WuQiBagResponse>>;

constexpr const char* kGreen = "42ff42";
constexpr const char* kRed = "ff4040";

std::string Text(int id) {
  return Consts().Get(id);
}

// ";"-separated whole numbers; empty pieces and pieces that are no number are skipped.
std::vector<int32_t> Ints(const std::string& text) {
  return TryParseInt32List(text, ';');
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

int32_t Level(const Ptr<VTQ_WuQiBagResponse>& item) {
  // A missing item or missing details count as level 0.
  return item && item->Detail() ? item->Detail()->RequiredLevel() : 0;
}

int32_t Trait(const Ptr<VTQ_WuQiBagResponse>& item) {
  return item && item->Detail() ? item->Detail()->Trait() : 0;
}

// The cache belongs to the player who signed in when it was filled.
int32_t& LimitOwner() {
  static int32_t owner = 0;
  return owner;
}

}  // namespace

// ---- a row ----

void GeneralGodheadBagItem::Init(const Ptr<VTQ_WuQiBagResponse>& resp) {
  // Stored before the cell exists, because the load callback below reads it when it finishes.
  shown_ = resp;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp || !resp->Detail()) return;
  const messages::VTQ_WuQiDetailResponse& detail = *resp->Detail();
  VTRefDataExtension::SetText(*table, LevelLabel, ConstFormat(kLevelText, detail.RequiredLevel()));
  VTRefDataExtension::SetText(*table, LimitLabel, detail.NeedStr().Str());
  VTRefDataExtension::SetText(*table, NameLabel, detail.Name().Str());
  if (_item) return _item->SetData(resp);
  // Only one cell is loaded per row. If Init gets item A and then B before the load ends, the
  // pending callback shows B.
  if (loading_) return;
  loading_ = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, CellMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        // Cleared even when the load fails, so the next Init can try again.
        loading_ = false;
        if (!cell) return;
        _item = cell;
        cell->SetScale(kCellScale);
        cell->SetMode(ui::ItemCellView::Mode::Simple);
        cell->AddInvisible(false, {ui::ItemCellView::CountLabel});
        cell->SetData(shown_);
        // The cell's own tap chooses the row, as a tap beside it does.
        cell->SetClickEvent(Bind(this, [this](Ref<ui::ItemCellView>) { OnFunction(0); }));
      }));
}

void GeneralGodheadBagItem::LevelColor(const glm::vec4& c) {
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetColor(*table, LevelLabel, c);
}

void GeneralGodheadBagItem::LimitColor(const glm::vec4& c) {
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetColor(*table, LimitLabel, c);
}

void GeneralGodheadBagItem::SetLimit(const std::string& tip) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, LimitLabel, tip);
  }
}

void GeneralGodheadBagItem::OnFunction(int code) {
  (void)code;
  // The item comes from the cell, so a tap before the cell has loaded does nothing.
  if (_item && OnClickItem) OnClickItem(_item->GetResponse<VTQ_WuQiBagResponse>());
}

void GeneralGodheadBagItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralGodheadBagItem>();
}

// ---- the bag ----

std::map<int32_t, GeneralGodheadBagView::GodheadLimit>& GeneralGodheadBagView::LimitDict() {
  static std::map<int32_t, GodheadLimit> dict;
  // Checked on each access, so entries filled under another player id are dropped before a caller
  // can read them.
  if (LimitOwner() != app::VTUserInfo::GameUserId) {
    dict.clear();
    LimitOwner() = app::VTUserInfo::GameUserId;
  }
  return dict;
}

GeneralGodheadBagView::GodheadLimit GeneralGodheadBagView::ParseLimit(
    const VTQ_WuQiBagResponse& item) {
  GodheadLimit limit;
  limit.InstanceId = item.Instance_id();
  // Without details only the instance id is set, and the empty lists restrict nothing.
  if (!item.Detail()) return limit;
  const messages::VTQ_WuQiDetailResponse& detail = *item.Detail();
  // A text of "3;;7" becomes {3, 7}.
  limit.NeedGeneralIds = Ints(detail.NeedGeneralIds().Str());
  limit.NeedBodyParts = Ints(detail.NeedBodyParts().Str());
  limit.NeedSex = Ints(detail.NeedSex().Str());
  limit.NeedSoldiersId = Ints(detail.NeedSoldiersIdList().Str());
  return limit;
}

void GeneralGodheadBagView::Open(GeneralGodheadBagSettings settings) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The settings move into the callback because it can run after Open has returned.
  screens->LoadAsync(kSceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                   [settings = std::move(settings)](Ref<ui::IVTSceneViewer> v) {
                                     if (auto view = RefCast<GeneralGodheadBagView>(v)) {
                                       view->Apply(settings);
                                     }
                                   }));
}

void GeneralGodheadBagView::Apply(const GeneralGodheadBagSettings& settings) {
  // The general's data must be in place before the list is filled, since sorting, colours and tips
  // depend on it. Before the start this only stores the values, and _OnStart asks for the list
  // later.
  GeneralId = settings.generalId;
  GeneralLv = settings.generalLv;
  GeneralSex = settings.generalSex;
  GeneralSoldier = settings.generalSoldier;
  Part = settings.part;
  Current = settings.current;
  OnEquipSent = settings.onEquipSent;
  // An opener that comes after the start lists the bag for its general.
  if (started_) _OnStart();
}

void GeneralGodheadBagView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  started_ = true;
  metColor = app::Utils::ParseColor(kGreen);
  unmetColor = app::Utils::ParseColor(kRed);
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GET_GODHEAD_WEAPON_ALL_TYPE_KEY,
      app::MakeInput(kGodheadType, kEverySoldier),
      Bind(this, [this](const Ptr<app::OutEventParam>& result) {
        // No result is treated as an empty list, which clears what was shown before.
        FillBagItemData(result ? result->GetParam<Items>(0) : Items());
      }));
}

// Null means no restrictions are cached for the id. The pointer leads into the shared map and
// holds only until that entry is erased, so it must not be kept across a refill.
const GeneralGodheadBagView::GodheadLimit* GeneralGodheadBagView::LimitOf(
    int32_t instanceId) const {
  auto& dict = LimitDict();
  auto found = dict.find(instanceId);
  return found == dict.end() ? nullptr : &found->second;
}

Ptr<VTQ_WuQiBagResponse> GeneralGodheadBagView::Find(int32_t instanceId) const {
  for (int i = 0; i < sortList.Count(); ++i) {
    if (sortList[i] && sortList[i]->Instance_id() == instanceId) return sortList[i];
  }
  return nullptr;
}

bool GeneralGodheadBagView::MeetLevel(int32_t instanceId) const {
  // An id not in sortList fails here, whereas the restriction tests below pass an id they have no
  // entry for.
  Ptr<VTQ_WuQiBagResponse> item = Find(instanceId);
  return item && GeneralLv >= Level(item);
}

bool GeneralGodheadBagView::MeetGeneral(int32_t instanceId) const {
  const GodheadLimit* limit = LimitOf(instanceId);
  // The order matters: the null test guards the list reads after it. An empty list admits every
  // general.
  return !limit || limit->NeedGeneralIds.empty() || Contains(limit->NeedGeneralIds, GeneralId);
}

bool GeneralGodheadBagView::MeetBodyPart(int32_t instanceId) const {
  const GodheadLimit* limit = LimitOf(instanceId);
  return !limit || limit->NeedBodyParts.empty() ||
         Contains(limit->NeedBodyParts, static_cast<int32_t>(Part));
}

bool GeneralGodheadBagView::MeetSexs(int32_t instanceId) const {
  const GodheadLimit* limit = LimitOf(instanceId);
  return !limit || limit->NeedSex.empty() || Contains(limit->NeedSex, GeneralSex);
}

bool GeneralGodheadBagView::MeetSoldiers(int32_t instanceId) const {
  const GodheadLimit* limit = LimitOf(instanceId);
  return !limit || limit->NeedSoldiersId.empty() || Contains(limit->NeedSoldiersId, GeneralSoldier);
}

// Leaves the level out; callers that need the full answer also ask MeetLevel.
bool GeneralGodheadBagView::CanEquip(int32_t instanceId) const {
  return MeetGeneral(instanceId) && MeetBodyPart(instanceId) && MeetSexs(instanceId) &&
         MeetSoldiers(instanceId);
}

// Returns the first failed test in the order level, part, soldier, sex, general, or an empty text
// when all pass; ClickItem relies on that to tell whether the item can be worn. With `snapping`
// only the first name of a list is given, as the rows use it; the operation view's hint gets them
// all.
std::string GeneralGodheadBagView::GetTip(int32_t instanceId, bool snapping) const {
  auto join = [snapping](const std::vector<int32_t>& ids, auto nameOf) {
    std::string names;
    for (int32_t id : ids) {
      // Names A and B join to "A、B", or to just "A" when snapping.
      if (!names.empty()) names += kNameSeparator;
      names += nameOf(id);
      if (snapping) break;
    }
    return names;
  };
  if (!MeetLevel(instanceId)) return Text(kLevelTip);
  if (!MeetBodyPart(instanceId)) {
    return Text(Part == GodHeadWeaponPart::Left ? kLeftPartTip : kRightPartTip);
  }
  const GodheadLimit* limit = LimitOf(instanceId);
  // This test fails only when a cache entry exists, so `limit` is not null inside the branch. The
  // same holds for the general's branch below.
  if (!MeetSoldiers(instanceId)) {
    return ConstFormat(kNeedTip, join(limit->NeedSoldiersId, [](int32_t id) {
                         return Consts().GetStringDictValue(kSoldierNames, id).Str();
                       }));
  }
  if (!MeetSexs(instanceId)) {
    // The text is chosen from the general's own sex, not from the list: a general of sex 1 who
    // fails gets kFemaleText, others get kMaleText.
    return ConstFormat(kNeedTip, Text(GeneralSex == 1 ? kFemaleText : kMaleText));
  }
  if (!MeetGeneral(instanceId)) {
    return ConstFormat(
        kGeneralTip, join(limit->NeedGeneralIds, [](int32_t id) {
          Ptr<data::GeneralInfoItem> info = app::GeneralInfoManager::Instance()->GetItem(id);
          // A general without an info entry adds an empty name.
          return info ? ui::PralText::StripSymbols(info->GeneralName().Str()) : std::string();
        }));
  }
  return {};
}

void GeneralGodheadBagView::FillBagItemData(Items itemDatas) {
  sortList.Clear();
  std::vector<Ptr<VTQ_WuQiBagResponse>> sorted;
  if (itemDatas) {
    for (int i = 0; i < itemDatas.Count(); ++i) {
      // Items without details are dropped here, so the later steps can count on level, trait and
      // restrictions being readable.
      if (itemDatas[i] && itemDatas[i]->Detail()) sorted.push_back(itemDatas[i]);
    }
  }
  // Lowest level first, and the higher trait first within a level: (30, trait 2), (10, trait 1),
  // (30, trait 4) become (10, 1), (30, 4), (30, 2). Items equal in both have no fixed order, as
  // std::sort is not stable.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    if (Level(a) != Level(b)) return Level(a) < Level(b);
    return Trait(a) > Trait(b);
  });
  // Those his level reaches first, then the others, each group in sorted order.
  std::vector<Ptr<VTQ_WuQiBagResponse>> reached, beyond;
  for (const auto& item : sorted) (Level(item) > GeneralLv ? beyond : reached).push_back(item);
  auto& dict = LimitDict();
  std::set<int32_t> listed;
  for (const auto& group : {reached, beyond}) {
    for (const auto& item : group) {
      listed.insert(item->Instance_id());
      // Each artifact's texts are parsed once; an entry already cached is reused when the bag
      // opens again.
      if (!dict.contains(item->Instance_id())) dict[item->Instance_id()] = ParseLimit(*item);
    }
  }
  // Each listed id has an entry by now, so a larger cache must hold artifacts no longer in the
  // bag, and equal sizes mean there is nothing to remove.
  if (dict.size() > listed.size()) {
    std::erase_if(dict, [&listed](const auto& entry) { return !listed.contains(entry.first); });
  }
  // sortList has to be filled before the next pass, because MeetLevel finds the item's level in
  // it.
  for (const auto& group : {reached, beyond}) {
    for (const auto& item : group) sortList.Add(item);
  }
  // Then those he can wear now come first.
  std::vector<Ptr<VTQ_WuQiBagResponse>> wearable, rest;
  // For a general of level 40, A (level 10, wrong sex), B (level 20, wearable) and C (level 50)
  // end up as B, A, C. Order within each group is kept.
  for (int i = 0; i < sortList.Count(); ++i) {
    const int32_t id = sortList[i]->Instance_id();
    (MeetLevel(id) && CanEquip(id) ? wearable : rest).push_back(sortList[i]);
  }
  sortList.Clear();
  for (const auto& group : {wearable, rest}) {
    for (const auto& item : group) sortList.Add(item);
  }
  VTRefDataExtension::UpdateListRef<GeneralGodheadBagItem, Ptr<VTQ_WuQiBagResponse>>(
      *this, ListParent, RowTemplate, generalGodheadBagItems, sortList,
      [this](GeneralGodheadBagItem& row, const Ptr<VTQ_WuQiBagResponse>& item) {
        row.OnClickItem = Bind(this, &GeneralGodheadBagView::ClickItem);
        row.Init(item);
        const int32_t id = item->Instance_id();
        const bool levelMet = MeetLevel(id);
        // The level label is judged by level alone, the restriction label by everything, so an
        // item of too high a level has both in the unmet colour.
        row.LevelColor(levelMet ? metColor : unmetColor);
        row.LimitColor(levelMet && CanEquip(id) ? metColor : unmetColor);
        // Must come after Init, which writes the item's own requirement text into the same label.
        row.SetLimit(GetTip(id, true));
      },
      [self = Ref<GeneralGodheadBagView>(this)] {
        Ref<core::IVTRefData> parts = self ? self->RefData() : nullptr;
        if (parts) VTRefDataExtension::Reposition(*parts, ListParent, true, true);
      });
}

void GeneralGodheadBagView::ClickItem(Ptr<VTQ_WuQiBagResponse> data) {
  if (!data) return;
  GodheadOperationSettings settings;
  const std::string tip = GetTip(data->Instance_id(), false);
  settings.buttons = {{GodheadOperationView::EquipKey, true}};
  // A failed test leaves the button grey, with the full tip as its hint.
  settings.buttonStates = {{GodheadOperationView::EquipKey, tip.empty()
                                                                ? VTUITriggerState::Normal
                                                                : VTUITriggerState::GrayButEnable}};
  settings.tip = tip;
  settings.item = data;
  settings.firstTitle = Text(kOperationTitle);
  // With a worn artifact, node 301 takes the place of 300 and the sliding node opens to compare
  // the two. For an empty part these settings stay unset and the view keeps its first look.
  if (Current) {
    settings.recastItem = Current;
    settings.secondTitle = Text(kWornTitle);
    settings.showSecondNode = true;
    settings.showRecastNode = true;
    settings.showMainNode = false;
    settings.openDetails = true;
  }
  settings.onEquip = Bind(this, &GeneralGodheadBagView::Equip);
  OpenGodheadOperation(std::move(settings));
}

void GeneralGodheadBagView::Equip(Ptr<VTQ_WuQiBagResponse> item) {
  if (!item) return;
  // The answer is not awaited here. The opener is told right after sending and before the bag
  // closes, so that it can take the answer itself.
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(EquipRequest, GeneralId, item->Instance_id(),
                                                   app::VTUserInfo::GameUserId, nullptr,
                                                   static_cast<int8_t>(Part));
  if (OnEquipSent) OnEquipSent();
  OnBack();
}

void GeneralGodheadBagView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void GeneralGodheadBagView::Describe(engine::ComponentRegistry& registry) {
  // The row type is registered along with the bag, so one call covers both.
  GeneralGodheadBagItem::Describe(registry);
  registry.Register<GeneralGodheadBagView>(ui::DescribeScreen<GeneralGodheadBagView>);
}

}  // namespace vt::gear
