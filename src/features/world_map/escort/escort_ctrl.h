#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/response_parser.h"
#include "core/singletons/vt_singleton.h"
#include "features/world_map/satrap/formation_filler.h"
#include "protocol/dungeon/escort.h"

namespace vt::army {
class MultiEmbattleView;
class MultiEmbattleItem;
}  // namespace vt::army

namespace vt::ui {
class VTGeneralIconItem;
class IVTSceneViewer;
}  // namespace vt::ui

namespace vt::world_map {

using EscortReq = messages::VTQ_PlayerEscortRequestReqType;
using EscortStateValue = messages::EscortState;

// Sends escort request `reqType` with the values it needs (0 or empty for the others).
void SendEscort(EscortReq reqType, int32_t id = 0, int32_t troopId = 0, int32_t reportId = 0);

// The one store of escort state while the escort map is open: the caravans on the map, the
// player's own escort troops and caravan, the counters the server reports. Each escort reply
// becomes events for the escort screens; the operations here open the screens those share.
class EscortCtrl final : public core::VTSingleton<EscortCtrl>, public core::IResponseParser {
 public:
  using Caravan = Ptr<messages::VTQ_PlayerEscortTroops>;
  using Troop = Ptr<messages::VTQ_EscortTroops>;

  static constexpr std::string_view PP_SHOW_PLAYER_NAME = "PP_SHOW_PLAYER_NAME";
  static constexpr std::string_view PP_SHOW_TOMB = "PP_SHOW_TOMB";
  static constexpr std::string_view S_T_RankFight = "fighting";
  static constexpr std::string_view S_T_Plunder = "plunderNum";
  static constexpr std::string_view S_T_BeRobbe = "beRobbedNum";

  bool IsShowPlayerName() const;
  void SetIsShowPlayerName(bool value);
  bool IsShowTomb() const;
  void SetIsShowTomb(bool value);
  int32_t MaxShowPlayer() const;
  const Map<int32_t, Troop>& SelfTroops() const { return selfTroops; }
  const Map<int32_t, Caravan>& Players() const { return players; }
  const Caravan& Self() const { return self; }
  bool IsActive() const { return active; }
  static bool IsOwn(int32_t userId);

  int32_t AttackCount = 0;
  int32_t EscortCount = 0;
  int32_t CoolingTime = 0;

  void OnEnter();
  void OnExit();
  void OnStartEscort();
  // Asks for other goods for the next run; the goods screen opens again, on the new goods, once
  // the server answers.
  void OnOtherGoods();
  void OnShowPlayer(int32_t userId);
  void OnFightReport();
  void OnRank();
  void OnShop();
  void OnEmbattle();
  void RemovePlayer(int32_t userId);
  bool ContainsPlayer(int32_t userId) const;
  void OnParseResponse(const core::ResponseWrapper& resp) override;
  void Parse(const Ptr<messages::VTQ_PlayerEscortResponse>& reply);
  void OnSingletonReset() override;

  // The ranking's value for a row's extra "fighting": the number shortened, or the text as it
  // stands when it is not a whole number.
  static std::string RankFighting(std::string_view value);

 private:
  void UpdatePlayer(const Caravan& record);
  void UpdateMyTroop(const Troop& troop);
  void OnTombInfo(const Ptr<messages::VTQ_EscortTomb>& tomb);
  void Clear();

  // The formation dialog of the escort troops.
  void OnDialogLoaded(Ref<army::MultiEmbattleView> loaded);
  void OnAddTroop(int troopId, Slots slots);
  void OnInitEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnSelectedEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnUpdateDictEmbattle(Ref<army::MultiEmbattleItem> entry, Slots slots);
  void OnSelectGeneral(Ref<ui::VTGeneralIconItem> icon, bool placed);
  bool OnValidSaveEmbattle(Ref<army::MultiEmbattleItem> entry);
  void OnSaveEmbattles(Troops troops);
  void OnOneKey(Map<int32_t, GeneralRecord> generals);
  void OnOneDismiss();
  // Shows the count and power of `slots` and returns the name of their strongest general.
  std::string ShowSummary(const Slots& slots);

  Map<int32_t, Caravan> players = Map<int32_t, Caravan>::Make();
  Map<int32_t, Troop> selfTroops = Map<int32_t, Troop>::Make();
  Caravan self;
  bool active = false;
  // Other goods were asked for from the goods screen, which closed meanwhile.
  bool otherGoodsAsked = false;
  Troops formation = Troops::Make();
  Map<int32_t, std::string> labels = Map<int32_t, std::string>::Make();
  Ref<army::MultiEmbattleView> dialog;
};

}  // namespace vt::world_map
