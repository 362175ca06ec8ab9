#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/clan/clan_point_official.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
class Value;
}  // namespace vt::engine

namespace vt::clan {

// One official seat of a point on the officer panel: its title, the holder's name and figure or
// the empty mark, the protection that counts down once a second, and the buttons the panel lets
// the player use on it.
class StrongholdOfficerPlayerItem : public core::VTRefBehaviour {
 public:
  enum Element {
    TitleLabel = 1,
    NameLabel = 2,
    EmptyMark = 3,
    ProtectionLabel = 4,
    Portrait = 5,
    HeldButton = 7,
    EmptyButton = 8,
    AppointButton = 9
  };
  // Keys 1 and 2 start a battle for the seat, 3 an appointment, 4 the holder's card.
  enum Key { BattleEmptyKey = 1, BattleHolderKey = 2, AppointKey = 3, HolderCardKey = 4 };
  static constexpr int kEmptyText = 6104;
  // The holder's attribute that names his portrait.
  static constexpr int16_t kPortraitAttribute = 154;
  static constexpr int kProtectedText = 6227;
  // Point ids whose seats offer no buttons at all.
  static constexpr int kNoButtonPoints = 10403;
  static constexpr const char* kTickMethod = "TickTime";

  int32_t Index = 0;
  Ref<engine::Transform> ModeAttachPoint;
  Ptr<messages::ClanPointOfficialPosition> Response;
  Callback<void(int32_t, Ref<StrongholdOfficerPlayerItem>)> OnClickItem;
  int32_t tickTime = 0;

  void Init(const Ptr<messages::ClanPointOfficialPosition>& data);
  void Clear();
  void TickTime();
  void SetButton7State(bool show);
  void SetButton8State(bool show);
  void SetButton9State(bool show);
  void OnFunction(int code);
  void _OnFunction(int code) override { OnFunction(code); }
  bool HasFigure() const { return _model && _model->Model(); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void Update() override;
  void _OnDestroy() override;

 private:
  std::unique_ptr<ui::PlayerModellingItem> _model;
};

// The official seats of one clan-fight point laid out as figures on one of three seat layouts,
// with the point's challenge count and its line of text; seats offer battles, appointments and
// the holder's card, and the panel sets the player's officer defence formation. A point tab
// screen starts it with "ComponentLoadFinish", the officer view of a map point with `Init`.
class StrongholdOfficerPanel
    : public ui::VTRefThriftComponentView<messages::VTQ_ClanPointOfficialResponse> {
 public:
  static constexpr int32_t kComponentId = 68104;
  enum Element {
    OwnClanPart = 4,
    CountLabel = 50,
    DescLabel = 51,
    FirstLayoutValue = 500,
    SecondLayoutValue = 501,
    ThirdLayoutValue = 502,
    // The height of a seat's card that offers no action: down to its protection line.
    ShortCardValue = 503,
    TabOnlyPart = 777,
    SeatParent = 888,
    SeatTemplate = 1,
    HeaderLabel = 999
  };
  enum Key { DefenceKey = 1, CounterKey = 2 };
  // The anchors of the layouts named by 500, 501 and 502 start at these ids.
  static constexpr int kFirstAnchors = 100;
  static constexpr int kSecondAnchors = 200;
  static constexpr int kThirdAnchors = 300;
  static constexpr int kNoOwnPointText = 6346;
  static constexpr int kOwnPointText = 6347;

  std::vector<int> _sites;
  std::vector<Ref<StrongholdOfficerPlayerItem>> playerItems;
  std::optional<int32_t> _point;

  void ComponentLoadFinish(const engine::Value& pointId);
  void Init(int32_t pointId);
  void UpdateLabelCount();
  // Sizes the layout's seat cards to what they hold: whole while any seat offers an action,
  // else down to the protection line (the template's value 503), the parts keeping to the top.
  void FitCards();
  void OnFunction(int code);
  void _OnFunction(int code) override { OnFunction(code); }
  void OnHelp();
  // The seat action of every seat item: battle (1, 2) or appointment (3).
  void OnClickItem(int32_t code, Ref<StrongholdOfficerPlayerItem> item);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowOwnClanPart();
  void LayOut(const messages::ClanPointOfficialPositionAll& seats);
  void RedrawChangedSeats(const List<Ptr<messages::ClanPointOfficialPosition>>& changed);

  // Each card's height as the template drew it and how far its parts have moved down since.
  struct CardFit {
    int height = 0;
    double shift = 0;
  };
  std::map<int, CardFit> _cards;
};

}  // namespace vt::clan
