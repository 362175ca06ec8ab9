#include "net/socket_client.h"

#include <poll.h>

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <iterator>
#include <tuple>

#include "base/format.h"
#include "net/connection_state.h"
#include "net/frame_cutter.h"
#include "net/net_log.h"
#include "net/net_mgr.h"
#include "net/net_services.h"
#include "net/net_setting.h"

namespace vt::net {
namespace {

constexpr std::size_t kReceiveBufferSize = std::size_t{16} * 1024;
constexpr int kHighestPort = 65535;
constexpr std::size_t kKeptAttempts = 32;  // connection attempts kept for diagnostics
// The readiness poll of a send or receive start never waits longer than this.
constexpr long kPollNanoseconds = 5000;

// The connection's progress lines.
constexpr std::string_view kConnectLine = "Connect to {0}:{1}";
constexpr std::string_view kBeginConnectLine = "Begin connect to [{0}:{1}] ipv4={2} ipv6={3}";
constexpr std::string_view kEndConnectLine = "EndConnect [{0}]";

enum ReceiveResult { ReceivedData = 0, ReceivedEnd = 1, ReceiveFailed = 2 };

bool IsIPv4Literal(const std::string& text) {
  asio::error_code error;
  asio::ip::make_address_v4(text, error);
  return !error;
}

bool IsIPv6Literal(const std::string& text) {
  asio::error_code error;
  asio::ip::make_address_v6(text, error);
  return !error;
}

// Whether the socket reports itself ready for `events` within the poll time.
bool Ready(asio::ip::tcp::socket& socket, short events) {
  pollfd entry{socket.native_handle(), events, 0};
  timespec wait{0, kPollNanoseconds};
  int result = ppoll(&entry, 1, &wait, nullptr);
  if (result < 0) throw std::system_error(errno, std::generic_category(), "poll");
  return result > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

bool SameAddresses(const VTURL& a, const VTURL& b) {
  if (a.Address.size() != b.Address.size()) return false;
  for (std::size_t i = 0; i < a.Address.size(); ++i) {
    if (a.Address[i].Ip != b.Address[i].Ip || a.Address[i].Port != b.Address[i].Port) {
      return false;
    }
  }
  return true;
}

// Clears a flag when the scope ends, whichever way it ends.
struct ClearOnExit {
  std::atomic<bool>& flag;
  ~ClearOnExit() { flag = false; }
};

}  // namespace

struct SocketClient::Io {
  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> guard{context.get_executor()};
  std::thread thread;
};

// A socket and what the I/O thread knows of its operations. Only the I/O thread touches the
// socket once it is shared.
struct SocketClient::Socket {
  explicit Socket(asio::io_context& context) : socket(context) {}
  asio::ip::tcp::socket socket;
  bool writing = false;
  bool reading = false;
};

struct SocketClient::Worker {
  std::thread thread;
  std::atomic<bool> stop{false};
  std::atomic<bool> alive{true};
};

SocketClient::SocketClient(NetMgr& net)
    : net_(net), io_(std::make_unique<Io>()), receiveBuffer_(kReceiveBufferSize) {
  errorRetryConnectDelayTime_ = NetSetting::delay_reconnect_base.load();
  io_->thread = std::thread([io = io_.get()] { io->context.run(); });
}

SocketClient::~SocketClient() {
  isRunning_ = false;
  std::vector<std::shared_ptr<Worker>> workers;
  {
    std::lock_guard lock(workerMutex_);
    if (mainThread_) workers.push_back(std::move(mainThread_));
    for (auto& worker : retired_) workers.push_back(std::move(worker));
    retired_.clear();
  }
  for (auto& worker : workers) {
    worker->stop = true;
    if (worker->thread.joinable()) worker->thread.join();
  }
  Disconnect();
  io_->guard.reset();
  io_->thread.join();
}

SocketClient& SocketClient::instance() {
  return NetMgr::Instance()->Socket();
}

void SocketClient::SetClock(Clock clock) {
  auto shared = clock ? std::make_shared<const Clock>(std::move(clock)) : nullptr;
  std::lock_guard lock(clockMutex_);
  clock_ = std::move(shared);
}

int64_t SocketClient::Now() const {
  std::shared_ptr<const Clock> clock;
  {
    std::lock_guard lock(clockMutex_);
    clock = clock_;
  }
  if (clock) return (*clock)();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::vector<SocketClient::Attempt> SocketClient::Attempts() const {
  std::lock_guard lock(stateMutex_);
  return attempts_;
}

bool SocketClient::WorkerAlive() const {
  std::lock_guard lock(const_cast<std::mutex&>(workerMutex_));
  return mainThread_ && mainThread_->alive;
}

bool SocketClient::IsCurrent(const std::shared_ptr<Socket>& socket) const {
  std::lock_guard lock(stateMutex_);
  return socket && clientSocket_ == socket;
}

std::shared_ptr<SocketClient::Socket> SocketClient::CurrentSocket() const {
  std::lock_guard lock(stateMutex_);
  return clientSocket_;
}

std::shared_ptr<std::vector<uint8_t>> SocketClient::HeldPacket() const {
  std::lock_guard lock(stateMutex_);
  return lastSendData_;
}

void SocketClient::SetHeldPacket(std::shared_ptr<std::vector<uint8_t>> packet) {
  std::lock_guard lock(stateMutex_);
  lastSendData_ = std::move(packet);
}

void SocketClient::Connect(const VTURL& url) {
  if (url.Address.empty()) {
    NetLog::Error("Connect: the server record has no address");
    return;
  }
  bool otherServer = false;
  {
    std::lock_guard lock(stateMutex_);
    otherServer = url_.has_value() && !SameAddresses(*url_, url);
    url_ = url;
  }
  if (otherServer) {
    // A connection (or attempt) to the previous record would otherwise carry what is meant for
    // this one, a login after a relogin for instance.
    Disconnect();
    SetHeldPacket(nullptr);
  }
  recordConnected_ = mIsConnected_.load();
  addressIndex_ = 0;
  mIsResetting_ = false;
  errorRetryConnectDelayTime_ = NetSetting::delay_reconnect_base.load();
  NetLog::Engine(Format(kConnectLine, url.Address[0].Ip, url.Address[0].Port));
  Start();
}

void SocketClient::Start() {
  isRunning_ = true;
  std::vector<std::shared_ptr<Worker>> ended;
  {
    std::lock_guard lock(workerMutex_);
    if (mainThread_ && mainThread_->alive) return;
    if (mainThread_) retired_.push_back(std::move(mainThread_));
    // Workers that have ended are joined, so that none is left behind; outside the lock, which
    // one that has only just ended still takes on its way out.
    auto firstEnded =
        std::partition(retired_.begin(), retired_.end(),
                       [](const std::shared_ptr<Worker>& w) { return w->alive.load(); });
    ended.assign(std::make_move_iterator(firstEnded), std::make_move_iterator(retired_.end()));
    retired_.erase(firstEnded, retired_.end());
    auto worker = std::make_shared<Worker>();
    mainThread_ = worker;
    worker->thread = std::thread([this, worker] { handleMainThread(worker); });
  }
  for (auto& worker : ended) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

void SocketClient::CheckState() {
  if (isQuit_) return;
  {
    std::lock_guard lock(workerMutex_);
    if (mainThread_ && isRunning_ && mainThread_->alive) return;
  }
  Start();
}

void SocketClient::StopALL() {
  isRunning_ = false;
  std::lock_guard lock(workerMutex_);
  if (!mainThread_) return;
  mainThread_->stop = true;
  retired_.push_back(std::move(mainThread_));
}

void SocketClient::Release() {
  isRunning_ = false;
  Disconnect();
}

void SocketClient::Quit() {
  isQuit_ = true;
  StopALL();
}

void SocketClient::Reset() {
  StopALL();
  Disconnect();
  SetHeldPacket(nullptr);
  addressIndex_ = 0;
  retry_count_connect = 0;
  retry_count_error = 0;
  isRunning_ = false;
  mIsResetting_ = false;
  mIsSending_ = false;
  mIsReceiving_ = false;
}

void SocketClient::handleMainThread(const std::shared_ptr<Worker>& worker) {
  try {
    while (isRunning_ && !worker->stop) {
      {
        // A worker told to stop may still be in its pass when the next one starts. Passes move
        // the connection's state in several steps (a packet encoded and held, then its send
        // begun), so two never run at once, and a stopped worker begins none.
        std::lock_guard pass(passMutex_);
        if (worker->stop) break;
        Pass();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(NetSetting::duration_sleep.load()));
    }
  } catch (const std::exception& error) {
    // The worker ends in an orderly way; the drain starts a new one.
    NetLog::Exception(error);
  }
  worker->alive = false;
  std::lock_guard lock(workerMutex_);
  if (mainThread_ == worker) retired_.push_back(std::move(mainThread_));
}

void SocketClient::Pass() {
  if (mIsResetting_) return;
  const int64_t now = Now();
  // An entry the game server never answers (it closed, spoke garbage, or answers only the
  // heartbeat) would leave the player on the login screen, connected to a server that ignores
  // the login screen's requests: past the reset time-out the relogin is offered.
  if (!ConnectionState::IsEnteringGameServer) {
    enteringSince_ = 0;
  } else if (enteringSince_ == 0) {
    enteringSince_ = now;
  } else if (now - enteringSince_ >= NetSetting::timeout_reset) {
    enteringSince_ = 0;
    return resetToRelogin();
  }
  if (mIsConnected_) {
    if ((net_.NeedSend() || HeldPacket()) && CurrentSocket()) {
      if (!mIsSending_) {
        if (!sendPosted_ && now - latestSendTime_ >= NetSetting::duration_send) BeginSendData();
      } else if (now - latestSendTime_ >= NetSetting::timeout_send) {
        RetrySend();
      }
    }
    if (!mIsReceiving_) {
      if (!receivePosted_ && now - latestReceiveTime_ >= NetSetting::duration_receive) {
        BeginReceiveData();
      }
    } else if (now - latestReceiveTime_ >= NetSetting::timeout_receive) {
      RetryReceive();
    }
    if (now - latestSRTime_ >= NetSetting::timeout_reset) {
      if (ConnectionState::IsConnectedToGameServer) resetToRelogin();
    } else if (ConnectionState::IsLogined &&
               now - latestSendHeartBeatTime_ >= NetSetting::duration_heartbeat) {
      latestSendHeartBeatTime_ = now;
      net_.Heartbeat();
    }
    return;
  }
  bool haveRecord = false;
  {
    std::lock_guard lock(stateMutex_);
    haveRecord = url_.has_value();
  }
  if (haveRecord && now - latestConnectTime_ >= errorRetryConnectDelayTime_) RetryConnect();
}

void SocketClient::RetryConnect() {
  errorRetryConnectDelayTime_ += NetSetting::delay_reconnect_addition;
  if (++retry_count_connect >= NetSetting::retry_max_connect) {
    resetToRelogin();
    return;
  }
  {
    std::lock_guard lock(stateMutex_);
    if (!url_ || url_->Address.empty()) return;
    addressIndex_ = (addressIndex_ + 1) % static_cast<int>(url_->Address.size());
  }
  BeginConnect();
}

void SocketClient::BeginConnect() {
  VTAddress address;
  {
    std::lock_guard lock(stateMutex_);
    if (!url_ || url_->Address.empty()) return;
    address = url_->Address[static_cast<std::size_t>(addressIndex_) % url_->Address.size()];
  }
  Disconnect();
  const int64_t now = Now();
  latestConnectTime_ = now;
  {
    std::lock_guard lock(stateMutex_);
    attempts_.push_back({now, address.Ip, address.Port});
    // The latest attempts only: a client that reconnects all day keeps no log of all of them.
    if (attempts_.size() > kKeptAttempts) attempts_.erase(attempts_.begin());
  }
  const bool ipv4 = IsIPv4Literal(address.Ip);
  const bool ipv6 = !ipv4 && IsIPv6Literal(address.Ip);
  NetLog::Engine(Format(kBeginConnectLine, address.Ip, address.Port, ipv4, ipv6));
  try {
    if (address.Port <= 0 || address.Port > kHighestPort) {
      throw Error("invalid port " + std::to_string(address.Port));
    }
    asio::ip::address target;
    if (ipv4 || ipv6) {
      target = asio::ip::make_address(address.Ip);
    } else {
      asio::ip::tcp::resolver resolver(io_->context);
      auto results = resolver.resolve(address.Ip, std::to_string(address.Port));
      if (results.empty()) throw Error("no address for " + address.Ip);
      target = results.begin()->endpoint().address();
    }
    auto socket = std::make_shared<Socket>(io_->context);
    socket->socket.open(target.is_v4() ? asio::ip::tcp::v4() : asio::ip::tcp::v6());
    socket->socket.set_option(asio::ip::tcp::no_delay(true));
    socket->socket.set_option(asio::socket_base::keep_alive(true));
    socket->socket.set_option(asio::socket_base::linger(false, 0));
    {
      std::lock_guard lock(stateMutex_);
      clientSocket_ = socket;
    }
    asio::ip::tcp::endpoint endpoint(target, static_cast<uint16_t>(address.Port));
    asio::post(io_->context, [this, socket, endpoint] {
      if (!IsCurrent(socket)) return;
      socket->socket.async_connect(endpoint, [this, socket](const asio::error_code& error) {
        EndConnected(socket, !error, error.message());
      });
    });
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    RetryConnect();
  }
}

void SocketClient::EndConnected(const std::shared_ptr<Socket>& socket, bool ok,
                                const std::string& error) {
  if (!IsCurrent(socket)) return;  // an attempt that a newer one replaced changes nothing
  if (!ok) {
    asio::error_code ignored;
    std::ignore = socket->socket.close(ignored);
  }
  NetLog::Engine(Format(kEndConnectLine, ok) + (ok ? "" : " " + error));
  if (ok && socket->socket.is_open()) {
    // A new connection starts with no bytes left from the old one.
    net_.ClearInData();
    retry_count_connect = 0;
    const int64_t now = Now();
    latestSRTime_ = now;
    latestSendHeartBeatTime_ = now;
    errorRetryConnectDelayTime_ = NetSetting::delay_reconnect_base.load();
    mIsConnected_ = true;
    recordConnected_ = true;
    return;
  }
  mIsConnected_ = false;
  std::lock_guard lock(stateMutex_);
  if (clientSocket_ == socket) clientSocket_ = nullptr;
}

void SocketClient::BeginSendData() {
  auto packet = HeldPacket();
  if (!packet) {
    auto encoded = net_.encode();
    if (!encoded) return;
    packet = std::make_shared<std::vector<uint8_t>>(std::move(*encoded));
    SetHeldPacket(packet);
  }
  auto socket = CurrentSocket();
  if (!socket) return;
  sendPosted_ = true;
  asio::post(io_->context, [this, socket, packet] { StartSend(socket, packet); });
}

void SocketClient::StartSend(const std::shared_ptr<Socket>& socket,
                             const std::shared_ptr<std::vector<uint8_t>>& packet) {
  ClearOnExit posted{sendPosted_};
  if (!IsCurrent(socket) || !mIsConnected_) return;
  try {
    if (socket->writing) {
      // The earlier send of this packet is still under way: a second one would interleave.
      latestSendTime_ = Now();
      mIsSending_ = true;
      return;
    }
    if (!Ready(socket->socket, POLLOUT)) return;
    latestSendTime_ = Now();
    mIsSending_ = true;
    socket->writing = true;
    asio::async_write(socket->socket, asio::buffer(*packet),
                      [this, socket, packet](const asio::error_code& error, std::size_t) {
                        socket->writing = false;
                        EndSendData(socket, !error, error.message());
                      });
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    RetryError();
  }
}

void SocketClient::EndSendData(const std::shared_ptr<Socket>& socket, bool ok,
                               const std::string& error) {
  if (!IsCurrent(socket)) return;
  if (!ok) {
    NetLog::Error("Send error [" + error + "]");
    RetryError();
    return;
  }
  SetHeldPacket(nullptr);
  mIsSending_ = false;
  retry_count_send = 0;
  retry_count_error = 0;
}

void SocketClient::BeginReceiveData() {
  auto socket = CurrentSocket();
  if (!socket) return;
  receivePosted_ = true;
  asio::post(io_->context, [this, socket] { StartReceive(socket); });
}

void SocketClient::StartReceive(const std::shared_ptr<Socket>& socket) {
  std::lock_guard lock(m_receiveBuffer_);
  ClearOnExit posted{receivePosted_};
  if (!IsCurrent(socket) || !mIsConnected_) return;
  try {
    if (socket->reading) {
      latestReceiveTime_ = Now();
      mIsReceiving_ = true;
      return;
    }
    // No receive is started while no data waits, so silence is not a receive time-out.
    if (!Ready(socket->socket, POLLIN)) return;
    latestReceiveTime_ = Now();
    mIsReceiving_ = true;
    socket->reading = true;
    socket->socket.async_read_some(
        asio::buffer(receiveBuffer_), [this, socket](const asio::error_code& error, std::size_t n) {
          socket->reading = false;
          int result = ReceivedData;
          if (error == asio::error::eof) {
            result = ReceivedEnd;
          } else if (error) {
            result = ReceiveFailed;
          }
          EndReceiveData(socket, n, result, error ? error.message() : std::string());
        });
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    RetryError();
  }
}

void SocketClient::EndReceiveData(const std::shared_ptr<Socket>& socket, std::size_t n, int result,
                                  const std::string& error) {
  std::lock_guard lock(m_receiveBuffer_);
  if (!IsCurrent(socket)) return;  // a completion from a closed socket does nothing
  if (result == ReceiveFailed) {
    NetLog::Error("Receive error [" + error + "]");
    RetryError();
    return;
  }
  if (result == ReceivedEnd || n == 0) {
    // The server closed the connection. The receive stays marked running, so the receive
    // time-out reconnects; after several such reads in a row every further one does at once.
    if (nullPackageCount_++ >= NetSetting::maxNullPackageCount) RetryConnect();
    return;
  }
  nullPackageCount_ = 0;
  latestSRTime_ = Now();
  if (!processReceiveData(n)) return;
  mIsReceiving_ = false;
  retry_count_receive = 0;
  retry_count_error = 0;
}

bool SocketClient::processReceiveData(std::size_t n) {
  try {
    net_.AddInData(std::span<const uint8_t>(receiveBuffer_.data(), n));
    return true;
  } catch (const FrameError& frameError) {
    // No valid packet has this length: the stream cannot be followed any further.
    NetLog::Exception(frameError);
    net_.ClearInData();
    RetryConnect();
  } catch (const std::exception& decodeError) {
    NetLog::Exception(decodeError);
    RetryError();
  }
  return false;
}

void SocketClient::RetrySend() {
  if (++retry_count_send < NetSetting::retry_max_send) {
    BeginSendData();
  } else {
    RetryConnect();
  }
}

void SocketClient::RetryReceive() {
  if (++retry_count_receive < NetSetting::retry_max_receive) {
    BeginReceiveData();
  } else {
    RetryConnect();
  }
}

void SocketClient::RetryError() {
  if (++retry_count_error >= NetSetting::retry_max_error) RetryConnect();
}

void SocketClient::resetToRelogin() {
  Disconnect();
  addressIndex_ = 0;
  std::string addresses;
  {
    std::lock_guard lock(stateMutex_);
    lastSendData_ = nullptr;
    if (url_) {
      for (const VTAddress& address : url_->Address) {
        if (!addresses.empty()) addresses += ", ";
        addresses += Format("{0}:{1}", address.Ip, address.Port);
      }
    }
    url_.reset();
  }
  const bool everConnected = recordConnected_.exchange(false);
  retry_count_connect = 0;
  retry_count_error = 0;
  isRunning_ = false;
  mIsResetting_ = true;
  mIsSending_ = false;
  mIsReceiving_ = false;
  if (auto prompt = NetServices::ReloginPrompt()) {
    if (everConnected || addresses.empty()) {
      prompt->Relogin();
    } else {
      prompt->CouldNotConnect(addresses);
    }
  }
}

void SocketClient::Disconnect() {
  mIsConnected_ = false;
  mIsSending_ = false;
  mIsReceiving_ = false;
  std::shared_ptr<Socket> socket;
  {
    std::lock_guard lock(stateMutex_);
    socket = std::move(clientSocket_);
  }
  if (!socket) return;
  asio::post(io_->context, [socket] {
    asio::error_code ignored;
    if (socket->socket.is_open()) {
      // A socket the peer has already closed refuses both; nothing is left to do then.
      std::ignore = socket->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      std::ignore = socket->socket.close(ignored);
    }
  });
}

}  // namespace vt::net
