#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/vt_url.h"

namespace vt::net {

class NetMgr;

// The client's one TCP connection, first to a login server and then to the game server the
// login answer names. A worker thread of its own drives it in short passes: it connects and
// reconnects over the server record's addresses, starts sends of the packets `NetMgr` packs,
// starts receives when data is waiting, watches time-outs, queues the heartbeat while logged in
// and asks for a relogin when the connection cannot be kept. Sends, receives and their
// completions run on the client's I/O thread, which owns the socket; a receive completion hands
// the bytes to `NetMgr`, which decodes them there.
class SocketClient {
 public:
  // Milliseconds of local time; the worker reads it once a pass.
  using Clock = std::function<int64_t()>;

  // One connection attempt, as the worker made it (for diagnostics and tests).
  struct Attempt {
    int64_t time = 0;
    std::string ip;
    int32_t port = 0;
  };

  explicit SocketClient(NetMgr& net);
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // The shared client: the network manager's.
  static SocketClient& instance();

  // Main thread. Uses this server record from now on. A connection to another record is closed
  // first, so that nothing meant for the new server goes to the old one.
  void Connect(const VTURL& url);
  // Restarts the worker when it is not running, unless the client quits.
  void CheckState();
  // Stops the worker, closes the socket and clears the attempt state; the record stays.
  void Reset();
  // Ends the worker without waiting for it.
  void StopALL();
  void Release();
  void Quit();
  bool IsConnected() const { return mIsConnected_; }

  // Tests: the clock the worker and the I/O thread read; it may be changed while they run.
  void SetClock(Clock clock);
  std::vector<Attempt> Attempts() const;
  int64_t Now() const;
  bool WorkerAlive() const;

 private:
  struct Socket;
  struct Worker;

  void Start();
  void handleMainThread(const std::shared_ptr<Worker>& worker);
  void Pass();
  void BeginConnect();
  void EndConnected(const std::shared_ptr<Socket>& socket, bool ok, const std::string& error);
  void BeginSendData();
  void StartSend(const std::shared_ptr<Socket>& socket,
                 const std::shared_ptr<std::vector<uint8_t>>& packet);
  void EndSendData(const std::shared_ptr<Socket>& socket, bool ok, const std::string& error);
  void BeginReceiveData();
  void StartReceive(const std::shared_ptr<Socket>& socket);
  void EndReceiveData(const std::shared_ptr<Socket>& socket, std::size_t n, int errorKind,
                      const std::string& error);
  // Hands received bytes to the decoder; false when the connection is to be given up.
  bool processReceiveData(std::size_t n);
  void Disconnect();
  void RetrySend();
  void RetryReceive();
  void RetryError();
  void RetryConnect();
  void resetToRelogin();

  bool IsCurrent(const std::shared_ptr<Socket>& socket) const;
  std::shared_ptr<Socket> CurrentSocket() const;
  std::shared_ptr<std::vector<uint8_t>> HeldPacket() const;
  void SetHeldPacket(std::shared_ptr<std::vector<uint8_t>> packet);

  NetMgr& net_;
  struct Io;
  std::unique_ptr<Io> io_;
  // Guards the pointer only: the clock itself is called outside it.
  mutable std::mutex clockMutex_;
  std::shared_ptr<const Clock> clock_;

  std::atomic<int32_t> retry_count_connect{0};
  std::atomic<int32_t> retry_count_send{0};
  std::atomic<int32_t> retry_count_receive{0};
  std::atomic<int32_t> retry_count_error{0};

  // Guards the socket, the record, the held packet and the attempt log; never held while
  // calling out.
  mutable std::mutex stateMutex_;
  std::shared_ptr<Socket> clientSocket_;
  std::optional<VTURL> url_;
  std::shared_ptr<std::vector<uint8_t>> lastSendData_;
  std::vector<Attempt> attempts_;
  std::atomic<int> addressIndex_{0};

  // The receive lock: starting a receive and the whole receive completion with its decoding.
  std::recursive_mutex m_receiveBuffer_;
  std::vector<uint8_t> receiveBuffer_;

  std::atomic<bool> mIsConnected_{false};
  // Whether any address of the current record has answered since it was given: a record that
  // never did ends in "could not connect" rather than in a lost connection.
  std::atomic<bool> recordConnected_{false};
  std::atomic<bool> mIsSending_{false};
  std::atomic<bool> mIsReceiving_{false};
  std::atomic<bool> mIsResetting_{false};
  // A send or receive handed to the I/O thread and not yet started or refused there.
  std::atomic<bool> sendPosted_{false};
  std::atomic<bool> receivePosted_{false};

  std::atomic<int64_t> latestConnectTime_{0};
  std::atomic<int64_t> latestSendTime_{0};
  std::atomic<int64_t> latestReceiveTime_{0};
  std::atomic<int64_t> latestSendHeartBeatTime_{0};
  std::atomic<int64_t> latestSRTime_{0};
  // When the worker first saw the entry into a game server under way; 0 while none is.
  int64_t enteringSince_ = 0;
  std::atomic<int32_t> nullPackageCount_{0};
  std::atomic<int32_t> errorRetryConnectDelayTime_{0};

  // Held through each pass of a worker (handleMainThread).
  std::mutex passMutex_;
  std::mutex workerMutex_;
  std::shared_ptr<Worker> mainThread_;
  std::vector<std::shared_ptr<Worker>> retired_;
  std::atomic<bool> isRunning_{false};
  std::atomic<bool> isQuit_{false};
};

}  // namespace vt::net
