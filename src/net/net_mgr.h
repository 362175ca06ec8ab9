#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "net/frame_cutter.h"
#include "net/i_monitor.h"
#include "net/net_pool_helper.h"
#include "protocol/runtime/t_base.h"

namespace vt::net {

class SocketClient;
class MessageSource;

// Where the game logic and the socket meet: the session id of the request packets, the queue of
// requests waiting to be sent, the queue of decoded messages waiting for the main thread, the
// network monitors, and the packet format in both directions.
//
// Request packet: length (4), session id (4), count (1), then per request its id (2), payload
// length (4), payload and 32 digest characters. Server packet: length (4), gzip flag (1), count
// (1), then per message its id (2), payload length (4) and payload; with the flag set the whole
// message area is one gzip stream. All integers big-endian.
class NetMgr final : public core::VTSingleton<NetMgr> {
 public:
  // Request ids and response ids of the transport itself.
  static constexpr int16_t kHeartbeatRequestId = 1;
  static constexpr int16_t kHeartbeatResponseId = 1;
  // The count byte limits a request packet to this many requests; more wait for the next one.
  static constexpr int kMaxRequestsPerPacket = 255;

  // Releases the manager (its hooks run) and forgets it: a full restart, or a test's end.
  static void ReleaseInstance();

  NetMgr();
  ~NetMgr() override;
  NetMgr(const NetMgr&) = delete;
  NetMgr& operator=(const NetMgr&) = delete;

  // The digest salt and the format of one digest byte.
  static std::string ENCODE_KEY();
  static constexpr const char* FORMAT_KEY = "{0:x2}";

  void OnSingletonInit() override {}
  // A return to the login screen resets; a release also stops the connection's worker.
  void OnSingletonReset() override { reset(); }
  void OnSingletonRelease() override;

  SocketClient& Socket() { return *socket_; }

  int32_t SessionId() const { return sessionId_; }
  void SetSessionId(int32_t id) { sessionId_ = id; }
  bool IgnoreReqResp() const { return ignoreReqResp_; }
  void SetIgnoreReqResp(bool ignore) { ignoreReqResp_ = ignore; }

  // Main thread: the one way a request leaves the game logic. Dropped while requests are
  // ignored; otherwise the monitors see it (last registered first) and it is queued.
  void SendRequest(const RequestWrapperPtr& rw);
  void enqueueRequest(const RequestWrapperPtr& rw);
  // Worker thread: queues the heartbeat request.
  void Heartbeat();
  bool NeedSend() const { return requestCount_ > 0; }
  // Worker thread: packs queued requests, up to the packet limit, into one request packet and
  // removes them; nothing when none is queued. A request that cannot be written is logged and
  // dropped alone.
  std::optional<std::vector<uint8_t>> encode();

  // Receive thread: hands received bytes over; every packet they complete is decoded and its
  // messages queued. Throws `FrameError` for an invalid length field (the caller closes the
  // connection); other errors of a packet are logged here.
  void AddInData(std::span<const uint8_t> data);
  // Forgets bytes of a packet not yet complete: a new connection starts with none.
  void ClearInData();

  // Main thread: the oldest queued response, or null.
  ResponseWrapperPtr Dequeue();
  void enqueueResponse(const ResponseWrapperPtr& rw);
  int ResponseCount() const;

  void Register(const Ptr<IMonitor>& monitor);
  void Unregister(const Ptr<IMonitor>& monitor);

  // Forgets the session id, everything queued and partial received bytes, and resets the
  // connection. The monitors and the heartbeat stay.
  void reset();

  // Un-gzips a message that came outside the socket, decodes it as `responseType` and queues
  // it, after `onHandle` has seen it. Errors pass to the caller.
  void UnzipExtendData(int16_t responseType, std::span<const uint8_t> buffer,
                       const std::function<void(const Ptr<protocol::TBase>&)>& onHandle);

  static std::vector<uint8_t> serialize(const protocol::TBase& message);
  // A message of the class the response-id table names for `id`, read from `payload`; null for
  // an unknown id or class. A read error passes to the caller.
  static Ptr<protocol::TBase> deserialize(std::span<const uint8_t> payload, int16_t id);

 private:
  void decodeInArray();
  void decode(std::span<const uint8_t> packet);
  // False when the rest of the packet is to be dropped.
  bool decodeHandler(MessageSource& source, int count);
  bool ApplyRecovery(const std::exception& error);

  std::atomic<int32_t> sessionId_{0};
  std::atomic<bool> ignoreReqResp_{false};

  std::mutex requestMutex_;
  std::deque<RequestWrapperPtr> requestQueue_;
  std::atomic<int> requestCount_{0};
  RequestWrapperPtr heartReq_;

  std::mutex chunkMutex_;
  FrameCutter mIn_;

  mutable std::mutex responseMutex_;
  std::deque<ResponseWrapperPtr> responseQueue_;
  std::vector<Ptr<IMonitor>> monitors_;

  std::unique_ptr<SocketClient> socket_;
};

}  // namespace vt::net
