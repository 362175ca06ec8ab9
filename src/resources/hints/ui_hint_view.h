#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/config/screen_config.h"

namespace vt::messages {
class UIHintListResponse;
class UIHintResponse;
}  // namespace vt::messages
namespace vt::ui {
class IHintParent;
class ItemCellView;
}  // namespace vt::ui

namespace vt::resources {

class UIHintPosition;

// One floating hint on screen (a message, an icon, a reward row), pooled: it plays its
// animation group and releases its position, and its owner tries the next queued hint. The
// static entry points route the server's hints to their screens and make hint items.
class UIHintView final : public core::VTRefPoolBehaviour {
 public:
  // The parent id of hints meant for the main screen.
  static constexpr int32_t TopHintParentId = 102;
  static constexpr int32_t kHintTemplate = 2001;
  static constexpr int32_t kReleaseDelayText = 361;
  static constexpr float kDefaultReleaseDelay = 0.15f;
  // The main screen queues the hint items this event brings.
  static constexpr int8_t kRewardRow = -2;
  static constexpr int8_t kTextureIcon = -1;
  // The cell of each reward of a reward row.
  static constexpr int32_t kRewardCellTemplate = 100010000;
  // The text of a reward cell: the record's own resource text.
  static constexpr int kRewardCellText = 1;
  enum Element {
    MessageLabel = 1,
    IconSprite = 2,
    IconFrame = 3,
    IconTexture = 4,
    // The dark plate under the message, as tall as the lines the message takes.
    MessagePlate = 5,
    RewardList = 100,
    RewardPanel = 101,
    FirstAnimation = 10,
    SecondAnimation = 11,
    OtherAnimation = 12
  };

  static void AddHint(const Ptr<messages::UIHintListResponse>& resp);
  static void AddHint(const Ptr<messages::UIHintResponse>& resp);
  static Ptr<data::UIHintItem> Parse(const Ptr<messages::UIHintResponse>& resp);
  static Ptr<data::UIHintItem> Parse(std::string_view message, uint8_t index = 0,
                                     int32_t spriteIcon = 0, bool waitfor = true,
                                     int8_t showType = 2, int32_t prefabId = 0);
  // Shows `item` at `position`, in a copy of `obj` when given, else in its loaded template; the
  // owner hears when the position is released.
  static void Active(ui::IHintParent& parent, const Ref<UIHintPosition>& position,
                     const Ptr<data::UIHintItem>& item, const Ref<engine::SceneObject>& obj = {});

  const Ptr<data::UIHintItem>& Response() const { return response; }
  void SetResponse(Ptr<data::UIHintItem> item);
  void OnEndAnim();
  // Goes at once, as the back key takes it away: back to its pool, its position free for the
  // hints waiting behind it.
  void Dismiss();
  void OnPoolPush() override { core::VTRefPoolBehaviour::OnPoolPush(); }

  Ref<UIHintPosition> HintPos;

 private:
  static void Show(const Ref<engine::Component>& parent, const Ref<UIHintPosition>& position,
                   const Ptr<data::UIHintItem>& item, const Ref<engine::SceneObject>& object);
  void Init();
  void ShowRewards(core::IVTRefData& table);
  void ShowIcon(core::IVTRefData& table, int32_t icon);
  // Writes the message and makes its plate as tall as the message wraps to: a long sentence
  // takes lines at its size rather than shrinking to fit one.
  void ShowMessage(core::IVTRefData& table, const std::string& message);
  void Release();

  std::vector<Ref<ui::ItemCellView>> rewardCells;

  Ref<engine::Component> parent;  // the owner, an IHintParent
  Ptr<data::UIHintItem> response;
  // The plate's height and its margin around one line, as laid out (0 until first shown).
  int leastPlateHeight = 0;
  int plateMargin = 0;
};

}  // namespace vt::resources
