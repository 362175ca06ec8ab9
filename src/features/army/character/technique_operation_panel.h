#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/artifice.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::army {

using TechniquePart = Ptr<messages::ArtificePart>;
using TechniqueChild = Ptr<messages::ArtificeChild>;
using TechniqueRecord = Ptr<messages::Artifice>;
using PartsByChild = Map<TechniqueChild, List<TechniquePart>>;

// The technique-part items of the equipment bag: whether a part's item is held. Null while the
// bag is not held, when no part counts as held.
class TechniqueBag {
 public:
  static constexpr int32_t kPartFamily = 3;
  // The bag as it is now, or an empty view when none is held.
  static TechniqueBag Now();
  bool Held() const { return held_; }
  bool Has(const messages::ArtificePart& part) const;

 private:
  bool held_ = false;
  std::vector<int32_t> ids_;
};

// One part of a technique's child: its item, quality and attributes, whether the item is in the
// bag or missing. A tap on a held part activates it; on another, the item's sources open.
class TechniquePartCell : public core::VTRefBehaviour {
 public:
  enum Element {
    IconSprite = 1,
    HeldMark = 100,
    MissingMark = 101,
    NameLabel = 102,
    AttributeLabel = 103,
    DescLabel = 104,
    QualityFrame = 200,
  };
  enum Key { PressKey = 100 };
  static constexpr int kQualityFrames = 100016;
  static constexpr int kQualityColours = 100014;
  static constexpr int8_t kActivateRequest = 3;

  TechniquePart Response;
  bool IsBagHold = false;
  int32_t pId = 0;
  int32_t pPId = 0;

  void Init(const TechniquePart& part, int32_t childId, int32_t techniqueId);
  void UpdateData();
  void ResetBagHold();
  void CheckBagHold(bool held);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// One child of a technique: its name, its state (ready, lacking or complete) and its bonus, and
// a cell per part.
class TechniqueChildRow : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, StateLabel = 2, PartGrid = 3, PartTemplate = 4, BonusLabel = 5 };
  enum State { Ready = 1, Lacking = 2, Complete = 3 };
  static constexpr const char* kBubbleColour = "[FFD57C]";

  TechniqueChild Response;
  std::vector<Ref<TechniquePartCell>> list;
  int State = 0;

  void Init(const TechniqueChild& child, int32_t techniqueId);
  void SetStateCode(int state);
  void SetStateText(const std::string& text);
  bool PartCanActive() const;
  // The shown parts held in the bag, or the largest int when none is.
  int PartCanActiveCount() const;
  // The shown parts active, negated when every shown part is.
  int PartActiveCount() const;
  void UpdateData(const List<TechniquePart>& parts, bool childCompleted);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<std::string> ChildLines() const;
};

// The detail of one part, as a cell that hands itself back when tapped.
class TechniquePartDetail : public core::VTRefBehaviour {
 public:
  enum Element {
    HeldMark = 2,
    StateLabel = 3,
    NameLabel = 4,
    AttributeLabel = 5,
    IconSprite = 199,
    QualityFrame = 200
  };

  Ref<TechniquePartCell> Response;
  vt::Callback<void(Ref<TechniquePartDetail>)> OnItemClick;

  void Init(const Ref<TechniquePartCell>& cell);
  TechniquePart GetResponseData() const { return Response ? Response->Response : nullptr; }
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);
};

// One technique with its children and their parts (component 6803702): ready children first,
// then those lacking an item, then the complete ones; a part is activated by a tap, every
// activatable part at once by the one-key button. It changes only through the store's merges.
class TechniqueOperationPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6803702;
  static constexpr int kReadyText = 7064;
  static constexpr int kCompleteText = 7063;
  static constexpr int kMissingText = 7065;
  static constexpr int kLineFormat = 7048;
  static constexpr float kResortSeconds = 3.3f;
  static constexpr int8_t kOneKeyRequest = 4;
  enum Element {
    ChildGrid = 1,
    ChildTemplate = 2,
    DetailCell = 4,
    NameLabel = 5,
    ChildScroll = 12,
    OneKeyButton = 13,
    DetailParking = 999,
    ShowAnimation = 1000,
    HideAnimation = 1001,
  };
  enum Key { OneKeyKey = 100, CloseKey = 900 };

  // Two child cells in the grid's order: state, held parts, active parts descending, child id.
  static int Compare(const TechniqueChildRow& a, const TechniqueChildRow& b);

  int32_t pId = 0;
  std::vector<Ref<TechniqueChildRow>> readyRows;
  std::vector<Ref<TechniqueChildRow>> lackingRows;
  std::vector<Ref<TechniqueChildRow>> completeRows;

  void Init(const TechniqueRecord& technique);
  void UpdateData(const PartsByChild& changed, const List<TechniqueChild>& completed,
                  int8_t respType);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose();
  void DelayReposition();
  void OnKeyStateCheck();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;

 private:
  void BindChildren(std::vector<Ref<TechniqueChildRow>>& cells,
                    const List<TechniqueChild>& children, int state, bool reposition);
  void MarkHeld(std::vector<Ref<TechniqueChildRow>>& cells, const TechniqueBag& bag);
  std::vector<Ref<TechniqueChildRow>> ShownCells() const;
  void SetSort();

  bool sortSet_ = false;
};

}  // namespace vt::army
