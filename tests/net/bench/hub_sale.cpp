// hub_sale_ms: the slowest of the hub's answers to selling each stack of the starting bag, in
// milliseconds, from the request's bytes reaching the scripted peer to its answer's bytes. A sale
// changes two kept counts (the stack and the purse); the answers that read neither are not
// written anew for it, so a sale stays far below the time of writing the whole hub.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "net/net_fixture.h"
#include "net/request_factory.h"
#include "peer/scenario.h"
#include "peer/scripted_peer.h"

namespace vt::net {

void PrintHubSaleFigure() {
  constexpr int8_t kSell = 3;
  struct Stack {
    int32_t id, count;
  };
  constexpr Stack kStacks[] = {{500, 1}, {501, 8}, {502, 15}, {503, 22}, {504, 6}, {505, 13}};
  constexpr int kRounds = 5;
  double slowest = 0;
  for (int round = 0; round < kRounds; ++round) {
    testing::FreshTransport transport;
    peer::ScriptedPeer peer(
        peer::Scenario::Load((std::filesystem::path(VT_CONTENT_DIR) / "peer" / "hub.json").string(),
                             {{"game_port", "1"}}));
    NetMgr& net = *NetMgr::Instance();
    double roundSlowest = 0;
    for (const Stack& stack : kStacks) {
      RequestFactory::GetPackageOperation(kSell, 0, stack.id, 0, stack.count);
      while (auto packet = net.encode()) {
        const auto asked = std::chrono::steady_clock::now();
        peer.Receive(*packet, 0.0);
        (void)peer.TakeDue(0.0);
        roundSlowest = std::max(
            roundSlowest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
      }
    }
    // The best round's slowest sale: other programs' load only ever adds to a round.
    slowest = round == 0 ? roundSlowest : std::min(slowest, roundSlowest);
  }
  std::printf("hub_sale_ms %.2f\n", slowest * 1000);
}

}  // namespace vt::net
