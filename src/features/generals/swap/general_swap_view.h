#pragma once

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/general/general.h"
#include "protocol/general/growth_line.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ConsumablePrefabControl;
}

namespace vt::generals {

class SwapGeneralItem;

// What an opener of the swap screen hands it, in one value: the general detail screen and the
// children screens open it so once the server has answered the swap's opening request.
struct GeneralSwapSettings {
  // The general to give; a copy of the opener's, which the screen may keep.
  Ptr<messages::VTQ_GeneralResponse> general;
  // What the swap costs.
  List<Ptr<messages::VTQ_ResourceResponse>> resource;
  // The general detail screen's swap screen, or the children screens' (kChildSceneId).
  int32_t sceneId = 60017;
};

// The swap screen (scenes 60017 and 60021): one owned general given for another. The general
// given stands on the left; the candidates the server offers open in a panel on request, the one
// chosen fills the right card, and once the cost is covered a confirmed swap is sent and the
// screen closes. Candidates that cannot be taken come last, with their reason.
class GeneralSwapView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60017;
  static constexpr int kChildSceneId = 60021;
  enum Element {
    Placeholder = 1,
    RightCardParent = 2,
    LeftCardParent = 3,
    CardTemplate = 4,
    SwapButton = 5,
    NoteLabel = 6,
    ChooseHint = 7,
    ChooseButton = 8,
    CandidatePanel = 10,
    CostMount = 11,
    CandidateTable = 20,
    CandidateTemplate = 21,
    PanelOpenAnimation = 50,
    CloseButton = 900
  };
  enum Key { CandidatesKey = 1, SwapKey = 2, CloseKey = 900 };
  enum Request : int8_t { OpenRequest = 0, CandidatesRequest = 1, SwapRequest = 2 };
  static constexpr int32_t kNoteText = 6198;
  static constexpr int32_t kConfirmText = 7075;
  // Told on a swap before a general to receive is chosen.
  static constexpr int32_t kChooseFirstText = 6380;
  // The candidate frames, as they are and chosen.
  static constexpr int32_t kCandidateFrame = 29060100;
  static constexpr int32_t kChosenFrame = 29060101;
  // The cost cells, large enough for their have/need counts to be read.
  static constexpr float kCostCellScale = 0.75f;

  using Candidates = List<Ptr<messages::GeneralSwapInfo>>;
  using Costs = List<Ptr<messages::VTQ_ResourceResponse>>;

  // Opens the screen of `settings.sceneId` and shows the settings once it is loaded.
  static void Open(GeneralSwapSettings settings);
  // Hands the server's candidates to the swap screen on top, when it is one.
  static void ShowCandidates(const Candidates& list);

  Ref<ui::ConsumablePrefabControl> control;
  Ref<SwapGeneralItem> swapGeneral;
  Ref<SwapGeneralItem> swapPartner;
  std::vector<Ref<SwapGeneralItem>> _listItems;

  // Shows the general to give and what the swap costs; a null general is ignored.
  void Init(const Ptr<messages::VTQ_GeneralResponse>& general, const Costs& resource);
  // Shows the candidates, those that can be chosen first, each group in the order received.
  void SetListViewData(Candidates list);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void Prepare();
  void AskCandidates();
  void AskSwap();
  void Choose(Ref<SwapGeneralItem> card);
  void BuildCosts();
  void OnCostsLoaded(const Ref<ui::ConsumablePrefabControl>& list);
  void OnCostsChecked(bool covered);
  Ref<SwapGeneralItem> CloneCard(int parentId);
  void OnSwapAnswered(bool confirmed);

  Costs costs_;
  bool loadingCosts_ = false;
  bool prepared_ = false;
};

}  // namespace vt::generals
