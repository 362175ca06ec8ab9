/*
 * Queues requests and packs them into digest-bearing packets, and in the other direction turns
 * received bytes into messages queued for the main thread. Incoming data passes through the frame
 * cutter, a plain or gzip message source and the record codec, then past the monitors into the
 * response queue. Requests, partial input and responses each have their own mutex. While a packet
 * is decoded the input mutex is held and the response mutex is taken inside it, so code holding
 * the response mutex must not ask for the input mutex.
 */
#include "net/net_mgr.h"

#include <string>

#include "core/logging/x_logger.h"
#include "core/singletons/vt_singleton_helper.h"
#include "net/connection_state.h"
#include "net/message_source.h"
#include "net/net_log.h"
#include "net/net_services.h"
#include "net/net_setting.h"
#include "net/protocol_managers.h"
#include "net/request_digest.h"
#include "net/socket_client.h"
#include "net/vt_io_utils.h"
#include "protocol/framework/messages.h"
#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/record_codec.h"

namespace vt::net {
namespace {

constexpr std::size_t kRequestHeader = 9;  // length, session id, count
constexpr std::size_t kEntryHeader = 6;    // id, payload length
constexpr std::size_t kPacketHeader = 6;   // length, gzip flag, count

void AppendInt(std::vector<uint8_t>& out, int32_t value) {
  uint8_t bytes[4];
  VTIOUtils::int2ByteArray(value, bytes);
  out.insert(out.end(), bytes, bytes + 4);
}

void AppendShort(std::vector<uint8_t>& out, int16_t value) {
  uint8_t bytes[2];
  VTIOUtils::short2ByteArray(value, bytes);
  out.insert(out.end(), bytes, bytes + 2);
}

}  // namespace

void NetMgr::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

std::string NetMgr::ENCODE_KEY() {
  return NetSetting::DigestSalt();
}

void NetMgr::OnSingletonRelease() {
  reset();
  socket_->StopALL();
}

// The socket client gets a reference to this manager while it is still being built, so its
// constructor must not rely on a finished manager.
NetMgr::NetMgr() : socket_(std::make_unique<SocketClient>(*this)) {}

NetMgr::~NetMgr() {
  // Destroys the client while the queues and mutexes it can reach through its reference still
  // exist.
  socket_.reset();
}

void NetMgr::SendRequest(const RequestWrapperPtr& rw) {
  if (ignoreReqResp_) return;
  // Counts down with an unsigned index: the test compares before the decrement, so the loop ends
  // after index 0 and an empty list is skipped.
  for (std::size_t i = monitors_.size(); i-- > 0;) monitors_[i]->OnMonitorRequest(rw);
  enqueueRequest(rw);
}

void NetMgr::enqueueRequest(const RequestWrapperPtr& rw) {
  std::lock_guard lock(requestMutex_);
  requestQueue_.push_back(rw);
  // Copy of the queue length, updated under the lock, so that NeedSend can look at it without
  // locking.
  requestCount_ = static_cast<int>(requestQueue_.size());
}

// Uses one wrapper again and again. Being marked as cached, it is passed over by
// NetPoolHelper::ReleaseRequest and keeps its message after each send. It goes straight to
// enqueueRequest, so the monitors do not see it and the ignore flag does not stop it. The inner
// block ends the lock first, because enqueueRequest takes the same non-recursive mutex.
void NetMgr::Heartbeat() {
  RequestWrapperPtr heartbeat;
  {
    std::lock_guard lock(requestMutex_);
    if (!heartReq_) {
      heartReq_ = MakePtr<RequestWrapper>();
      heartReq_->requestType = kHeartbeatRequestId;
      heartReq_->request = MakePtr<messages::framework::HeartBeatRequest>();
      heartReq_->cache = true;
    }
    heartbeat = heartReq_;
  }
  enqueueRequest(heartbeat);
}

// Reserves the 9 header bytes, writes the session id at offset 4, appends the entries and fills in
// count and length last, when both are known. One request with a 10-byte payload gives 9 + 2 + 4 +
// 10 + 32 = 57 bytes, with a count of 1 and a length field of 53, since the length leaves out its
// own 4 bytes.
std::optional<std::vector<uint8_t>> NetMgr::encode() {
  std::lock_guard lock(requestMutex_);
  if (requestQueue_.empty()) return std::nullopt;
  const std::string salt = ENCODE_KEY();
  std::vector<uint8_t> packet(kRequestHeader, 0);
  VTIOUtils::int2ByteArray(sessionId_, packet.data() + 4);
  int written = 0;
  while (!requestQueue_.empty() && written < kMaxRequestsPerPacket) {
    RequestWrapperPtr rw = std::move(requestQueue_.front());
    requestQueue_.pop_front();
    try {
      // Serialised before the first append, so a record that fails here leaves no bytes in the
      // packet and is not counted.
      std::vector<uint8_t> payload = serialize(*rw->request);
      AppendShort(packet, rw->requestType);
      AppendInt(packet, static_cast<int32_t>(payload.size()));
      packet.insert(packet.end(), payload.begin(), payload.end());
      auto digest = RequestDigest::Compute(payload, salt);
      packet.insert(packet.end(), digest.begin(), digest.end());
      ++written;
    } catch (const std::exception& error) {
      NetLog::Exception(error);
      NetLog::Error("Encode Error [" + rw->ToString() + "]");
    }
    NetPoolHelper::ReleaseRequest(rw);
  }
  requestCount_ = static_cast<int>(requestQueue_.size());
  // Also reached when requests were queued but none could be written; they have been removed all
  // the same.
  if (written == 0) return std::nullopt;
  packet[8] = static_cast<uint8_t>(written);
  VTIOUtils::int2ByteArray(static_cast<int32_t>(packet.size() - 4), packet.data());
  return packet;
}

void NetMgr::AddInData(std::span<const uint8_t> data) {
  // Held through the decoding of every completed packet, so ClearInData and reset wait until those
  // messages are queued.
  std::lock_guard lock(chunkMutex_);
  mIn_.Append(data);
  decodeInArray();
}

void NetMgr::ClearInData() {
  std::lock_guard lock(chunkMutex_);
  mIn_.Clear();
}

void NetMgr::decodeInArray() {
  std::span<const uint8_t> packet;
  while (mIn_.Next(packet, NetSetting::maxPackageLength)) {
    // While requests and responses are ignored, packets are still cut, so that the stream stays
    // aligned when they are no longer ignored, but none is decoded.
    if (ignoreReqResp_) continue;
    decode(packet);
  }
}

void NetMgr::decode(std::span<const uint8_t> packet) {
  // A packet too short for its fixed header is dropped without a log line.
  if (packet.size() < kPacketHeader) return;
  const uint8_t flag = packet[4];
  const int count = packet[5];
  std::span<const uint8_t> area = packet.subspan(kPacketHeader);
  if (flag == 0) {
    auto source = MessageSource::Plain(area);
    decodeHandler(*source, count);
    return;
  }
  // Covers the setup of the inflater too, which can throw before decodeHandler and its own
  // handlers are running.
  try {
    auto source = MessageSource::Gzip(area, NetSetting::maxPackageLength);
    decodeHandler(*source, count);
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    NetLog::Error(std::string("Decode Error [") + error.what() + "]");
    ApplyRecovery(error);
  }
}

// Sorts errors by what they cost. A failure in the entry header or in reading the payload bytes
// ends the packet, because the next entry can no longer be located. A failure in decoding a
// payload costs that message alone: its bytes are already taken, so the source stands at the next
// header. With a 20-byte payload in the first entry, the second starts at offset 26 whatever the
// codec made of the first.
bool NetMgr::decodeHandler(MessageSource& source, int count) {
  std::vector<uint8_t> header;
  std::vector<uint8_t> body;
  for (int i = 0; i < count; ++i) {
    try {
      std::span<const uint8_t> head = source.View(kEntryHeader, header);
      const int16_t id = VTIOUtils::byteArray2Short(head.data());
      const int32_t length = VTIOUtils::byteArray2Int(head.data() + 2);
      // Must come before the conversion to an unsigned size, where -1 would become an enormous
      // count.
      if (length < 0) throw Error("negative payload length " + std::to_string(length));
      if (length > NetSetting::maxPackageLength) throw Error("payload above the packet limit");
      std::span<const uint8_t> payload = source.View(static_cast<std::size_t>(length), body);
      // Skipped only after its payload has been taken, which keeps the source aligned for the next
      // entry.
      if (id == kHeartbeatResponseId) continue;
      Ptr<protocol::TBase> message;
      try {
        message = deserialize(payload, id);
      } catch (const std::exception& error) {
        NetLog::Exception(error);
        continue;
      }
      // An unknown id was already logged by deserialize.
      if (!message) continue;
      try {
        enqueueResponse(NetPoolHelper::CreateResponse(id, std::move(message)));
      } catch (const std::exception& error) {
        // A failing monitor costs only its own message.
        NetLog::Exception(error);
        NetLog::Error(std::string("2 Decode Error [") + error.what() + "]");
      }
    } catch (const std::exception& error) {
      // The stream itself is broken: the entries after this one cannot be found reliably.
      NetLog::Exception(error);
      NetLog::Error(std::string("2 Decode Error [") + error.what() + "]");
      ApplyRecovery(error);
      return false;
    }
  }
  return true;
}

// Recognises corrupt compressed data by its message text, so that text must stay part of the
// errors thrown by the gzip source. The login request is sent again only while the game server is
// being entered. True means both conditions held, even when no recovery service is present.
bool NetMgr::ApplyRecovery(const std::exception& error) {
  if (std::string(error.what()).find(S_E_Compression) == std::string::npos) return false;
  if (!ConnectionState::IsEnteringGameServer) return false;
  // On the receive path this runs with chunkMutex_ held, so a recovery must not call reset or
  // ClearInData on the same thread.
  if (auto recovery = NetServices::CorruptDataRecovery()) recovery->ResendLoginRequest();
  return true;
}

ResponseWrapperPtr NetMgr::Dequeue() {
  std::lock_guard lock(responseMutex_);
  if (responseQueue_.empty()) return nullptr;
  ResponseWrapperPtr rw = std::move(responseQueue_.front());
  responseQueue_.pop_front();
  return rw;
}

void NetMgr::enqueueResponse(const ResponseWrapperPtr& rw) {
  std::lock_guard lock(responseMutex_);
  // Monitors run under responseMutex_ and must not call back into Dequeue, ResponseCount, Register
  // or Unregister, which lock it again. One that throws keeps the response out of the queue.
  for (std::size_t i = monitors_.size(); i-- > 0;) monitors_[i]->OnMonitorResponse(rw);
  responseQueue_.push_back(rw);
}

int NetMgr::ResponseCount() const {
  std::lock_guard lock(responseMutex_);
  return static_cast<int>(responseQueue_.size());
}

// Adding a listed monitor again changes nothing, so it is not notified twice and keeps its place
// in the order.
void NetMgr::Register(const Ptr<IMonitor>& monitor) {
  std::lock_guard lock(responseMutex_);
  for (const auto& listed : monitors_) {
    if (listed == monitor) return;
  }
  monitors_.push_back(monitor);
}

void NetMgr::Unregister(const Ptr<IMonitor>& monitor) {
  std::lock_guard lock(responseMutex_);
  std::erase(monitors_, monitor);
}

// Takes the locks one after another, never two together. The input is cleared before the
// responses: waiting for chunkMutex_ lets a running decode finish, and the messages it queued are
// then removed with the rest.
void NetMgr::reset() {
  sessionId_ = 0;
  {
    std::lock_guard lock(requestMutex_);
    requestQueue_.clear();
    requestCount_ = 0;
  }
  {
    std::lock_guard lock(chunkMutex_);
    mIn_.Clear();
  }
  {
    std::lock_guard lock(responseMutex_);
    responseQueue_.clear();
  }
  socket_->Reset();
}

void NetMgr::UnzipExtendData(int16_t responseType, std::span<const uint8_t> buffer,
                             const std::function<void(const Ptr<protocol::TBase>&)>& onHandle) {
  std::vector<uint8_t> bytes = GunzipAll(buffer, NetSetting::maxPackageLength);
  Ptr<protocol::TBase> message = deserialize(bytes, responseType);
  if (!message) return;
  // Runs on the calling thread with none of the manager's locks held, and before the message is
  // moved into its envelope and becomes visible to the main thread.
  if (onHandle) onHandle(message);
  enqueueResponse(NetPoolHelper::CreateResponse(responseType, std::move(message)));
}

std::vector<uint8_t> NetMgr::serialize(const protocol::TBase& message) {
  std::string body = protocol::RecordCodec::Serialize(message);
  return {body.begin(), body.end()};
}

// Creates an empty message from the id table and lets the codec fill it. An empty payload for a
// class that has fields still goes to the codec.
Ptr<protocol::TBase> NetMgr::deserialize(std::span<const uint8_t> payload, int16_t id) {
  Ptr<protocol::TBase> message = ResponseProtocolManager::Instance()->InstanceProtocol(id);
  if (!message) {
    core::XLogger::LogErrorFormat("deserialize error type={0}", {id});
    return nullptr;
  }
  // The ids that carry no message (the end of the entry, the version check) name a class
  // without fields; their body may be empty and is not read.
  if (payload.empty() && message->Descriptor().fields.empty()) return message;
  protocol::RecordCodec::Deserialize(payload, *message);
  return message;
}

}  // namespace vt::net
