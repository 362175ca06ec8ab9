#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "peer/scripted_peer.h"

namespace vt::peer {

// The scripted peer on a loopback TCP port: one client connection at a time, its bytes fed to
// the peer, the peer's due blocks written back in order (each piece of a split packet in a write
// of its own, a little apart).
class PeerServer {
 public:
  // Listens on 127.0.0.1 at `port` (0: any free port).
  explicit PeerServer(std::shared_ptr<ScriptedPeer> peer, int port = 0);
  ~PeerServer();
  PeerServer(const PeerServer&) = delete;
  PeerServer& operator=(const PeerServer&) = delete;

  int Port() const { return port_; }
  ScriptedPeer& Peer() { return *peer_; }
  int Accepted() const { return accepted_; }
  // Closes the client's connection from the server's side.
  void CloseClient();
  // Unreachable, the server closes the client's connection and refuses new ones, as a server
  // that went away; reachable again, it listens on the same port.
  void SetReachable(bool reachable);
  // Seconds since the server started: the peer's clock.
  double Now() const;

 private:
  struct State;
  std::shared_ptr<ScriptedPeer> peer_;
  std::unique_ptr<State> state_;
  int port_ = 0;
  int listener_ = 0;  // of what the peer queues
  std::atomic<int> accepted_{0};
};

}  // namespace vt::peer
