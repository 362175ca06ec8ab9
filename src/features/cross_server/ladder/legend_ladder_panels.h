#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/cross_server/ladder/legend_ladder_view.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class FightRecord;
}

namespace vt::cross_server {

class LegendLadderMenuItem;

// Plays `animation` of `owner`'s table and runs `then` when it ends, at once without one.
void PlayThen(core::VTRefBehaviour& owner, int animation, Callback<void()> then);

// The list of every layer of the page (component 6906301), full layers in red; a pick shows
// that layer in the ladder and closes the list.
class LegendLadderPanel : public ui::VTRefComponentView {
 public:
  enum Element { ItemParent = 1, ItemTemplate = 100, OpenAnimation = 1000, CloseAnimation = 1001 };
  enum Key { CloseKey = 900 };

  std::vector<Ref<LegendLadderMenuItem>> legendLadderMenuItems;
  Callback<void(Ref<LegendLadderMenuItem>)> OnClickItem;

  void Init(const std::vector<LegendLadderView::Layer>& layerButtons);
  void OnClickMenuItem(Ref<LegendLadderMenuItem> menuItem);
  void OnClose();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

// One of the player's ladder fights: won or lost, the opponent, the fight's age, its line and
// the opponent's message; replay, counter-challenge and the opponent's information.
class LegendLadderRecordItem : public core::VTRefBehaviour {
 public:
  enum Element {
    ResultLabel = 1,
    OpponentLabel = 2,
    MessageButton = 3,
    MessageAnimation = 4,
    MessageLabel = 6,
    AgeLabel = 7,
    DescriptionLabel = 8,
    MessageBubble = 50,
    ResultSprite = 99,
    WonTopColour = 100,
    WonBottomColour = 101,
    LostTopColour = 110,
    LostBottomColour = 111,
    WonSpriteValue = 200,
    LostSpriteValue = 201,
  };
  enum Key { ReplayKey = 100, CounterKey = 101, MessageKey = 102, InfoKey = 103 };
  static constexpr int kWonText = 7080;
  static constexpr int kLostText = 7081;
  static constexpr int kLevelText = 7052;
  static constexpr int kAgeText = 7020;
  static constexpr int8_t kWonState = 1;

  Ptr<messages::FightRecord> Resp;

  void Init(const Ptr<messages::FightRecord>& d);
  void Clear();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The age of a fight `fightTime` seconds ago, in milliseconds without overflow.
  static int64_t AgeMilliseconds(int32_t fightTime);

  static void Describe(engine::ComponentRegistry& registry);
};

// The player's ladder fights (component 69066).
class LegendLadderRecordPanel : public ui::VTRefComponentView {
 public:
  enum Element {
    RowParent = 1,
    TitleLabel = 5,
    RowTemplate = 10,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  enum Key { CloseKey = 900 };

  std::vector<Ref<LegendLadderRecordItem>> recordItems;
  std::string _str;

  void SetTitle(const std::string& v);
  void Init(const List<Ptr<messages::FightRecord>>& fightRecordList);
  void OnClose();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;
};

}  // namespace vt::cross_server
