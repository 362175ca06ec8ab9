/*
 * Plays the server's side of a connection from a scenario: received bytes become requests, which
 * are matched to rules, and the answers wait as packets until their time comes. Receive picks the
 * rule and applies its kept edits, then Schedule encodes its messages into the queue that TakeDue
 * empties. Push and PushRaw fill the same queue without a request. One mutex guards the scenario,
 * the queue and the counters; another guards the listeners, who are told of new packets after the
 * first is released. The caller's clock decides when a packet is due, while Now gives the wall
 * time written into messages.
 */
#include "peer/scripted_peer.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "protocol/framework/id_tables.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "protocol/runtime/record_text.h"
#include "protocol/runtime/records.h"

namespace vt::peer {
namespace {

// Request and answer share this id; a request with it that no rule answers is not counted as
// unanswered.
constexpr int16_t kHeartbeat = 1;

// A rule's field holds the request's value; a field written {"$shorterThan": 6} holds any text
// of fewer characters, as a login server refuses a password too short to keep.
bool FieldHolds(const nlohmann::json& actual, const nlohmann::json& expected) {
  constexpr const char* kShorterThan = "$shorterThan";
  // Only an object with this single key is read as a limit; any other object is compared as a
  // plain value.
  if (!expected.is_object() || expected.size() != 1 || !expected.contains(kShorterThan)) {
    return actual == expected;
  }
  if (!actual.is_string() || !expected.at(kShorterThan).is_number_integer()) return false;
  const std::string text = actual.get<std::string>();
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "né" is three bytes
  // but two characters. With a limit of 6, five characters hold and six do not.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // one lead byte a character
  });
  return characters < expected.at(kShorterThan).get<int64_t>();
}

// A kept document holds what a rule's `when` asks of it: the value itself, or with
// {"$atLeast": 240} a count of at least that much, as a server sells only what the purse covers.
bool KeptHolds(const std::map<std::string, std::string>& kept, const std::string& name,
               const nlohmann::json& expected) {
  constexpr const char* kAtLeast = "$atLeast";
  auto found = kept.find(name);
  if (found == kept.end()) return false;
  // Parsing without exceptions turns unreadable text into a discarded value, which equals no
  // expected value and is no number, so the rule simply does not answer.
  const nlohmann::json actual = nlohmann::json::parse(found->second, nullptr, false);
  if (!expected.is_object() || expected.size() != 1 || !expected.contains(kAtLeast)) {
    return actual == expected;
  }
  return actual.is_number() && expected.at(kAtLeast).is_number() &&
         actual.get<double>() >= expected.at(kAtLeast).get<double>();
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Class names by id from the id table files, read once per peer.
template <class Table>
std::map<int16_t, std::string> ReadTable(const std::string& path) {
  Table table;
  auto bytes = ReadFile(path);
  protocol::RecordCodec::Deserialize(bytes, table);
  std::map<int16_t, std::string> names;
  for (const auto& [id, row] : table.Items()) names[id] = row->ClsName().Str();
  return names;
}

struct Tables {
  std::map<int16_t, std::string> requests;
  std::map<int16_t, std::string> responses;
};

// The cache is shared by the peers of the process, one entry per folder. The reference stays valid
// after the lock is released because entries are never erased or changed and std::map does not
// move them on insertion. A read that throws stores nothing, so the next call tries again.
const Tables& TablesIn(const std::string& folder) {
  static std::mutex mutex;
  static std::map<std::string, Tables> loaded;
  std::lock_guard lock(mutex);
  auto found = loaded.find(folder);
  if (found != loaded.end()) return found->second;
  Tables tables{ReadTable<messages::RequestItemList>(folder + "/RequestItemList.bytes"),
                ReadTable<messages::ResponseItemList>(folder + "/ResponseItemList.bytes")};
  return loaded.emplace(folder, std::move(tables)).first->second;
}

}  // namespace

// The codec and the start time read options_, not the moved-from parameter, so options_ must be
// declared before both in the class. Loading the tables here makes a missing table file fail at
// construction instead of at the first request.
ScriptedPeer::ScriptedPeer(Scenario scenario, PeerOptions options)
    : scenario_(std::move(scenario)),
      options_(std::move(options)),
      codec_(options_.salt),
      startMs_(Now()) {
  TablesIn(options_.idTables);
}

int64_t ScriptedPeer::Now() const {
  return options_.wallClock ? options_.wallClock()
                            : std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
}

// Builds the record from JSON and serializes it; throws when the response id has no class or the
// class is unknown. A null request leaves nothing to echo.
std::vector<uint8_t> ScriptedPeer::Encode(const ScriptMessage& message,
                                          const protocol::TBase* request) const {
  std::string cls = message.cls;
  if (cls.empty()) {
    const auto& names = TablesIn(options_.idTables).responses;
    auto found = names.find(message.response);
    if (found == names.end()) {
      throw std::runtime_error("no class for response " + std::to_string(message.response));
    }
    cls = found->second;
  }
  const int64_t nowMs = Now();
  // The ages of the message counted from when it was first sent, not from when the scenario was
  // read.
  int64_t agesMs = nowMs;
  {
    std::lock_guard lock(agesMutex_);
    // try_emplace keeps the time already stored for this message object, so sending it again
    // yields the ages of the first sending.
    agesMs = firstSentMs_.try_emplace(&message, nowMs).first->second;
  }
  // Copied only when the message has ages: its json was counted from when the text was read, so it
  // is written anew here without touching the scenario's own message.
  std::optional<ScriptMessage> timed;
  if (!message.timed.empty()) {
    timed = message;
    timed->json = WithTimesFrom(message.timed, nowMs, startMs_, agesMs);
  }
  const ScriptMessage& answer = timed ? *timed : message;
  Ptr<protocol::TBase> record = protocol::RecordJson::Read(
      WithTimesFrom(answer.JsonAnswering(request, scenario_.players), nowMs, startMs_, agesMs),
      cls);
  if (!record) throw std::runtime_error("unknown class " + cls);
  std::string body = protocol::RecordCodec::Serialize(*record);
  return {body.begin(), body.end()};
}

// Gives null for an id without a class, a class that cannot be created or a payload that does not
// decode, so callers must check the result.
Ptr<protocol::TBase> ScriptedPeer::Decode(const PeerRequest& request) const {
  const auto& names = TablesIn(options_.idTables).requests;
  auto found = names.find(request.id);
  if (found == names.end()) return nullptr;
  Ptr<protocol::TBase> record = protocol::Records::Create(found->second);
  if (!record) return nullptr;
  try {
    protocol::RecordCodec::Deserialize(request.payload, *record);
  } catch (const std::exception&) {
    return nullptr;
  }
  return record;
}

bool ScriptedPeer::Matches(const Rule& rule, const PeerRequest& request) const {
  if (rule.request != request.id || (rule.once && rule.used)) return false;
  if (!rule.armedBy.empty() && !rule.armed) return false;
  const auto when = nlohmann::json::parse(rule.whenJson);
  for (const auto& [name, expected] : when.items()) {
    if (!KeptHolds(scenario_.kept, name, expected)) return false;
  }
  const auto fields = nlohmann::json::parse(rule.fieldsJson);
  // A rule without fields matches on its id and kept documents alone, even when the payload cannot
  // be decoded.
  if (fields.empty()) return true;
  Ptr<protocol::TBase> record = Decode(request);
  if (!record) return false;
  try {
    for (const auto& [name, expected] : fields.items()) {
      auto actual = nlohmann::json::parse(protocol::RecordJson::GetProperty(*record, name));
      if (!FieldHolds(actual, expected)) return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void ScriptedPeer::Schedule(const Rule& rule, double now, const PeerRequest* request) {
  // Follow-ups are queued before the drop check, so a dropped answer still brings them. Each delay
  // counts from the request's own time, not from the answer before it.
  for (const Rule& later : rule.then) Schedule(later, now, request);
  if (rule.drop) return;
  Ptr<protocol::TBase> asked = request ? Decode(*request) : nullptr;
  std::vector<PeerMessage> messages;
  messages.reserve(rule.send.size());
  for (const auto& message : rule.send) {
    messages.push_back({message.response, Encode(message, asked.Get())});
  }
  auto packet = PeerCodec::Pack(messages, rule.gzip || options_.gzipAll);
  // Packets of 8 bytes or fewer stay whole. A packet of 100 bytes is spoiled from byte 16, one of
  // 20 bytes from byte 10.
  if (rule.corrupt && packet.size() > 8) {
    // Spoil the message area past its first bytes.
    for (std::size_t i = std::min<std::size_t>(16, packet.size() / 2); i < packet.size(); ++i) {
      packet[i] ^= 0x5A;
    }
  }
  Due due{now + rule.delay, std::move(packet)};
  // upper_bound puts the packet behind those with the same time, so equal times leave in the order
  // they were scheduled.
  auto at = std::upper_bound(due_.begin(), due_.end(), due.at,
                             [](double t, const Due& d) { return t < d.at; });
  due_.insert(at, std::move(due));
}

// A follow-up readied for an exchange that went no further (a fight left before its result was
// asked) gives way to the new exchange's own: the next result asked is the new fight's.
void ScriptedPeer::Arm(Rule& followUp, const std::vector<std::string>& names) {
  for (auto& stale : scenario_.rules) {
    // Only rules with the same request and the same fields text give way. If a rule arms just "b",
    // a waiting "a" for that request is disarmed; if it arms both "a" and "b", both stay ready.
    if (stale.armed && &stale != &followUp && stale.request == followUp.request &&
        stale.fieldsJson == followUp.fieldsJson &&
        std::find(names.begin(), names.end(), stale.armedBy) == names.end()) {
      stale.armed = false;
    }
  }
  followUp.armed = true;
}

void ScriptedPeer::Receive(std::span<const uint8_t> bytes, double now) {
  {
    std::lock_guard lock(mutex_);
    std::vector<PeerRequest> requests;
    codec_.Feed(bytes, requests);
    for (auto& request : requests) {
      // A bad digest is counted and reported, but the request is still answered.
      if (!request.digestOk) {
        ++badDigests_;
        std::cerr << "peer: bad digest on request " << request.id << "\n";
      }
      ++counts_[request.id];
      ++received_;
      requests_.push_back(request);
      if (options_.keptRequests > 0 && requests_.size() > options_.keptRequests) {
        requests_.pop_front();
      }
      if (request.id == kHeartbeat && scenario_.answerHeartbeat) {
        auto packet = PeerCodec::Pack({{kHeartbeat, {0}}}, false);
        due_.push_back({now, std::move(packet)});
        continue;
      }
      // A readied follow-up answers first; the ordinary rules then in their order.
      Rule* chosen = nullptr;
      for (auto& rule : scenario_.rules) {
        if (rule.armed && Matches(rule, request)) {
          chosen = &rule;
          break;
        }
      }
      for (auto& rule : scenario_.rules) {
        if (chosen) break;
        if (rule.armedBy.empty() && Matches(rule, request)) chosen = &rule;
      }
      const bool answered = chosen != nullptr;
      if (chosen) {
        // A reference, not a copy: Keep rewrites messages inside the scenario, and Schedule must
        // see the new text.
        Rule& rule = *chosen;
        // Set before the answer is made, so a once rule is used up even if its answer fails.
        // Clearing armed before the loop lets a rule that arms its own name be ready again.
        rule.used = true;
        rule.armed = false;
        for (const std::string& name : rule.arms) {
          for (auto& other : scenario_.rules) {
            if (other.armedBy == name) Arm(other, rule.arms);
          }
        }
        // A message the scenario writes wrongly spoils its own answer, not the requests that came
        // with it in the same read.
        try {
          if (!rule.keep.empty()) {
            if (Ptr<protocol::TBase> record = Decode(request)) scenario_.Keep(rule, *record, Now());
          }
          Schedule(rule, now, &request);
        } catch (const std::exception& e) {
          ++unanswered_;
          std::cerr << "peer: cannot answer request " << request.id << ": " << e.what() << "\n";
        }
      }
      if (!answered && request.id != kHeartbeat) {
        ++unanswered_;
        // What was asked, so that the missing rule can be written from the message.
        Ptr<protocol::TBase> record = Decode(request);
        std::cerr << "peer: no scenario answers request " << request.id << " ("
                  << request.payload.size() << " bytes)"
                  << (record ? ": " + protocol::RecordText::FormatForLog(*record) : std::string())
                  << "\n";
      }
    }
  }
  TellQueued();
}

// Goes through Schedule as a rule without a request. An encoding error reaches the caller here,
// whereas Receive catches it.
void ScriptedPeer::Push(const std::vector<ScriptMessage>& messages, double now, double delay,
                        bool gzip) {
  Rule rule;
  rule.send = messages;
  rule.delay = delay;
  rule.gzip = gzip;
  {
    std::lock_guard lock(mutex_);
    Schedule(rule, now);
  }
  TellQueued();
}

std::vector<std::vector<uint8_t>> ScriptedPeer::TakeDue(double now) {
  std::lock_guard lock(mutex_);
  std::vector<std::vector<uint8_t>> blocks;
  while (!due_.empty() && due_.front().at <= now) {
    auto packet = std::move(due_.front().packet);
    due_.pop_front();
    // With splitBytes 4, a packet of 10 bytes leaves as blocks of 4, 4 and 2; zero or less sends
    // it whole.
    const std::size_t piece =
        options_.splitBytes > 0 ? std::size_t(options_.splitBytes) : packet.size();
    for (std::size_t at = 0; at < packet.size(); at += piece) {
      blocks.emplace_back(packet.begin() + std::ptrdiff_t(at),
                          packet.begin() + std::ptrdiff_t(std::min(packet.size(), at + piece)));
    }
  }
  return blocks;
}

void ScriptedPeer::PushRaw(std::vector<uint8_t> bytes, double now) {
  {
    std::lock_guard lock(mutex_);
    due_.push_back({now, std::move(bytes)});
  }
  TellQueued();
}

std::optional<double> ScriptedPeer::NextDue() const {
  std::lock_guard lock(mutex_);
  if (due_.empty()) return std::nullopt;
  return due_.front().at;
}

int ScriptedPeer::AddQueuedListener(std::function<void()> listener) {
  std::lock_guard lock(listenerMutex_);
  queuedListeners_.emplace(++nextListener_, std::move(listener));
  return nextListener_;
}

// TellQueued holds the same mutex while it calls, so once this returns to another thread, the
// listener is no longer running and will not be called again.
void ScriptedPeer::RemoveQueuedListener(int id) {
  std::lock_guard lock(listenerMutex_);
  queuedListeners_.erase(id);
}

// Called after mutex_ is released, so that a listener may call back for the packets.
void ScriptedPeer::TellQueued() {
  std::lock_guard lock(listenerMutex_);
  for (const auto& [id, listener] : queuedListeners_) listener();
}

// Resets only the codec; queued packets, used and armed rules and kept documents carry over to the
// next connection.
void ScriptedPeer::NewConnection() {
  std::lock_guard lock(mutex_);
  codec_.Clear();
}

std::vector<PeerRequest> ScriptedPeer::Requests() const {
  std::lock_guard lock(mutex_);
  return {requests_.begin(), requests_.end()};
}

// `seen` counts requests since the peer began, not positions in the kept ones. With 10 received
// and the last 4 kept, firstKept is 6: a caller at 8 gets the last two, one at 3 gets the four
// kept and misses three. Either way `seen` becomes 10.
std::vector<PeerRequest> ScriptedPeer::RequestsSince(std::size_t& seen) const {
  std::lock_guard lock(mutex_);
  const std::size_t firstKept = received_ - requests_.size();
  const std::size_t from = std::max(seen, firstKept) - firstKept;
  seen = received_;
  if (from >= requests_.size()) return {};
  return {requests_.begin() + std::ptrdiff_t(from), requests_.end()};
}

// Counts requests already trimmed from the kept ones too, heartbeats included.
int ScriptedPeer::RequestCount(int16_t id) const {
  std::lock_guard lock(mutex_);
  auto found = counts_.find(id);
  return found == counts_.end() ? 0 : found->second;
}

int ScriptedPeer::BadDigests() const {
  std::lock_guard lock(mutex_);
  return badDigests_;
}

int ScriptedPeer::Unanswered() const {
  std::lock_guard lock(mutex_);
  return unanswered_;
}

}  // namespace vt::peer
