#pragma once

#include <cstdint>
#include <string>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ConsumablePrefabControl;
}

namespace vt::resources {

// The way to more gold: the publisher's goto command of string dictionary 29007, else the
// recharge screen. Shared by the confirmation and the gold tip button.
struct GoldRecharge {
  static constexpr int kGotoDict = 29007;
  static void Open();
};

// The server's confirmation of a request that spends gold: the cost, the balance before and after
// paying, and what the request brings. Confirming sends the carried request again, unchanged;
// the player may instead go and buy gold, or close.
class GoldSpendConfirmView : public ui::VTSceneViewer<messages::VTQ_ConfirmResponse> {
 public:
  static constexpr int32_t kSceneId = 60224;
  enum Element {
    DescLabel = 1,
    TotalLabel = 2,
    BalanceLabel = 3,
    TotalAfterLabel = 4,
    BalanceAfterLabel = 5,
    NeedLabel = 6,
    RewardMount = 30,
    DescAloneMount = 50,
  };
  enum Key { ConfirmKey = 1, RechargeKey = 2, CloseKey = -1 };
  // "{0} bought gold, {1} gold".
  static constexpr int kBalanceText = 29001;
  static constexpr int32_t kRewardCell = 100010000;
  // Balances above this show with a unit.
  static constexpr int64_t kPlainUpTo = 99999;

  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;

 private:
  using Rewards = List<Ptr<messages::VTQ_ResourceResponse>>;
  void ShowRewards(const Rewards& rewards);

  Ref<ui::ConsumablePrefabControl> rewardList_;
  Rewards pendingRewards_;
  bool loadingRewards_ = false;
};

// The notes on gold: what it is, and the publisher's own words on it.
class GoldNotesView : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element { NoteLabel = 1, HeadingLabel = 3 };
  static constexpr int kHeadingText = 29002;
  // A pattern of two publisher texts, from string dictionaries 29005 and 29006.
  static constexpr int kNoteText = 29003;
  static constexpr int kFirstPublisherDict = 29005;
  static constexpr int kSecondPublisherDict = 29006;

  // The note from the pattern and the publisher's two texts, either of which may be empty;
  // empty when there is nothing to say beyond the template's own text.
  static std::string NoteText(const std::string& pattern, const std::string& seller,
                              const std::string& remark);

 protected:
  void _OnStart() override;
};

// A gold counter's button to buy more: its template's element 1 starts hidden.
class OpenJapGoldTips : public core::VTRefBehaviour {
 public:
  enum Element { HiddenPart = 1 };
  void OpenJapGoldTipScene() { GoldRecharge::Open(); }
  // Its button.
  void _OnFunction(int) override { OpenJapGoldTipScene(); }

 protected:
  void _OnStart() override;
};

void DescribeConfirmViews(engine::ComponentRegistry& registry);
// The confirmation case of the transport opens `GoldSpendConfirmView` through the screen manager.
void InstallConfirmationScreen();

}  // namespace vt::resources
