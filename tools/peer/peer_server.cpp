#include "peer/peer_server.h"

#include <asio.hpp>
#include <chrono>
#include <deque>
#include <iostream>

namespace vt::peer {
namespace {

constexpr auto kTick = std::chrono::milliseconds(2);

}  // namespace

struct PeerServer::State {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor{io};
  std::shared_ptr<asio::ip::tcp::socket> client;
  asio::steady_timer timer{io};
  std::deque<std::vector<uint8_t>> writes;
  bool writing = false;
  std::array<uint8_t, 8192> buffer{};
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::thread thread;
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

  auto read = std::make_shared<std::function<void(std::shared_ptr<tcp::socket>)>>();
  *read = [this, read](std::shared_ptr<tcp::socket> socket) {
    socket->async_read_some(asio::buffer(state_->buffer),
                            [this, read, socket](const asio::error_code& error, std::size_t n) {
                              if (error || socket != state_->client) return;
                              try {
                                peer_->Receive({state_->buffer.data(), n}, Now());
                              } catch (const std::exception& e) {
                                std::cerr << "peer: " << e.what() << "\n";
                              }
                              (*read)(socket);
                            });
  };
  auto accept = std::make_shared<std::function<void()>>();
  *accept = [this, accept, read] {
    state_->acceptor.async_accept([this, accept, read](const asio::error_code& error,
                                                       tcp::socket socket) {
      if (error) return;
      auto client = std::make_shared<tcp::socket>(std::move(socket));
      client->set_option(tcp::no_delay(true));
      if (state_->client) {
        asio::error_code ignored;
        state_->client->close(ignored);
      }
      state_->client = client;
      state_->writes.clear();
      state_->writing = false;
      peer_->NewConnection();
      ++accepted_;
      (*read)(client);
      (*accept)();
    });
  };
  auto write = std::make_shared<std::function<void()>>();
  *write = [this, write] {
    State& st = *state_;
    if (st.writing || st.writes.empty() || !st.client) return;
    st.writing = true;
    auto block = std::make_shared<std::vector<uint8_t>>(std::move(st.writes.front()));
    st.writes.pop_front();
    auto socket = st.client;
    asio::async_write(*socket, asio::buffer(*block),
                      [this, write, block, socket](const asio::error_code&, std::size_t) {
                        state_->writing = false;
                        // The next piece waits a tick, so that it arrives in a read of its own.
                      });
  };
  auto tick = std::make_shared<std::function<void()>>();
  *tick = [this, tick, write] {
    for (auto& block : peer_->TakeDue(Now())) state_->writes.push_back(std::move(block));
    (*write)();
    state_->timer.expires_after(kTick);
    state_->timer.async_wait([tick](const asio::error_code& error) {
      if (!error) (*tick)();
    });
  };
  (*accept)();
  (*tick)();
  s.thread = std::thread([this] { state_->io.run(); });
}

PeerServer::~PeerServer() {
  asio::post(state_->io, [this] {
    asio::error_code ignored;
    state_->acceptor.close(ignored);
    state_->timer.cancel();
    if (state_->client) state_->client->close(ignored);
    state_->io.stop();
  });
  state_->thread.join();
}

void PeerServer::CloseClient() {
  asio::post(state_->io, [this] {
    if (!state_->client) return;
    asio::error_code ignored;
    state_->client->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    state_->client->close(ignored);
    state_->client = nullptr;
  });
}

double PeerServer::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - state_->start).count();
}

}  // namespace vt::peer
