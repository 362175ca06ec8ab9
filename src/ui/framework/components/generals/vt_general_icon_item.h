#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "core/components/vt_base_mono.h"
#include "protocol/runtime/t_base.h"
#include "ui/framework/components/generals/vt_general_abstract_item.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// The square general card of lists, formations and event boards: a portrait, a trait frame and
// points, grey portraits for generals not owned, four layouts, and extra parts an event screen
// switches on for every icon card while it is open.
class VTGeneralIconItem : public VTGeneralAbstractItem {
 public:
  enum IconElement { TraitFrame = 3, DefeatedMark = 56, HpBar = 100, DanderBar = 101 };
  static constexpr int kCaptureBoard = -1;
  static constexpr int kEventParts = 10024;
  static constexpr int kTraitFrames = 100012;

  bool isCircleIcon = false;
  bool isCancelNameColor = false;

  // The parts every icon card shows while an event screen has them set.
  static void SetRelevantNodes(int embattleType);
  static void ClearRelevantNodes();
  static const std::vector<int>& RelevantNodes() { return s_nodes; }

  void AdditionalData(Ptr<protocol::TBase> record) { _additionalData = std::move(record); }
  const Ptr<protocol::TBase>& GetAdditionalData() const { return _additionalData; }
  void FillAdditionalData();
  bool IsOtherSet() const { return isOtherSet; }
  void SetIsOtherSet(bool value) { isOtherSet = value; }

  void SetMode(Mode mode) override;
  void OnPoolPush() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;
  void SetIcon(int32_t icon) override;
  void SetTrait(int32_t trait) override;
  void SetLevel(int32_t level) override;
  void SetState(int32_t state) override;
  void ResetElements();

 private:
  static inline std::vector<int> s_nodes;
  static inline int s_embattleType = 0;
  Ptr<protocol::TBase> _additionalData;
  bool isOtherSet = false;
};

// The icon card of children, with its own event parts and the board game's bars.
class VTGeneralChildIconItem : public VTGeneralIconItem {
 public:
  static constexpr int kChessGame = 47;
  static constexpr int kChildEventParts = 10020;

  static void SetRelevantNodes(int embattleType, Ptr<protocol::TBase> data);
  static void ClearRelevantNodes();
  void OnPoolPush() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;
  void SetStarLevel(int32_t level) override;

 private:
  void HideOwnNodes();
  static inline std::vector<int> s_nodes;
  static inline int s_embattleType = 0;
  static inline Ptr<protocol::TBase> s_data;
};

// Puts a fixed general portrait on the sprite of its own object.
class VTGeneralIconHelper : public core::VTMono {
 public:
  int32_t generalIcon = 0;
  bool isCircle = false;
  bool isGray = false;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
};

}  // namespace vt::ui
