#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "ui/framework/buttons/vt_guide_notify.h"

namespace vt::messages {
class VTQ_ResourceResponse;
class VTQ_WuQiBagResponse;
class VTQ_WuQiDetailResponse;
}  // namespace vt::messages

// What other features may use of gear: the scene ids of its screens and the settings their
// openers hand them.

namespace vt::gear {

// --- Equipment (the equipment tab, its operation view, the bag's equipment views) ---

// The equipment bag screen, as the player's bag opens it: the bag kind its decomposition page
// lists (0 pieces, 5 hexagrams, 6 children's pieces, 101 godhead artifacts) and its tip.
class IEquipBagView {
 public:
  static constexpr int kSceneId = 6802302;
  virtual ~IEquipBagView() = default;
  virtual void SetDecomposeType(int32_t type) = 0;
  virtual void SetTip(const std::string& text) = 0;
};

// The gem combination screen, opened on the bag's gems (the answer of event 6802307).
class IEquipGemCombineView {
 public:
  static constexpr int kSceneId = 680230105;
  virtual ~IEquipGemCombineView() = default;
  virtual void Init(const List<Ptr<messages::VTQ_WuQiBagResponse>>& gems) = 0;
};

// --- Godhead artifacts, hexagrams and mounts (the operation view's settings) ---

// The godhead operation view shows one artifact or plan and carries out the buttons its opener
// shows; every opener says in one value what it shows, in place of a dozen setter calls in a
// load callback. Unset parts keep the view's first look: buttons 1 to 16 hidden, node 300 shown,
// 51 and 301 hidden, label 102 hidden, no second title, no costs.
struct GodheadOperationSettings {
  using Item = Ptr<messages::VTQ_WuQiBagResponse>;
  using Costs = List<Ptr<messages::VTQ_ResourceResponse>>;
  using ItemAction = Callback<void(Item)>;

  // The two titles (elements 500 and 501); the texts as shown, already looked up.
  std::string firstTitle;
  std::optional<std::string> secondTitle;
  // The item operated on, and the one shown beside it (a recast result or the worn artifact).
  Item item;
  Item recastItem;
  // Label 102, shown for godhead plans in the bag.
  bool showPlanLabel = false;
  // The sliding second node 51 and the two alternative nodes 300 and 301.
  std::optional<bool> showSecondNode;
  std::optional<bool> showMainNode;
  std::optional<bool> showRecastNode;
  // Buttons 1 to 16 shown (true) or hidden (false); a button left out keeps the first look.
  std::map<int, bool> buttons;
  // Button states (Normal, GrayButEnable, ...), set after the buttons are shown.
  std::map<int, ui::VTUITriggerState> buttonStates;
  // The owner of the item shown, whose id buttons 3 and 9 send; unset: the player himself.
  std::optional<int32_t> targetUserId;
  // The costs and the element they are listed under (20 or 22); no list without a parent.
  Costs bottomConsume;
  int bottomConsumeParent = 0;
  // Opens the sliding node once configured, as button 5 does.
  bool openDetails = false;
  // Called with the item whenever the view closes, the back key included.
  ItemAction onClose;
  // Button 14 (replace) and button 2 (equip); the view closes after either.
  ItemAction onChange;
  ItemAction onEquip;
  // The hint of button 2 while it is grey.
  std::string tip;
  // Called once the view is configured: openers send their preview request from here, so that
  // its answer finds the view open.
  Callback<void()> onShown;
};

// The godhead operation view's scene.
constexpr int kGodheadOperationScene = 6812001;

// Opens the godhead operation view and configures it with `settings` once it has loaded.
void OpenGodheadOperation(GodheadOperationSettings settings);

// The item of an opener that has only the details (the smithy's rows), as the view shows it.
GodheadOperationSettings::Item GodheadItemOf(const Ptr<messages::VTQ_WuQiDetailResponse>& details);

}  // namespace vt::gear
