#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "peer/peer_codec.h"
#include "peer/scenario.h"

namespace vt::peer {

// What the peer does to what it sends, for tests of the client's receive path.
struct PeerOptions {
  std::string salt = "vTq#2x9K";  // the digest salt shared with the client build
  int splitBytes = 0;             // write every packet in pieces of this size (0: whole)
  bool gzipAll = false;
  std::string idTables = VT_PEER_ID_TABLES;  // folder of the request and response id tables
  // The most requests `Requests()` keeps, the latest (0: all). Counts by id cover every request
  // either way, so that a long run can bound the peer's memory and still count.
  std::size_t keptRequests = 0;
  // The moment an answer is made, in epoch milliseconds, from which the scenario's times written
  // as ages are counted (the system clock unless a test holds it still); its first reading is when
  // the peer began, from which the counts that run down are fixed.
  std::function<int64_t()> wallClock;
};

// The scripted peer without sockets: it reads request packets, answers them from its scenario
// and hands out the bytes that are due. Used in process with a hand-stepped clock, and behind
// `PeerServer` over real sockets. It holds no game rules. Thread-safe.
class ScriptedPeer {
 public:
  ScriptedPeer(Scenario scenario, PeerOptions options = {});

  // Bytes from the client at time `now` (seconds).
  void Receive(std::span<const uint8_t> bytes, double now);
  // Blocks to write now, in order; a packet comes as several blocks when split.
  std::vector<std::vector<uint8_t>> TakeDue(double now);
  // Sends messages unasked, `delay` seconds after `now`.
  void Push(const std::vector<ScriptMessage>& messages, double now, double delay = 0.0,
            bool gzip = false);
  // Sends raw bytes as they are (broken packets for tests).
  void PushRaw(std::vector<uint8_t> bytes, double now);
  // Forgets partial request bytes (a new connection).
  void NewConnection();
  // When the first block still waiting falls due, on the clock the callers' `now` reads.
  std::optional<double> NextDue() const;
  // Calls `listener`, outside the peer's own lock, after each call that may have queued
  // something to send, until it is removed by the number returned: a server that sleeps until
  // the next block falls due looks again. Several servers may serve one peer.
  int AddQueuedListener(std::function<void()> listener);
  void RemoveQueuedListener(int id);

  // The requests received, oldest first (the latest `keptRequests` of them when bounded).
  std::vector<PeerRequest> Requests() const;
  // The requests received after the first `seen` of all, oldest first, and `seen` moved past the
  // last: a watcher that calls it again and again copies each request once. Those no longer kept
  // (past `keptRequests`) are skipped.
  std::vector<PeerRequest> RequestsSince(std::size_t& seen) const;
  // How many requests of `id` have come, kept or not.
  int RequestCount(int16_t id) const;
  int BadDigests() const;
  int Unanswered() const;
  const Scenario& GetScenario() const { return scenario_; }

  // A response message body from its JSON, for tests.
  std::vector<uint8_t> Encode(const ScriptMessage& message,
                              const protocol::TBase* request = nullptr) const;

 private:
  int64_t Now() const;
  struct Due {
    double at = 0.0;
    std::vector<uint8_t> packet;
  };
  // The request's record, or null when its id has no class or its bytes do not decode.
  Ptr<protocol::TBase> Decode(const PeerRequest& request) const;
  bool Matches(const Rule& rule, const PeerRequest& request) const;
  void Arm(Rule& followUp, const std::vector<std::string>& names);
  void Schedule(const Rule& rule, double now, const PeerRequest* request = nullptr);

  void TellQueued();

  mutable std::mutex mutex_;
  std::mutex listenerMutex_;
  std::map<int, std::function<void()>> queuedListeners_;
  int nextListener_ = 0;
  Scenario scenario_;
  PeerOptions options_;
  PeerCodec codec_;
  // When the peer began: the moment the scenario's counts written as "$left" run down to.
  int64_t startMs_;
  // When each message was first sent: its ages ("$ago") count from then, so that the same mail
  // or log line keeps its date however often it is asked for.
  mutable std::mutex agesMutex_;
  mutable std::map<const ScriptMessage*, int64_t> firstSentMs_;
  std::deque<PeerRequest> requests_;
  std::size_t received_ = 0;  // every request, kept or not
  std::map<int16_t, int> counts_;
  std::deque<Due> due_;
  int badDigests_ = 0;
  int unanswered_ = 0;
};

}  // namespace vt::peer
