#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/clan/clan_fight_map.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::clan_fight {

class ClanFightMapView;

// Segment index -> {start point id, end point id}, in route order.
using TransportSegments = std::map<int32_t, std::array<int32_t, 2>>;

// One goods carriage on the clan-fight map: splits its route into segments, works out how far
// along it already is and drives from point to point, facing where it goes.
class ClanFightPlayerTransportAvatar
    : public core::VTRefThriftBehaviour<messages::ClanTroopTransportInfo> {
 public:
  enum Element { Body = 2, ArrivalDistance = 7, SetOutGroup = 8, Direction = 999 };

  int32_t _trooId = 0;
  List<int32_t> _point_ids = List<int32_t>::Make();
  int32_t _time = 0;
  int32_t _allTime = 0;
  TransportSegments indexPointDic;
  std::map<int32_t, float> indexRemainingDic;
  Ref<ClanFightMapView> _clanFightMapView;
  int32_t _currentIndex = 0;

  // A record the carriage can travel: two route points or more, a journey of at least a second
  // per segment and not over yet.
  static bool IsTravelable(const messages::ClanTroopTransportInfo& record);
  // The frame prefix of the direction sprite for a move from `from` to `to`; `current` when no
  // rule matches.
  static std::string DirectionPrefix(const glm::dvec3& from, const glm::dvec3& to,
                                     const std::string& current);

  void TransportMoveAvatar(int32_t fromId, int32_t toId, bool moved, float everyRoadTime,
                           float moveTime);
  void MoveTransportTo(engine::Transform* from, engine::Transform* to, bool moved,
                       float everyRoadTime, float moveTime, int32_t fromId, int32_t toId);
  // Ends the movement under way; a departure still playing is left alone.
  void StopMoving() { moving_ = false; }
  bool IsMoving() const { return moving_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void Update() override;

 private:
  void Run(engine::Transform* from, engine::Transform* to, bool moved, float everyRoadTime,
           float moveTime, int32_t fromId, int32_t toId);

  bool moving_ = false;
  Ref<engine::Transform> body_;
  Ref<engine::Transform> target_;
  float speed_ = 0;
  float minDis_ = 0;
  int32_t segmentFrom_ = 0;
  int32_t segmentTo_ = 0;
  float everyRoadTime_ = 0;
};

// The carriages shown on the map by carriage id, a few hidden ones kept for reuse, and the
// timer that asks for a fresh list once the first of them is due.
class ClanFightTransportCtrl final : public core::VTSingleton<ClanFightTransportCtrl> {
 public:
  static constexpr int kPoolSize = 10;
  static constexpr int32_t kLimitConst = 22842;
  static constexpr int32_t kDefaultLimit = 20;
  static constexpr int8_t kRefreshReq = 5;
  static constexpr float kEffectLinger = 0.5f;
  enum ArrivalElement { ArrivalGroup = 9 };

  Ref<ClanFightMapView> _mapView;
  DisposablePtr disp;
  std::unordered_map<int32_t, Ref<ClanFightPlayerTransportAvatar>> _carriageDict;
  std::vector<Ref<ClanFightPlayerTransportAvatar>> _carriagePool;

  void Start();
  void Destroy();
  // Carriage lists come with the map message of the full map, of carriages and of type 40.
  static bool CarriesTransports(const messages::VTQ_ClanFightMapResponse& message);
  void ParseResponse(const Ptr<messages::VTQ_ClanFightMapResponse>& message);
  void TransportGoods(List<Ptr<messages::ClanTroopTransportInfo>> records);
  static int32_t GetCurrentTransportPoint(int32_t allTime, int32_t time,
                                          const List<int32_t>& pointIds);
  Ptr<app::OutEventParam> MapTransportTroopsMoveDeleteLine(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> DeleteCarriage(const Ptr<app::InputEventParam>& param);
  void DisposeTransportAvatar(ClanFightPlayerTransportAvatar& carriage);

 private:
  Ref<ClanFightPlayerTransportAvatar> TakeCarriage();
  void RemoveCarriage(int32_t troopId);
  void PlayArrival(int32_t pointId);
};

// The yellow roads under the carriages: one line per segment, shared by every carriage that
// still has to travel it, gone when the last of them has passed or been recalled.
class ClanFightTransportRoadCtrl final : public core::VTSingleton<ClanFightTransportRoadCtrl> {
 public:
  static constexpr int32_t STAGE_DISTANCE = 220;
  static constexpr int32_t SMOTH_COUNT = 5;
  static constexpr glm::vec4 kRoadColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  // Line key "a_b" -> the line's object.
  std::map<std::string, Ref<engine::SceneObject>> _linesTransportDict;
  // Use key "carriage|a_b" -> carriage id: the carriage has still to travel a -> b.
  std::map<std::string, int32_t> _linesTransportTroopIdDict;

  static std::string LineKey(int32_t from, int32_t to);
  static std::string UseKey(int32_t troopId, int32_t from, int32_t to);
  // Curve steps of a road `distance` long: SMOTH_COUNT for each full stage and one more.
  static int Smooth(double distance);

  void Start();
  void Destroy();
  void DrawLineMapTransportTroopsMove(ClanFightMapView& view, const TransportSegments& segments,
                                      const messages::ClanTroopTransportInfo& record);
  Ptr<app::OutEventParam> MoveDeleteLine(const Ptr<app::InputEventParam>& param);
  void DeleteTransportLine(int32_t from, int32_t to, int32_t troopId);
  Ptr<app::OutEventParam> DeleteLine(const Ptr<app::InputEventParam>& param);
  void DeleteWithDrawLine(int32_t troopId);

 private:
  int Users(const std::string& lineKey) const;
  // Drops one use of a line, and the line with its last use.
  void DropUse(const std::string& useKey, const std::string& lineKey);
};

}  // namespace vt::clan_fight
