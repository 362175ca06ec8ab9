#pragma once

#include <array>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/runtime/t_base.h"
#include "ui/framework/components/widgets/level_plate.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_ResourceResponse;
class VTQ_BagResponse;
class VTQ_ItemDetailResponse;
class WeaponDetailResponse;
class VTQ_WuQiBagResponse;
class VTQ_WuQiDetailResponse;
}  // namespace vt::messages

namespace vt::ui {

class UILabel;
class IPralAtlas;

// What a reward or cost record stands for, by the detail record it carries.
enum class VTQ_ResourceResponseType : int32_t {
  Resource = 0,
  Item = 1,
  GeneralItem = 2,
  CharacterItem = 3,
};

// The item cell that nearly every screen shows items, rewards, costs and resources with: a
// pooled unit on a small template. The holding screen picks a mode or a list of parts to keep
// hidden, binds a record and styles the cell; the cell turns the record into icon, quality
// frame, name colour, counts, a have/need text and bar, level, description and marks.
class ItemCellView : public core::VTRefPoolBehaviour {
 public:
  enum class Mode : int8_t { Normal = 1, Cost = 2, Award = 3, Package = 4, Simple = 5 };
  enum Element {
    NameLabel = 1,
    IconSprite = 2,
    QualityFrame = 3,
    LevelLabel = 4,
    DescLabel = 5,
    CountLabel = 6,
    RequiredLabel = 7,
    HaveNeedLabel = 8,
    HaveNeedBar = 9,
    TinyIcon = 10,
    StarRow = 11,
    FootMark = 12,
    BarTween = 15,
    TipLabel = 16,
    ScaleRoot = 20,
    ClickArea = 21,
    DragScroll = 22,
    CostHidden = 23,
    CanUseMark = 30,
    LevelPlate = 43,
    ExpandTag = 40,
    UpperRightLabel = 41,
    ValidityLabel = 100,
    RollLabelBase = 200
  };
  enum Key { ClickKey = 1 };
  static constexpr int kCellPrefab = 100010000;
  static constexpr int kCostCellPrefab = 100010003;
  static constexpr int kSoulGeneralOffset = 90000;
  static constexpr int64_t kUnshown = std::numeric_limits<int64_t>::max();

  using ClickAction = Callback<void(Ref<ItemCellView>)>;
  using FailCallback = std::function<void(const std::string& message,
                                          const Ptr<messages::VTQ_ResourceResponse>& record)>;

  // Binding. A record of another type is stored and shows nothing; null only stores null.
  const Ptr<protocol::TBase>& Response() const { return response; }
  void SetResponse(Ptr<protocol::TBase> value);
  template <class T>
  Ptr<T> GetResponse() const {
    return PtrCast<T>(response);
  }
  void SetData(const Ptr<messages::VTQ_ResourceResponse>& record);
  void SetData(const Ptr<messages::VTQ_BagResponse>& record);
  void SetData(const Ptr<messages::VTQ_ItemDetailResponse>& record);
  void SetData(const Ptr<messages::WeaponDetailResponse>& record);
  void SetData(const Ptr<messages::VTQ_WuQiBagResponse>& record);
  void SetData(const Ptr<messages::VTQ_WuQiDetailResponse>& record);
  // The award form: a soul of a general not yet owned shows the recruit progress.
  void SetAwardData(const Ptr<messages::VTQ_ResourceResponse>& record);

  // Hidden parts: the mode's list from the constants, or an explicit one.
  void SetMode(Mode mode);
  void SetModeInvisible(Mode mode);
  void AddInvisible(const std::vector<int>& ids) { AddInvisible(true, ids); }
  void AddInvisible(bool reset, const std::vector<int>& ids);
  bool IsVisible(int id) const;
  const std::vector<int>& Invisibles() const { return invisibles; }
  void SetVisible(int id, bool visible, bool force = false);
  void ShowExpandStrTag(bool show);
  void ResetData();

  void SetClickEvent(ClickAction action);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  float Scale() const { return _scale; }
  void SetScale(float value);
  // The cell keeps to its slot, for a row that holds the slot alone: the texts under the slot
  // stay hidden whatever the mode, and presses land on the slot as drawn rather than on the
  // cell's unscaled square. Parts past a row's edges would count as the row's in its list.
  void SetKeepToSlot(bool keep);
  bool KeepsToSlot() const { return _keepToSlot; }
  bool IsGray() const { return _isGray; }
  void SetIsGray(bool value);
  bool IsCanUse() const { return _isCanUse; }
  void SetIsCanUse(bool value);
  void SetItemMarkSprite(int32_t spriteId);

  const std::string& ItemName() const { return _itemName; }
  void SetItemName(const std::string& value);
  int32_t ItemLevel() const { return _itemLevel; }
  void SetItemLevel(int32_t value);
  int64_t ItemNum() const { return _itemNum; }
  void SetItemNum(int64_t value);
  int32_t ItemNumReq() const { return static_cast<int32_t>(_itemReqNum); }
  void SetItemNumReq(int32_t value);
  int8_t ItemTrail() const { return _itemTrail; }
  void SetItemTrail(int8_t value);
  int32_t ItemIcon() const { return _itemIcon; }
  void SetItemIcon(int32_t value);
  int32_t ItemTinyIcon() const { return _itemTinyIcon; }
  void SetItemTinyIcon(int32_t value);
  const std::string& ItemDesc() const { return _itemDesc; }
  void SetItemDesc(const std::string& value);
  const std::string& ItemTipMessage() const { return _itemTipMsg; }
  void SetItemTipMessage(const std::string& value);
  // Colours the required count red while the last shown count is short of it.
  bool IsLess();

  int32_t ItemId() const { return _itemId; }
  void SetItemId(int32_t value) { _itemId = value; }
  int32_t GeneralId() const { return _generalId; }
  void SetGeneralId(int32_t value) { _generalId = value; }
  bool IsGeneralSoul() const { return _isGeneralSoul; }
  void SetIsGeneralSoul(bool value) { _isGeneralSoul = value; }
  bool IsGeneralIcon() const { return _isGeneralIcon; }
  void SetIsGeneralIcon(bool value) { _isGeneralIcon = value; }
  bool IsEnoughReq() const { return _isEnoughReq; }
  bool IsCircleIcon() const { return IsCircleIcon_; }
  void SetIsCircleIcon(bool value) { IsCircleIcon_ = value; }
  int64_t CurrentAniValue() const { return _currentValue; }
  void SetCurrentAniValue(int64_t value) { _currentValue = value; }

  void ResetNum();
  void SetEndSliderAction(std::function<void()> action) { onEndUpdateSlider = std::move(action); }
  void OnEndUpdateSlider();

  // A number rolling from one value to another in a copy of part `numNodeId`, and a floating
  // difference that rises and fades.
  void OnAnimationLabel(int numNodeId, int64_t fromValue, int64_t toValue);
  void OnAnimationBubbleLabel(int numNodeId, int diffValue);
  int BubbleCount() const { return static_cast<int>(_bubbleLabelList.size()); }

  // Owned resources and checks over reward and cost records.
  static VTQ_ResourceResponseType GetResourceType(const messages::VTQ_ResourceResponse& record);
  static int64_t GetVTQ_ResourceNum(const Ptr<messages::VTQ_ResourceResponse>& record);
  static bool CheckSelfResources(const Ptr<messages::VTQ_ResourceResponse>& record,
                                 const FailCallback& callBack = nullptr);
  static bool CheckSelfResources(const List<Ptr<messages::VTQ_ResourceResponse>>& records,
                                 const FailCallback& callBack = nullptr);
  static bool GoodsCheck(const Ptr<messages::VTQ_ResourceResponse>& record,
                         const FailCallback& callBack);
  static bool MoneyCheck(const Ptr<messages::VTQ_ResourceResponse>& record,
                         const FailCallback& callBack);
  static bool GoldCheck(const Ptr<messages::VTQ_ResourceResponse>& record,
                        const FailCallback& callBack);
  static bool BookCheck(const Ptr<messages::VTQ_ResourceResponse>& record,
                        const FailCallback& callBack);
  static std::vector<int> GetItem6CostShowNodes(const messages::VTQ_ResourceResponse& record);
  static bool CanClickCostItem(const ItemCellView& cell);
  // The player attribute a currency kind stands for; 0 when the constants name none.
  static int32_t CurrencyAttribute(int8_t resourceKind);
  // The equipment bag's count of a piece, asked through the bag's event.
  static int32_t EquipmentCount(int8_t equipmentType, int32_t equipmentId);

  // The have/need formats when enough and when short.
  static inline std::string ItemNumReqStr;
  static inline std::string ItemNumReqStrLess;

  static const std::vector<int> BackslashNodeIds;
  static const std::vector<int> NoBackslashNodeIds;
  static const std::vector<int> UseSixNodeIds;

  void OnPoolPush() override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDisable() override;

 private:
  void Init();
  void BindResource(const messages::VTQ_ResourceResponse& record);
  void BindBag(const messages::VTQ_BagResponse& record);
  void BindItemDetail(const messages::VTQ_ItemDetailResponse& record);
  void BindWeapon(const messages::WeaponDetailResponse& record);
  void BindEquipmentEntry(const messages::VTQ_WuQiBagResponse& record);
  void BindEquipmentDetail(const messages::VTQ_WuQiDetailResponse& record);
  bool checkElement(int id);
  bool Present(int id);
  void updateItemNumReq();
  void ShowTagText(int id, const std::string& text);
  void CancelRoll();
  void ClearBubbles();
  void FitCountsToScale();
  // The press area as the slot is drawn while the cell keeps to its slot, else the whole cell.
  void FitClickToSlot();
  void FitLevelPlate();
  float DrawnScale();

  Ptr<protocol::TBase> response;
  std::vector<int> invisibles;
  bool _once = false;
  std::string _itemName;
  int32_t _itemLevel = -1;
  components::LevelPlate _levelPlate;
  int64_t _itemNum = 0;
  int64_t _itemReqNum = 0;
  // Whether a screen has told the cell a needed count since it was last reset.
  bool _needFed = false;
  int64_t _itemNumTemp = kUnshown;
  int64_t _itemReqNumTemp = kUnshown;
  std::function<void()> onEndUpdateSlider;
  bool _isGeneralSoul = false;
  bool _isGeneralIcon = false;
  bool _isEnoughReq = false;
  int8_t _itemTrail = -1;
  int32_t _itemIcon = -1;
  Ref<IPralAtlas> cacheAtlas;
  bool hasCacheAtlas = false;
  // The icon stands one depth over its siblings while it shows a portrait (below).
  bool portraitRaised_ = false;
  bool IsCircleIcon_ = false;
  int32_t _itemTinyIcon = 0;
  std::string _itemDesc;
  std::string _itemTipMsg;
  float _scale = 1;
  bool _keepToSlot = false;
  // The counts' font sizes as the template gives them, caught before the first fitting.
  std::array<int, 3> _countSizes{};
  // Their outlines' widths as the template gives them, caught with the sizes.
  std::array<float, 3> _countOutlines{};
  int32_t _itemId = 0;
  int32_t _generalId = 0;
  bool _isGray = false;
  bool _isCanUse = false;
  ClickAction onClick;
  int _numNodeId = 0;
  float _druation = 1;
  DisposablePtr _disposable;
  int64_t _currentValue = 0;
  float _bubbleDruation = 1;
  std::vector<Ref<UILabel>> _bubbleLabelList;
};

}  // namespace vt::ui
