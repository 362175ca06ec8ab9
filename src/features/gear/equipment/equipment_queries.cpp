/*
 * Turns typed questions about the equipment bag into events and unpacks the replies. Each method
 * packs its arguments, lets Ask raise the event, and reads the answer by position; ListOf does
 * this for lists. Nothing is cached, so a repeated question is raised again.
 */
#include "features/gear/equipment/equipment_queries.h"

#include "app/events/game_event_manager.h"
#include "protocol/item/equipment.h"

namespace vt::gear::equipment {
namespace {

// Raises a query and keeps its one answer; null when nobody answers.
Ptr<app::OutEventParam> Ask(int id, Ptr<app::InputEventParam> param) {
  Ptr<app::OutEventParam> answer;
  // The lambda writes to a local by reference, so this works only because handlers answer before
  // Dispatch returns.
  app::GameEventManager::Instance()->Dispatch(
      id, param, Unbound<void(const Ptr<app::OutEventParam>&)>([&answer](const auto& out) {
        if (out) answer = out;
      }));
  return answer;
}

List<BagEntry> ListOf(const Ptr<app::OutEventParam>& answer, int index) {
  List<BagEntry> list = answer ? answer->GetParam<List<BagEntry>>(index) : List<BagEntry>();
  // A null list becomes an empty one, so callers can count and iterate without a check.
  return list ? list : List<BagEntry>::Make();
}

}  // namespace

bool EquipmentQueries::HavePartItem(int32_t part, int32_t kind) {
  auto answer = Ask(kHavePartItem, app::MakeInput(part, kind));
  return answer && answer->GetParam<bool>(0);
}

bool EquipmentQueries::HaveBetter(int8_t trait, int32_t part, int32_t kind) {
  auto answer = Ask(kHaveBetterPiece, app::MakeInput(trait, part, kind));
  return answer && answer->GetParam<bool>(0);
}

List<BagEntry> EquipmentQueries::PiecesOf(int32_t part, const BagEntry& worn, int32_t& better) {
  auto answer = Ask(kSelectEquip, app::MakeInput(part, worn));
  // Written on every path, so the caller's old count never survives an unanswered query.
  better = answer ? answer->GetParam<int32_t>(1) : 0;
  return ListOf(answer, 0);
}

List<BagEntry> EquipmentQueries::GemsOf(int32_t part) {
  return ListOf(Ask(kSelectGem, app::MakeInput(part)), 0);
}

List<BagEntry> EquipmentQueries::AllGems() {
  return ListOf(Ask(kAllGems, nullptr), 0);
}

}  // namespace vt::gear::equipment
