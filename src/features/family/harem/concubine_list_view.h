#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/family/harem/belle_data.h"
#include "protocol/family/child_family.h"
#include "protocol/family/family.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::ui {
class UIPanel;
class UISprite;
}  // namespace vt::ui

namespace vt::family {

// One concubine's card in the list: her picture, name, rank, hearts and children, and while she
// is not yet won how much of her price the player holds. Its record is the one the concubine's
// own screens show, so a merged update reaches all of them.
class ConcubineListItem : public core::VTRefBehaviour {
 public:
  enum Element {
    CardButton = -1,
    RankLabel = 1,
    Picture = 3,
    RankBadge = 4,
    ChildRow = 6,
    HeartRow = 7,
    PriceBar = 8,
    PriceLabel = 9,
    WonNameLabel = 10,
    NameLabel = 11,
    HeartTemplate = 12,
    ChildTemplate = 13,
    Body = 99,
    EntryAnimation = 100
  };
  // The list's own steps send 0; the card's button sends 100.
  enum Key { OpenKey = 0, TapKey = 100 };
  // Guide anchors of the cards: the concubine's id above this.
  static constexpr int32_t kAnchorBase = 300000;
  // A child's mark on the card, by the child's sex.
  static constexpr const char* kChildMark = "child_sex_{0}";

  Ptr<messages::BelleData> Resp;
  std::vector<Ref<ConcubineHeart>> _progressList;
  std::vector<Ref<ui::UISprite>> _children;
  Callback<void(int32_t)> OnPrev;
  Callback<void(int32_t)> OnNext;
  Callback<void(Ref<ConcubineListItem>)> OnDragScroll;

  void Init(const Ptr<messages::BelleData>& belle);
  void UpdateData(const messages::BelleData& update);
  void UpdateProgressData();
  void UpdateChildesCount(const List<Ptr<messages::ChildrenData>>& children);
  void OpenConcubineView(bool toggled);
  void SetFunctionId(int32_t anchor);
  void StartCardAnimation();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);
};

// The concubine list (scene 60901): every concubine as a card, won ones first. Every reply that
// carries one concubine is merged here into her card's record and refreshes the screens opened
// from it; the concubine screen's previous and next steps come back here.
class ConcubineListView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = kConcubineListScene;
  enum Element { CardGrid = 10, CardTemplate = 11, CardStep = 1 };
  enum Key { AttributesKey = 100, CloseKey = 900 };
  // The seconds between two cards' entries when the template gives none.
  static constexpr float kDefaultCardStep = 0.05f;

  std::vector<Ref<ConcubineListItem>> concubineItems;

  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnPrev(int32_t id);
  void OnNext(int32_t id);
  void OpenCard(Ref<ConcubineListItem> card);
  Ref<ConcubineListItem> CardOf(int32_t id) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void FillItem(const List<Ptr<messages::BelleData>>& concubines);
  void Merge(const messages::BelleData& update);
  std::vector<int> ActivePositions() const;
  void CentreCards();
  // Opens the tapped card once the list's spring has brought it as near the middle as it goes.
  void WaitForSpring(Ref<ui::UIPanel> panel, int serial, float waited);
  void OpenSprung(int serial);
  bool filled_ = false;
  // The card being sprung to the middle, and the tap it came from: a later tap wins.
  Ref<ConcubineListItem> springCard_;
  int springSerial_ = 0;
  // Where the template puts the grid: its first card against the view's left side.
  std::optional<double> gridStartX_;
};

}  // namespace vt::family
