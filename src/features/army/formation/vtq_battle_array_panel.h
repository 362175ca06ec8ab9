#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/army/formation/formation_editor_settings.h"
#include "protocol/config/conditions.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "state/embattle_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/components/formation/embattle_views.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class EmbattleCellItem;
class EmbattleGeneralItem;
class VTGeneralIconItem;
class VTGeneralAbstractItem;
}  // namespace vt::ui

namespace vt::army {

// The formation editor (scenes 68005 and 60914): the player places generals into the cells of
// one fight kind's formation before a fight, or edits a defence formation. The roster lists the
// generals the opener's conditions let fight, refused ones last with their reasons; every change
// is kept in the formation store, and the opener is called back to send its own fight.
class VTQBattleArrayPanel : public ui::VTSceneViewerNoneResponse,
                            public state::IEmbattleUpdateListener,
                            public ui::IFormationEditor {
 public:
  static constexpr int kSceneId = kFormationEditorScene;
  static constexpr int kChildSceneId = kChildFormationEditorScene;
  enum Element {
    RosterTable = 7,
    RosterScroll = 8,
    RosterVisibleRows = 9,
    // Text value: the pattern of the power label.
    PowerPattern = 17,
    PowerLabel = 18,
    FoodLabel = 19,
    CountLabel = 21,
    AutoSwitch = 22,
    FightButton = 30,
    OneKeyButton = 31,
    SiteLockNotice = 32,
    CellBase = 100,
    CloseButton = 900
  };
  // Part 1 of the auto-formation switch: its check mark.
  static constexpr int kAutoSwitchMark = 1;
  enum Key {
    FightKey = 1,
    OneKeyKey = 2,
    AllSoldiersKey = 100,
    FirstSoldierKey = 101,
    LastSoldierKey = 105,
    AutoSwitchKey = 22,
    CloseKey = 900
  };
  static constexpr int kAutoSwitchCode = 1;
  // Constants.
  static constexpr int32_t kPropertyKinds = 10021;
  static constexpr int32_t kPropertyAttributes = 10022;
  static constexpr int32_t kCellLevels = 21701;
  static constexpr int32_t kFightText = 6003;
  static constexpr int32_t kDefenceText = 6004;
  static constexpr int32_t kCountText = 21703;
  static constexpr int32_t kFewerGeneralsText = 21704;
  static constexpr int32_t kFoodShares = 21705;
  static constexpr int32_t kNoFoodText = 21707;
  static constexpr int32_t kOneKeyOnOpening = 21708;
  static constexpr int32_t kMissingGeneralsText = 21709;
  static constexpr int32_t kFoodShareScale = 1000;
  static constexpr int64_t kPlainNumberLimit = 99999;
  static constexpr int kConditionScene = ui::EmbattleConditionView::kSceneId;
  static constexpr int32_t kNothingStored = 2147483647;
  static constexpr const char* kEmbattleKey = "NativeEmbattleType-{0}-{1}";

  using General = Ptr<messages::VTQ_GeneralResponse>;
  using Condition = Ptr<data::EmbattleConditionItem>;
  using Conditions = List<Condition>;
  using OnSendFightRequest = Callback<void()>;

  // Applies an opener's settings; `OpenFormationEditor` calls it inside the load callback.
  void Apply(const FormationEditorSettings& settings);

  // Configuration (the opener's).
  void SetEmbattleType(int32_t value) override;
  int32_t EmbattleType() const { return embattleType; }
  void SetCondition(std::string_view text);
  void SetCondition(int32_t constTextId);
  void SetCondition(const Ptr<data::EmbattleConditionItemList>& list);
  void SetForbidGeneralIds(const List<int32_t>& generalIds, const std::string& warningContent);
  const Ptr<data::EmbattleConditionItemList>& EmbattleConditions() const { return conditions; }
  int32_t EmbattlePageIndex() const { return embattlePageIndex; }
  void SetEmbattlePageIndex(int32_t value) { embattlePageIndex = value; }

  // The roster's rules.
  const Map<int32_t, General>& ValidGenerals();
  Conditions IsValidGeneral(const General& general) const;
  int SortGeneral(const General& a, const General& b);
  int sortGeneralByValid(const General& a, const General& b);

  // The fight button and the auto-formation switch.
  void HideFightButton();
  void SetAutoState(bool show);
  bool IsAutoEmbatlle();
  void OnClickAutoEmbattle(int code);
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override;

  // The formation store's listener.
  void UpdateEmbattle(const Ptr<messages::NewPlayerEmbattleSequenceResponse>& record,
                      messages::EmbattleType kind) override;

  // What the screen shows, for openers and tests.
  const std::vector<Ref<ui::VTGeneralIconItem>>& PrepGenerals() const { return prepGenerals; }
  const std::vector<Ref<ui::EmbattleCellItem>>& Cells() const { return cells; }
  int32_t MaxEmbattleSum = 0;
  int32_t embattleSum = 0;
  int64_t embattleFightOp = 0;
  int32_t embattleNeedFood = 0;
  bool ChangeEmbattleData() const { return mChangeEmbattleData; }
  bool IsFillDone() const { return onEndAddLeftGenerals && onEndAddRightGenerals; }

  // The opener's callbacks and flags.
  Callback<Condition(const General&)> OnExtendValidGeneral;
  Callback<void(Ref<ui::VTGeneralIconItem>)> OnExtendDrawGeneral;
  OnSendFightRequest onSend;
  Callback<void(bool sent, bool changed)> OnBackCallBack;
  state::GeneralType GeneralType = state::GeneralType::General;
  Ptr<messages::UpdateGeneralPropertyListResponse> GeneralPropertyListResponse;
  bool OnceKeyCheck = true;
  bool IsCancelDefenseButtonName = false;
  std::optional<bool> CanEmbattle;
  List<int32_t> SiteLockGenerals;
  std::string FlagText;

  void OnBack() override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  std::string AutoChoiceKey() const;
  void StartEditing();
  void BuildCells();
  void BuildGeneralMaps();
  bool IsValid(int32_t generalId);
  bool IsDefence() const;
  bool OneKeyDueOnOpening() const;
  messages::EmbattleType Kind() const { return static_cast<messages::EmbattleType>(embattleType); }

  // The fill on opening, in two sides that end in either order.
  void FillFromRecord(const Ptr<messages::NewPlayerEmbattleSequenceResponse>& record);
  void OnCellIconReady(Ref<ui::VTGeneralIconItem> icon);
  void OnRosterIconReady(Ref<ui::VTGeneralIconItem> icon);
  void EndLeftSide();
  void EndRightSide();
  void EndOfFill();

  // Placing.
  void onClickRightGeneral(Ref<ui::VTGeneralAbstractItem> icon);
  void RemoveFromCell(Ref<ui::VTGeneralIconItem> icon);
  void OnChangeEmbattle(Ref<ui::EmbattleGeneralItem> changed);
  void OnOneKey();
  void ReturnToRoster(ui::VTGeneralIconItem& icon);
  Ref<ui::EmbattleCellItem> FreeCellFor(int8_t soldierType);
  int PlacedCount();
  void ShowCount(int count);
  void SortRoster();
  void RepositionRoster();
  void FilterSoldiers(int soldierType);
  bool IsShownByFilter(const ui::VTGeneralIconItem& icon) const;
  void SetScrollLimit();

  // Fighting and leaving.
  void Fight();
  void Expedition();

  std::vector<Ref<ui::VTGeneralIconItem>> prepGenerals;
  std::vector<Ref<ui::EmbattleCellItem>> cells;
  int32_t embattlePageIndex = 0;
  Map<int32_t, General> validGenerals;
  Map<int32_t, General> invalidGenerals;
  Map<int32_t, Conditions> invalidConditions;
  bool mInitedGeneralList = false;
  bool mChangeEmbattleData = false;
  bool mInited = false;
  bool mIsFirst = true;
  int32_t embattleType = 0;
  bool _isCheckEmbattleType = false;
  List<int32_t> _limitList;
  bool isSend = false;
  int32_t filterSoldierType = 0;
  Ptr<data::EmbattleConditionItemList> conditions;
  int32_t addGeneralSum = 0;
  int32_t placedToLoad = 0;
  int32_t rosterToLoad = 0;
  bool onEndAddLeftGenerals = false;
  bool onEndAddRightGenerals = false;
  bool registered = false;
  bool started = false;
  // A condition list set the number of generals, which no cell lock lowers.
  bool maxPreset = false;
};

}  // namespace vt::army
