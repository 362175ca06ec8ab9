// The scripted peer as a program: a login server, a game server and the HTTP endpoints on
// loopback, each answering from a scenario file.
//
//   vt_peer --login SCENARIO [--login-port N] [--game SCENARIO] [--game-port N]
//           [--http-port N] [--split N] [--gzip] [--log-requests 1]
//
// With --log-requests, every request the game server receives is written to the standard
// output as "game request ID", for scripts that watch a client.
// "${game_port}" in a scenario stands for the game server's port.
#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "peer/peer_server.h"

namespace {

std::atomic<bool> stopping{false};

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  if (!args.contains("--login")) {
    std::cerr << "usage: vt_peer --login SCENARIO [--game SCENARIO] [ports...]\n";
    return 2;
  }
  vt::peer::PeerOptions options;
  if (args.contains("--split")) options.splitBytes = std::stoi(args["--split"]);
  try {
    std::unique_ptr<vt::peer::PeerServer> game;
    std::map<std::string, std::string> variables;
    if (args.contains("--game")) {
      auto scenario = vt::peer::Scenario::Load(args["--game"]);
      game = std::make_unique<vt::peer::PeerServer>(
          std::make_shared<vt::peer::ScriptedPeer>(scenario, options),
          args.contains("--game-port") ? std::stoi(args["--game-port"]) : 0);
      variables["game_port"] = std::to_string(game->Port());
      std::cout << "game " << game->Port() << '\n' << std::flush;
    }
    auto loginScenario = vt::peer::Scenario::Load(args["--login"], variables);
    vt::peer::PeerServer login(std::make_shared<vt::peer::ScriptedPeer>(loginScenario, options),
                               args.contains("--login-port") ? std::stoi(args["--login-port"]) : 0);
    std::cout << "login " << login.Port() << '\n' << std::flush;

    httplib::Server http;
    for (const auto& [path, endpoint] : loginScenario.http) {
      http.Get(path, [endpoint](const httplib::Request&, httplib::Response& response) {
        response.status = endpoint.status;
        response.set_content(endpoint.body, endpoint.contentType);
      });
    }
    http.set_error_handler([](const httplib::Request& request, httplib::Response&) {
      std::cerr << "peer: no scenario answers " << request.path << "\n";
    });
    std::signal(SIGINT, [](int) { stopping = true; });
    std::signal(SIGTERM, [](int) { stopping = true; });
    int httpPort = args.contains("--http-port") ? std::stoi(args["--http-port"]) : 0;
    if (httpPort == 0)
      httpPort = http.bind_to_any_port("127.0.0.1");
    else
      http.bind_to_port("127.0.0.1", httpPort);
    std::cout << "http " << httpPort << '\n' << std::flush;
    std::thread server([&] { http.listen_after_bind(); });
    const bool logRequests = args.contains("--log-requests") && game != nullptr;
    std::size_t logged = 0;
    while (!stopping) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!logRequests) continue;
      for (const vt::peer::PeerRequest& request : game->Peer().RequestsSince(logged)) {
        std::cout << "game request " << request.id << '\n' << std::flush;
      }
    }
    http.stop();
    server.join();
  } catch (const std::exception& error) {
    std::cerr << "vt_peer: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
