#include "peer/peer_server.h"

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <deque>
#include <iostream>
#include <optional>
#include <tuple>

namespace vt::peer {
namespace {

// Pieces of a split packet go this far apart, and no answer is looked for sooner.
constexpr auto kTick = std::chrono::milliseconds(2);
using Steady = std::chrono::steady_clock;

}  // namespace

struct PeerServer::State {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor{io};
  std::shared_ptr<asio::ip::tcp::socket> client;
  asio::steady_timer timer{io};
  // The server waits for work posted from other threads even while nothing of its own is
  // pending (no client, no answer due): its thread runs until the server goes.
  asio::executor_work_guard<asio::io_context::executor_type> awake = asio::make_work_guard(io);
  std::deque<std::vector<uint8_t>> writes;
  bool writing = false;
  std::array<uint8_t, 8192> buffer{};
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::thread thread;
  // The steps, kept here so that none holds itself alive.
  std::function<void(std::shared_ptr<asio::ip::tcp::socket>)> read;
  std::function<void()> accept;
  std::function<void()> write;
  std::function<void()> tick;
  // The server sleeps until the next block falls due or the peer queues one.
  std::function<void(Steady::duration)> lookIn;
  Steady::time_point lookAt = Steady::time_point::max();  // of the wait pending, if any
};

PeerServer::PeerServer(std::shared_ptr<ScriptedPeer> peer, int port)
    : peer_(std::move(peer)), state_(std::make_unique<State>()) {
  using asio::ip::tcp;
  State& s = *state_;
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port));
  s.acceptor.open(endpoint.protocol());
  s.acceptor.set_option(tcp::acceptor::reuse_address(true));
  s.acceptor.bind(endpoint);
  s.acceptor.listen();
  port_ = s.acceptor.local_endpoint().port();

  s.read = [this](const std::shared_ptr<tcp::socket>& socket) {
    socket->async_read_some(asio::buffer(state_->buffer),
                            [this, socket](const asio::error_code& error, std::size_t n) {
                              if (error || socket != state_->client) return;
                              try {
                                peer_->Receive({state_->buffer.data(), n}, Now());
                              } catch (const std::exception& e) {
                                std::cerr << "peer: " << e.what() << "\n";
                              }
                              state_->read(socket);
                            });
  };
  s.accept = [this] {
    state_->acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
      if (error) return;
      auto client = std::make_shared<tcp::socket>(std::move(socket));
      client->set_option(tcp::no_delay(true));
      if (state_->client) {
        asio::error_code ignored;
        std::ignore = state_->client->close(ignored);
      }
      state_->client = client;
      state_->writes.clear();
      state_->writing = false;
      peer_->NewConnection();
      ++accepted_;
      state_->read(client);
      state_->accept();
    });
  };
  s.write = [this] {
    State& st = *state_;
    if (st.writing || st.writes.empty() || !st.client) return;
    st.writing = true;
    auto block = std::make_shared<std::vector<uint8_t>>(std::move(st.writes.front()));
    st.writes.pop_front();
    auto socket = st.client;
    asio::async_write(*socket, asio::buffer(*block),
                      [this, block, socket](const asio::error_code&, std::size_t) {
                        state_->writing = false;
                        // The next piece waits a tick, so that it arrives in a read of its own.
                      });
  };
  s.lookIn = [this](Steady::duration wait) {
    // A new expiry cancels the wait pending, whose handler then does nothing.
    state_->lookAt = Steady::now() + wait;
    state_->timer.expires_at(state_->lookAt);
    state_->timer.async_wait([this](const asio::error_code& error) {
      if (error) return;
      state_->lookAt = Steady::time_point::max();
      state_->tick();
    });
  };
  s.tick = [this] {
    State& st = *state_;
    for (auto& block : peer_->TakeDue(Now())) st.writes.push_back(std::move(block));
    st.write();
    if (!st.writes.empty()) return st.lookIn(kTick);
    if (std::optional<double> due = peer_->NextDue()) {
      const auto wait =
          std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(*due - Now()));
      st.lookIn(std::max<Steady::duration>(wait, kTick));
    }
  };
  // Something queued by a request or from another thread is looked for within a tick; a wait
  // already due sooner stands, so that many pushes in a row do not keep putting it off.
  listener_ = peer_->AddQueuedListener([this] {
    asio::post(state_->io, [this] {
      if (state_->lookAt > Steady::now() + kTick) state_->lookIn(kTick);
    });
  });
  s.accept();
  s.tick();
  s.thread = std::thread([this] { state_->io.run(); });
}

PeerServer::~PeerServer() {
  peer_->RemoveQueuedListener(listener_);
  asio::post(state_->io, [this] {
    asio::error_code ignored;
    std::ignore = state_->acceptor.close(ignored);
    std::ignore = state_->timer.cancel();
    if (state_->client) std::ignore = state_->client->close(ignored);
    state_->io.stop();
  });
  state_->thread.join();
  // Handlers still queued hold sockets; running them out after the stop releases them.
  state_->io.restart();
  state_->io.poll();
}

void PeerServer::CloseClient() {
  asio::post(state_->io, [this] {
    if (!state_->client) return;
    asio::error_code ignored;
    std::ignore = state_->client->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    std::ignore = state_->client->close(ignored);
    state_->client = nullptr;
  });
}

void PeerServer::SetReachable(bool reachable) {
  asio::post(state_->io, [this, reachable] {
    using asio::ip::tcp;
    asio::error_code ignored;
    if (!reachable) {
      // As a server that went away: the connection closes and new ones are refused.
      std::ignore = state_->acceptor.close(ignored);
      if (state_->client) {
        std::ignore = state_->client->shutdown(tcp::socket::shutdown_both, ignored);
        std::ignore = state_->client->close(ignored);
        state_->client = nullptr;
      }
      return;
    }
    if (state_->acceptor.is_open()) return;
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port_));
    asio::error_code error;
    std::ignore = state_->acceptor.open(endpoint.protocol(), error);
    if (!error)
      std::ignore = state_->acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) std::ignore = state_->acceptor.bind(endpoint, error);
    if (!error)
      std::ignore = state_->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
      std::cerr << "peer: cannot listen again on " << port_ << ": " << error.message() << "\n";
      std::ignore = state_->acceptor.close(ignored);
      return;
    }
    state_->accept();
  });
}

double PeerServer::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - state_->start).count();
}

}  // namespace vt::peer
