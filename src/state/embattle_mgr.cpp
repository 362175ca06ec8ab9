/*
 * Holds the player's formation records by type and passes changes on to the listeners registered
 * for that type. Records come in from server responses, or from UpdateEmbattleTemp, which builds
 * one from a screen's edits without sending it. SendRealEmbattleRequest then commits whatever
 * record is held for the type. The record's type, as an integer, keys both the store and
 * typeListeners, so CallUpdate can go straight from a changed key to its listeners.
 */
#include "state/embattle_mgr.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "net/request_factory.h"

namespace vt::state {
namespace {

constexpr int32_t kFirstDefenceType = 200;
constexpr int32_t kPlayerFormations = 0;

// The request receives an empty map for a team without a site, never a null one.
Map<int32_t, int32_t> OrEmpty(const Map<int32_t, int32_t>& site) {
  return site ? site : Map<int32_t, int32_t>::Make();
}

}  // namespace

void EmbattleMgr::OnSingletonInit() {
  onGetKey = [](const Record& record) { return record->Embattle_type(); };
}

void EmbattleMgr::Register(IEmbattleUpdateListener* listener, EmbattleType type, bool getValueNow) {
  if (listener == nullptr) return;
  auto& list = typeListeners[static_cast<int32_t>(type)];
  Ref<IEmbattleUpdateListener> ref(listener);
  // Registering twice for one type keeps a single entry, so a change calls the listener once.
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
  BaseUpdateManager::Register(listener, false);
  if (!getValueNow) return;
  Record record = Get(type);
  // A listener that wants the value now gets a non-null record: with none held, an empty one is
  // put in the store first. Only its first site is a map; the other three stay unset.
  if (!record) {
    record = MakePtr<NewPlayerEmbattleSequenceResponse>();
    record->SetEmbattle_type(static_cast<int32_t>(type));
    record->SetGeneral_site(Site::Make());
    Update(record, false);
  }
  listener->UpdateEmbattle(record, type);
}

void EmbattleMgr::Unregister(IEmbattleUpdateListener* listener, EmbattleType type) {
  auto found = typeListeners.find(static_cast<int32_t>(type));
  if (found != typeListeners.end()) {
    auto& list = found->second;
    auto at = std::find(list.begin(), list.end(), Ref<IEmbattleUpdateListener>(listener));
    if (at != list.end()) list.erase(at);
  }
  BaseUpdateManager::Unregister(listener);
}

EmbattleMgr::Site EmbattleMgr::GetSite(EmbattleType type, int key) const {
  Record record = Get(type);
  if (!record) return nullptr;
  // Keys 1 to 3 pick the second to fourth team; 0 and any other value pick the first.
  switch (key) {
    case 1: return record->General_site2();
    case 2: return record->General_site3();
    case 3: return record->General_site4();
    default: return record->General_site();
  }
}

List<int32_t> EmbattleMgr::GetSiteAllGeneralExcludeKey(EmbattleType type, int key) const {
  auto generals = List<int32_t>::Make();
  Record record = Get(type);
  if (!record) return generals;
  const Site sites[] = {record->General_site(), record->General_site2(), record->General_site3(),
                        record->General_site4()};
  for (int i = 0; i < 4; ++i) {
    // The index counts as in GetSite, so key 2 leaves out General_site3. A key outside 0 to 3
    // leaves out nothing.
    if (i != key) AddSiteGeneral(sites[i], generals);
  }
  return generals;
}

void EmbattleMgr::AddSiteGeneral(const Site& site, List<int32_t>& generals) {
  if (!site) return;
  for (const auto& [position, generalId] : site) {
    (void)position;
    // Id 0 is an empty position. A general standing in two sites is added twice.
    if (generalId != 0) generals.Add(generalId);
  }
}

bool EmbattleMgr::IsInEmbatle(EmbattleType embattleType, int32_t generalId) const {
  Record record = Get(embattleType);
  if (!record || !record->General_site()) return false;
  for (const auto& [position, id] : record->General_site()) {
    (void)position;
    if (id == generalId) return true;
  }
  return false;
}

bool EmbattleMgr::IsDefenseEmbattle(EmbattleType embattleType) {
  const auto type = static_cast<int32_t>(embattleType);
  // Type 200 is a defence formation at once, while 199 must be in the configured list.
  // LocalEmbattleType is kept out of the range rule and also depends on the list.
  if (type >= kFirstDefenceType && embattleType != EmbattleType::LocalEmbattleType) return true;
  List<int32_t> listed = app::ConstDict::Instance()->GetI32List(kDefenceTypes);
  return listed && listed.Contains(type);
}

void EmbattleMgr::UpdateEmbattleTemp(EmbattleType embattleType, Site firstTroop, Site secondTroop,
                                     Site thirdTroop, Site fourthTroop) {
  auto record = MakePtr<NewPlayerEmbattleSequenceResponse>();
  record->SetEmbattle_type(static_cast<int32_t>(embattleType));
  // The record starts empty, so a null troop leaves its site unset instead of keeping the one held
  // before.
  if (firstTroop) record->SetGeneral_site(std::move(firstTroop));
  if (secondTroop) record->SetGeneral_site2(std::move(secondTroop));
  if (thirdTroop) record->SetGeneral_site3(std::move(thirdTroop));
  if (fourthTroop) record->SetGeneral_site4(std::move(fourthTroop));
  Update(record, false);
}

void EmbattleMgr::SendRealEmbattleRequest(EmbattleType embattleType) {
  Record record = Get(embattleType);
  // Nothing was edited for this type, so there is nothing to commit.
  if (!record) return;
  Update(record, true);
  // The local type ends here: its record is updated in the store but not sent.
  if (embattleType == EmbattleType::LocalEmbattleType) return;
  net::RequestFactory::SendNewPlayerEmbattleRequest(
      kCommitRequest, static_cast<int32_t>(embattleType), 0, nullptr,
      OrEmpty(record->General_site()), OrEmpty(record->General_site2()),
      OrEmpty(record->General_site3()), OrEmpty(record->General_site4()));
}

void EmbattleMgr::Update(const Ptr<messages::NewPlayerEmbattleResponse>& response) {
  if (response->Type() != kPlayerFormations) return;
  if (auto sequence = response->Sequence()) {
    for (const Record& record : sequence) {
      if (record) Update(record);
    }
    net::RequestFactory::GetPlayerCityRequest(0, 0);
  }
  if (response->Embattle()) Update(response->Embattle());
}

void EmbattleMgr::CallUpdate(const Record& item, int32_t key, core::EUpdateType type) {
  BaseUpdateManager::CallUpdate(item, key, type);
  auto found = typeListeners.find(key);
  if (found == typeListeners.end()) return;
  // Walking a copy lets a listener register or unregister inside its callback without breaking the
  // loop. One removed during the walk is still called this time.
  const auto walk = found->second;
  for (const auto& listener : walk) {
    if (listener) listener->UpdateEmbattle(item, static_cast<EmbattleType>(key));
  }
}

void EmbattleMgr::Clear(bool callback) {
  // Typed listeners go first, so a CallUpdate made while the base clears reaches none of them.
  typeListeners.clear();
  BaseUpdateManager::Clear(callback);
}

}  // namespace vt::state
