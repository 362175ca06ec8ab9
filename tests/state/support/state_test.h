/*
 * Runs the player stores against fakes of the services above them and records what the stores tell
 * those services, in order. The fixture puts the constant table in place, registers the fakes,
 * installs the stores and then hooks a request log into the network manager. A test feeds encoded
 * messages through `Receive` and afterwards reads the journal and the request log. The fakes and
 * the event logs share one `Journal`, so the order of calls can be compared across services.
 */
#pragma once

#include <any>
#include <string>
#include <vector>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "app/support/app_test.h"
#include "net/i_monitor.h"
#include "net/net_fixture.h"
#include "protocol/config/const_dict.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "state/state_install.h"
#include "state/state_services.h"

namespace vt::state::testing {

// Everything the stores told the services above them, in one ordered log.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Matches whole lines only: "tip 5" is not found in a journal that holds just "tip 50".
  bool Has(const std::string& line) const {
    for (const auto& l : lines) {
      if (l == line) return true;
    }
    return false;
  }
  // The position of the first equal line, or -1 when there is none. With the lines "job a", "tip
  // 5", "job a", the text "job a" gives 0 and "tip 5" gives 1, so comparing two positions tests
  // order. Rule out -1 first, because a missing line compares as earlier than every line present.
  int IndexOf(const std::string& line) const {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      if (lines[static_cast<std::size_t>(i)] == line) return i;
    }
    return -1;
  }
};

// Journals what the stores report and answers their questions from `lastGuide` and `targets`,
// which the test fills in. It refers to the journal without owning it, so the journal has to
// outlive every call.
class FakeGuide final : public IGuideEngine {
 public:
  explicit FakeGuide(Journal& journal) : journal(journal) {}
  bool UpdateGuideCondition(int32_t type, int32_t value, int32_t advance, int32_t, int32_t, bool,
                            bool) override {
    // Only the first three arguments are written; the two further integers and both flags leave no
    // trace.
    journal.Add("guide " + std::to_string(type) + " " + std::to_string(value) + " " +
                std::to_string(advance));
    return false;
  }
  void UpdateFunctionState(int32_t functionId, int8_t state) override {
    // `std::to_string` promotes the int8_t to int, so state 1 is written as the digit 1 and not as
    // a character.
    journal.Add("unlock " + std::to_string(functionId) + " " + std::to_string(state));
  }
  Ref<INewTagTarget> FindGuideTarget(int32_t functionId) override;
  int32_t LastFinishedGuideId() override { return lastGuide; }

  Journal& journal;
  int32_t lastGuide = 0;
  std::vector<std::pair<int32_t, Ref<INewTagTarget>>> targets;
};

// The first pair with the id wins, and an id not in `targets` gives null. The look-up itself is
// not journaled.
inline Ref<INewTagTarget> FakeGuide::FindGuideTarget(int32_t functionId) {
  for (auto& [id, target] : targets) {
    if (id == functionId) return target;
  }
  return nullptr;
}

// Holds the keys and values of the latest report only, while the journal gains a line for each
// report. `SetJobConfig` journals its text without storing it in `job`, so `JobConfig` returns
// just what the test put there.
class FakeSdk final : public ISdkBridge {
 public:
  explicit FakeSdk(Journal& journal) : journal(journal) {}
  void EnterUI(int32_t uiType, const std::vector<std::string>& k,
               const std::vector<Value>& v) override {
    keys = k;
    values = v;
    // A report has to lead with an int32_t: `at` throws on an empty list, and `std::get` throws
    // when the first value is of another type.
    journal.Add("sdk report " + std::to_string(std::get<int32_t>(v.at(0))));
  }
  void SetJobConfig(const std::string& config) override { journal.Add("job " + config); }
  std::optional<std::string> JobConfig() override { return job; }
  int32_t JobLevel() override { return jobLevel; }
  void SetLevel(int32_t level) override { journal.Add("track level " + std::to_string(level)); }
  void SetVipLevel(int32_t level) override { journal.Add("track vip " + std::to_string(level)); }
  void SetPlayerName(const std::string& name) override { journal.Add("track name " + name); }
  void SetGameServer(int32_t id) override { journal.Add("track server " + std::to_string(id)); }

  // The value of a report key as text.
  std::string Get(const std::string& key) const {
    // `keys[i]` belongs to `values[i]`, so both lists need the same length. With keys "a", "b" and
    // values 7, "x", asking for "a" gives the text "7" and asking for "b" gives "x". The first of
    // two equal keys wins.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != key) continue;
      if (auto* text = std::get_if<std::string>(&values[i])) return *text;
      // A value that is not text has to be an int32_t here, or `std::get` throws.
      return std::to_string(std::get<int32_t>(values[i]));
    }
    return "<none>";
  }

  Journal& journal;
  std::vector<std::string> keys;
  std::vector<Value> values;
  std::optional<std::string> job;
  int32_t jobLevel = 0;
};

class FakeStory final : public IStoryState {
 public:
  explicit FakeStory(Journal& journal) : journal(journal) {}
  void SetPlayerLevel(int32_t level) override {
    journal.Add("story level " + std::to_string(level));
  }
  void SetDungeonId(int32_t id) override { journal.Add("story dungeon " + std::to_string(id)); }
  void SetLatestId(int32_t id) override { journal.Add("story latest " + std::to_string(id)); }
  // Both int8_t arguments are written as numbers through promotion to int, and the answer is false
  // for every condition.
  bool UpdateCondition(int8_t type, int32_t value, int8_t advance) override {
    journal.Add("story condition " + std::to_string(type) + " " + std::to_string(value) + " " +
                std::to_string(advance));
    return false;
  }
  Journal& journal;
};

// Every screen service of the stores at once, the shared ones and each later feature's.
class FakeScreens final : public IStateScreens,
                          public IGeneralScreens,
                          public IDungeonCityScreens,
                          public IRecruitScreens,
                          public IGearScreens,
                          public ICurrencyFinder {
 public:
  explicit FakeScreens(Journal& journal) : journal(journal) {}
  // The general passed in is not recorded, here or in the other general dialogs; a test sees only
  // that the screen was asked for.
  void OpenGeneralNotOwn(const Ptr<messages::VTQ_GeneralResponse>&) override {
    journal.Add("screen not own");
  }
  void OpenGeneralInformation(const List<Ptr<messages::VTQ_GeneralResponse>>&,
                              const Ptr<messages::VTQ_GeneralResponse>&, bool) override {
    journal.Add("screen details");
  }
  void QueueNewGeneralDialog(const Ptr<messages::VTQ_GeneralResponse>&) override {
    journal.Add("dialog new general");
  }
  void RunGotoCmd(const std::string& command) override { journal.Add("goto " + command); }
  // Reads the list the test fills. `OpenScene` journals without adding to `open`, so a scene that
  // a store has opened still counts as closed until the test adds its id.
  bool IsSceneOpen(int32_t sceneId) override {
    return std::find(open.begin(), open.end(), sceneId) != open.end();
  }
  bool HasSceneConfig(int32_t sceneId) override {
    return std::find(configured.begin(), configured.end(), sceneId) != configured.end();
  }
  void OpenScene(int32_t sceneId) override { journal.Add("open " + std::to_string(sceneId)); }
  void ShowTip(int32_t textId) override { journal.Add("tip " + std::to_string(textId)); }
  void WorldMapGoToDungeon(int32_t id) override { journal.Add("world city " + std::to_string(id)); }
  // Gives the test's value without a journal line and without clearing it, so repeated calls
  // return the same id; -1 until the test sets another.
  int32_t CloseSingleDungeonCity() override { return singleDungeon; }
  void OpenMultipleCity(int32_t id) override { journal.Add("multiple city " + std::to_string(id)); }
  void OpenFindVirtualMoney(int32_t type) override { journal.Add("find " + std::to_string(type)); }
  void ShowAcquireChild(const Ptr<messages::VTQ_GeneralResponse>&) override {
    journal.Add("dialog child");
  }
  void ShowGeneralAcquired(const Ptr<messages::VTQ_GeneralResponse>&) override {
    journal.Add("dialog acquired");
  }
  void OpenGeneralUpStarTip(const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>&,
                            const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>&) override {
    journal.Add("dialog star up");
  }
  // Kept in `prestigeTips` with no journal line, so its order against other calls cannot be read
  // from the journal.
  void OpenPrestigeTip(const Map<int32_t, Map<int8_t, int32_t>>& levels) override {
    prestigeTips.push_back(levels);
  }
  void OnGeneralStarWeapon(const Ptr<messages::GeneralStarResponse>&) override {
    journal.Add("star weapons");
  }

  Journal& journal;
  std::vector<int32_t> open;
  std::vector<int32_t> configured;
  int32_t singleDungeon = -1;
  // The levels of each prestige tip opened.
  std::vector<Map<int32_t, Map<int8_t, int32_t>>> prestigeTips;
};

// Every request the stores send, by id, before it is queued.
class RequestLog final : public net::IMonitor {
 public:
  bool OnMonitorRequest(const net::RequestWrapperPtr& rw) override {
    requests.push_back(rw);
    return true;
  }
  bool OnMonitorResponse(const net::ResponseWrapperPtr&) override { return true; }
  // In sending order with repeats kept, so a test can compare the whole sequence at once.
  std::vector<int16_t> Ids() const {
    std::vector<int16_t> ids;
    ids.reserve(requests.size());
    for (const auto& rw : requests) ids.push_back(rw->requestType);
    return ids;
  }
  // Walks from the newest request back and stops at the first of `id`; null when none was logged.
  // Earlier requests of the same id are reached through `requests`.
  template <class T>
  Ptr<T> Last(messages::RequestId id) const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
      if ((*it)->requestType == static_cast<int16_t>(id)) return PtrCast<T>((*it)->request);
    }
    return nullptr;
  }
  int Count(messages::RequestId id) const {
    int count = 0;
    // The comparison adds 1 or 0. The id is narrowed to int16_t, the type the wrapper stores.
    for (const auto& rw : requests) count += rw->requestType == static_cast<int16_t>(id);
    return count;
  }
  std::vector<net::RequestWrapperPtr> requests;
};

// A client with the transport, the shared services and the player state installed, the upward
// services replaced by fakes that write to one journal. Messages reach the stores as the server
// sends them: encoded, decoded by the response-id table's class, and dispatched.
class StateTest : public vt::testing::AppTest {
 protected:
  // The constants and the fakes come before `Install`, so a store that looks one up while
  // installing finds it. The request log is registered last and therefore holds nothing sent
  // during installation.
  StateTest() {
    // Created first because `PutConstants` dereferences it and the member has no initializer.
    constants = MakePtr<data::ConstStringDict>();
    constants->SetVersion("1");
    PutConstants();
    RegisterFakes();
    StateInstall::Install();
    requests = MakePtr<RequestLog>();
    net::NetMgr::Instance()->Register(requests);
  }
  // The body runs before the members are destroyed, so the stores are uninstalled while the fakes
  // and the journal still exist.
  ~StateTest() override { StateInstall::Uninstall(); }

  // The one `screens` object answers for six interfaces, so calls through any of them share its
  // lists and the journal.
  void RegisterFakes() {
    auto services = core::VTServices::Instance();
    services->Register<IGuideEngine>(guide);
    services->Register<ISdkBridge>(sdk);
    services->Register<IStoryState>(story);
    services->Register<IStateScreens>(screens);
    services->Register<IGeneralScreens>(screens);
    services->Register<IDungeonCityScreens>(screens);
    services->Register<IRecruitScreens>(screens);
    services->Register<IGearScreens>(screens);
    services->Register<ICurrencyFinder>(screens);
  }

  // The constant dictionary as the tables give it; set its maps before the first look-up.
  void PutConstants() {
    tables->Put("ConstStringDict", *constants);
    // Resets a dictionary that an earlier look-up created; when there is none yet, nothing needs
    // resetting.
    if (app::ConstDict::HasInstance()) app::ConstDict::Instance()->OnSingletonReset();
  }
  // Adds or replaces entry `id` and publishes the whole table again. Setting 5 and then 6 keeps
  // both, while setting 5 twice leaves only the second inner map: the two are not merged.
  void SetI32Dict(int32_t id, Map<int32_t, int32_t> dict) {
    auto dicts = constants->I32DDicts() ? constants->I32DDicts()
                                        : Map<int32_t, Map<int32_t, int32_t>>::Make();
    dicts.Set(id, std::move(dict));
    // A map newly made above belongs to the record only once it is stored here.
    constants->SetI32DDicts(dicts);
    PutConstants();
  }
  void SetText(int32_t id, std::string text) {
    auto texts =
        constants->StrDicts() ? constants->StrDicts() : Map<int32_t, protocol::String>::Make();
    texts.Set(id, protocol::String(std::move(text)));
    constants->SetStrDicts(texts);
    PutConstants();
  }
  void SetStringDict(int32_t id, Map<int32_t, protocol::String> dict) {
    auto dicts = constants->StrDDicts() ? constants->StrDDicts()
                                        : Map<int32_t, Map<int32_t, protocol::String>>::Make();
    dicts.Set(id, std::move(dict));
    constants->SetStrDDicts(dicts);
    PutConstants();
  }
  void SetI32List(int32_t id, List<int32_t> list) {
    auto lists =
        constants->I32LDicts() ? constants->I32LDicts() : Map<int32_t, List<int32_t>>::Make();
    lists.Set(id, std::move(list));
    constants->SetI32LDicts(lists);
    PutConstants();
  }

  // Sends `message` as the server would under `id`, and lets the dispatcher run.
  void Receive(messages::ResponseId id, const protocol::TBase& message) {
    // The trip through bytes gives the stores a new object of the class listed for `id`, holding
    // only what survives encoding, even when `message` is of a different class.
    const auto bytes = net::NetMgr::serialize(message);
    Ptr<protocol::TBase> decoded = net::NetMgr::deserialize(bytes, static_cast<int16_t>(id));
    // A failed ASSERT leaves this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(decoded) << "no class for response " << static_cast<int>(id);
    net::NetMgr::Instance()->enqueueResponse(
        net::NetPoolHelper::CreateResponse(static_cast<int16_t>(id), decoded));
    // The response has only been queued so far. This tick hands it on, so the journal can be
    // checked right after the call.
    net::ResponseParser::Instance()->Tick(0.1f);
  }

  // An event handler that writes to the journal.
  struct EventLog : Trackable {
    // Null until `ListenEvent` sets it, and `On` uses it unchecked.
    Journal* journal = nullptr;
    std::vector<Ptr<app::InputEventParam>> params;
    Ptr<app::OutEventParam> On(int id, const Ptr<app::InputEventParam>& param) {
      journal->Add("event " + std::to_string(id));
      params.push_back(param);
      return nullptr;
    }
  };
  // The id is captured by value, so one log can listen to several ids and journal each under its
  // own number. The log itself is captured by reference.
  void ListenEvent(EventLog& log, int id) {
    log.journal = &journal;
    app::GameEventManager::Instance()->Register(
        id, Bind(&log, [&log, id](const Ptr<app::InputEventParam>& p) { return log.On(id, p); }));
  }

  net::testing::FreshTransport transport;
  // Declared before the fakes because their initializers bind a reference to it; members are built
  // in this order and destroyed in reverse.
  Journal journal;
  Ptr<FakeGuide> guide = MakePtr<FakeGuide>(journal);
  Ptr<FakeSdk> sdk = MakePtr<FakeSdk>(journal);
  Ptr<FakeStory> story = MakePtr<FakeStory>(journal);
  Ptr<FakeScreens> screens = MakePtr<FakeScreens>(journal);
  Ptr<RequestLog> requests;
  Ptr<data::ConstStringDict> constants;
};

}  // namespace vt::state::testing
