#include "features/bag/item_chest_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/consumable_prefab_contrl.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/tween/tween_more_kinds.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_ResourceResponse;
using messages::VTQ_TreasureChestResponse;
using ui::VTRefDataExtension;

constexpr int kCellHiddenPart = 1;

std::string ConstText(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// A pooled item cell under `mount`, in the simple look, opening the item tip when tapped.
void MakeCell(core::IVTRefData& table, int mount, float scale,
              Callback<void(Ref<ui::ItemData6>)> done) {
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemData6>(
      table, mount, ui::ItemData6::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Unbound<void(Ref<ui::ItemData6>)>([scale, done](Ref<ui::ItemData6> made) {
        if (made) {
          made->SetMode(ui::ItemData6::Mode::Simple);
          made->SetVisiable(kCellHiddenPart, false, true);
          made->SetScale(scale);
          made->SetClickEvent(Unbound<void(Ref<ui::ItemData6>)>(
              [](Ref<ui::ItemData6> tapped) { app::Utils::ShowItemTip(tapped); }));
        }
        done(made);
      }));
}

// The cell's own note tag stays hidden: the card shows the note beside it.
void ShowRecord(ui::ItemData6& cell, const Ptr<VTQ_ResourceResponse>& record) {
  cell.SetData(record);
  cell.ShowExpandStrTag(false);
}

}  // namespace

// Wake --------------------------------------------------------------------------------------------

void ItemChestView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  app::GameEventManager::Instance().Get()->Register(app::GameEventConst::CLOSE_REWARD_ANI_VIEWER,
                                                    Bind(this, &ItemChestView::CloseRewardAniView));
  if (Ref<core::IVTRefData> table = RefData()) {
    const std::string format = ConstText(kOpenText);
    for (auto [button, count] :
         {std::pair{OpenButton, OpenCount}, {OpenMoreButton, OpenMoreCount}}) {
      if (!table->Exist(button)) continue;
      // A text from data that does not format shows as it stands.
      std::string text = format;
      try {
        text = Format(format, table->GetElement<int32_t>(count));
      } catch (const FormatError&) {
      }
      VTRefDataExtension::SetButtonText(*table, button, text);
    }
  }
}

void ItemChestView::_OnDestroy() {
  app::GameEventManager::Instance().Get()->UnRegister(
      app::GameEventConst::CLOSE_REWARD_ANI_VIEWER, Bind(this, &ItemChestView::CloseRewardAniView));
  VTSceneViewer::_OnDestroy();
}

Ptr<app::OutEventParam> ItemChestView::CloseRewardAniView(const Ptr<app::InputEventParam>&) {
  SetChestCount();
  return nullptr;
}

// Answers -----------------------------------------------------------------------------------------

void ItemChestView::_OnInit() {
  const Ptr<VTQ_TreasureChestResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  _prepareNum = 1;
  if (answer->__isset.chestList && answer->ChestList()) {
    VTRefDataExtension::UpdateListRef<ChestItem, Ptr<VTQ_ResourceResponse>>(
        *this, RewardGrid, RewardTemplate, _chestItems, answer->ChestList(),
        [](ChestItem& item, const Ptr<VTQ_ResourceResponse>& reward) { item.Init(reward); },
        [this] {
          if (Ref<core::IVTRefData> t = RefData()) VTRefDataExtension::Reposition(*t, RewardGrid);
        });
  }
  if (answer->__isset.richItem && answer->RichItem()) ShowPrize(answer->RichItem());
  if (answer->__isset.consume_responseList && answer->Consume_responseList()) {
    _consumeResourceResponses = answer->Consume_responseList();
  }
  if (answer->RespType() == ChestAnswer) {
    if (answer->__isset.chest_image) {
      _imgs.clear();
      const std::string images = answer->Chest_image().Str();
      size_t start = 0;
      while (start <= images.size()) {
        const size_t end = std::min(images.find('#', start), images.size());
        // A part that is no number is left out rather than stopping the screen.
        if (std::optional<int32_t> id = TryParseInt32(images.substr(start, end - start))) {
          _imgs.push_back(*id);
        }
        start = end + 1;
      }
      if (!_imgs.empty() && table->Exist(ChestImage)) {
        VTRefDataExtension::SetTexture(*table, ChestImage, _imgs.front());
      }
    }
    if (answer->__isset.good_id) _itemId = answer->Good_id();
    SetProgress(answer);
  } else if (answer->RespType() == OpenedAnswer) {
    SetProgress(answer);
    if (answer->__isset.richState && table->Exist(PrizeSlider)) {
      if (Ref<ui::UIProgressBar> bar = table->GetEngineElement<ui::UIProgressBar>(PrizeSlider)) {
        bar->SetValue(0);
      }
    }
  }
  SetChestCount();
  SetUseNum(1);
}

void ItemChestView::SetProgress(const Ptr<VTQ_TreasureChestResponse>& answer) {
  totalNum = answer->RichAllNum();
  currentNum = answer->RichNum();
  needNum = totalNum - currentNum;
}

void ItemChestView::ShowPrize(const Ptr<VTQ_ResourceResponse>& prize) {
  prizeRecord = prize;
  if (_prizeItem) return ShowRecord(*_prizeItem, prize);
  Ref<core::IVTRefData> table = RefData();
  if (_loadingItem || !table || !table->Exist(PrizeMount)) return;
  _loadingItem = true;
  MakeCell(*table, PrizeMount, kPrizeCellScale, Bind(this, [this](Ref<ui::ItemData6> made) {
    _loadingItem = false;
    _prizeItem = made;
    if (made) ShowRecord(*made, prizeRecord);
  }));
}

std::string ItemChestView::PrizeName() const {
  return prizeRecord ? prizeRecord->Resource().Str() : std::string();
}

void ItemChestView::SetChestCount() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (_itemId) {
    _chestMaxNum = state::PlayerBagMgr::Instance()->GetItemNumByK2(*_itemId);
    VTRefDataExtension::SetText(*table, ChestCountLabel, std::to_string(_chestMaxNum));
  }
  VTRefDataExtension::SetTextFormat(*table, PrizeLine, ConstText(kPrizeText), needNum, PrizeName());
  // A chest without a grand prize (no openings needed) shows an empty bar rather than dividing
  // by nothing.
  const float share =
      totalNum > 0 ? static_cast<float>(currentNum) / static_cast<float>(totalNum) : 0.0f;
  if (table->Exist(PrizeSlider)) {
    if (Ref<ui::UIProgressBar> bar = table->GetEngineElement<ui::UIProgressBar>(PrizeSlider)) {
      ui::TweenSlider::Begin(*bar, kSliderSeconds, share);
    }
  }
}

// Costs -------------------------------------------------------------------------------------------

int64_t ItemChestView::GetUseNum(Ptr<VTQ_ResourceResponse>& limiting) const {
  limiting = nullptr;
  if (!_consumeResourceResponses || _consumeResourceResponses.Empty()) return -1;
  int64_t result = -1;
  for (const Ptr<VTQ_ResourceResponse>& cost : _consumeResourceResponses) {
    if (!cost) continue;
    const int64_t held = ui::ItemData6::GetVTQ_ResourceNum(cost);
    const int64_t share = held >= 1 && cost->Num() != 0 ? held / cost->Num() : 0;
    // The entry named is the one that sets the count, not merely the last one looked at.
    if (result < 0 || share < result) {
      result = share;
      limiting = cost;
    }
    if (result == 0) return 0;
  }
  return result;
}

void ItemChestView::SetUseNum(int32_t n) {
  _prepareNum = n;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, UseNumLabel, std::to_string(n));
  }
  BuilderConsumes(n);
}

void ItemChestView::BuilderConsumes(int32_t count) {
  shownCosts = List<Ptr<VTQ_ResourceResponse>>::Make();
  if (_consumeResourceResponses) {
    for (const Ptr<VTQ_ResourceResponse>& cost : _consumeResourceResponses) {
      if (!cost) continue;
      auto copy = MakePtr<VTQ_ResourceResponse>(*cost);
      copy->SetNum(cost->Num() * count);
      shownCosts.Add(copy);
    }
  }
  if (_consumableTemplate)
    return _consumableTemplate->Build(shownCosts, &ui::ItemData6::UseSixNodeIds);
  Ref<core::IVTRefData> table = RefData();
  if (_isLoading || !table || !table->Exist(CostMount)) return;
  _isLoading = true;
  app::Utils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
      [self = Ref<ItemChestView>(this)](const Ref<ui::ConsumablePrefabContrl>& list) {
        if (!self) return;
        self->_isLoading = false;
        self->_consumableTemplate = list;
        // The costs of the latest count, whichever came while the list was on its way.
        if (list) list->Build(self->shownCosts, &ui::ItemData6::UseSixNodeIds);
      });
}

// Keys --------------------------------------------------------------------------------------------

void ItemChestView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void ItemChestView::OnFunction(int code) {
  switch (code) {
    case MinusKey:
      if (_prepareNum > 1) SetUseNum(_prepareNum - 1);
      return;
    case PlusKey:
      if (_prepareNum < _chestMaxNum) SetUseNum(_prepareNum + 1);
      return;
    case MaxKey: {
      Ptr<VTQ_ResourceResponse> limiting;
      const int64_t affordable = GetUseNum(limiting);
      const int64_t most =
          affordable < 0 ? _chestMaxNum : std::min<int64_t>(affordable, _chestMaxNum);
      return SetUseNum(static_cast<int32_t>(most));
    }
    case OpenKey:
    case OpenMoreKey: {
      if (!_itemId) return;
      Ref<core::IVTRefData> table = RefData();
      const int32_t count =
          table ? table->GetElement<int32_t>(code == OpenKey ? OpenCount : OpenMoreCount) : 0;
      net::RequestFactory::SendVTQ_TreasureChestRequest(kOpenRequest, *_itemId, count);
      // The server decides what is opened; too few of a cost shows where to get more of it.
      Ptr<VTQ_ResourceResponse> limiting;
      const int64_t affordable = GetUseNum(limiting);
      if (affordable >= 0 && affordable < count && limiting) {
        if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
          finder->OpenFindView(limiting, 0);
        }
      }
      return;
    }
    default: return;
  }
}

// One reward --------------------------------------------------------------------------------------

void ChestItem::Init(const Ptr<VTQ_ResourceResponse>& value) {
  reward = value;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !value) return;
  VTRefDataExtension::SetText(*table, NameLabel, value->Resource().Str());
  VTRefDataExtension::SetText(*table, NumLabel, app::Utils::GetValString(value->Num()));
  VTRefDataExtension::SetText(*table, NoteLabel, value->ExpandStr().Str());
  if (_prizeItem) return ShowRecord(*_prizeItem, value);
  if (_loadingItem || !table->Exist(CellMount)) return;
  _loadingItem = true;
  MakeCell(*table, CellMount, kCellScale, Bind(this, [this](Ref<ui::ItemData6> made) {
    _loadingItem = false;
    _prizeItem = made;
    if (made) ShowRecord(*made, reward);
  }));
}

void ItemChestView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ItemChestView>(ui::DescribeScreen<ItemChestView>);
  registry.Register<ChestItem>([](engine::ComponentDescriber<ChestItem>&) {});
}

}  // namespace vt::bag
