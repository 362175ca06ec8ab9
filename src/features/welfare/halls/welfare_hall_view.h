#pragma once

#include <map>
#include <string>
#include <vector>

#include "protocol/session/gift_table.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

class WelfareHallGiftItem;
class WelfareHallItem;

// The welfare hall (scene 60720): the server's gift categories as outer buttons, their pages as
// inner buttons, and the gifts of the chosen page to claim or follow.
class WelfareHallView : public ui::VTSceneViewer<messages::VTQ_2DimensionTableResponse> {
 public:
  static constexpr int kSceneId = 60720;
  enum Element {
    OuterGrid = 1,
    OuterTemplate = 2,
    InnerGrid = 3,
    InnerTemplate = 4,
    CellTemplate = 5,
    ListLayout = 150,
    CardLayout = 151,
    ListGrid = 160,
    CardGrid = 161,
    MessageLabel = 200,
    GotoTextLabel = 201,
    CloseButton = 900
  };
  enum Key { GotoKey = 100 };
  enum RespType : int8_t { ButtonTree = 0, PageGifts = 1, ChangedGifts = 2 };
  enum Operation : int8_t { SelectPage = 1, ClaimGift = 2 };
  enum Layout : int8_t { ListOfGifts = 1, CardsOfGifts = 2 };
  // The outer button of the answer is chosen once its row has settled.
  static constexpr int kSelectAfterFrames = 5;

  void OnSelectOuterButton(Ref<WelfareHallItem> outer, int insideId);
  void OnSelectInsideButton(Ref<WelfareHallItem> inner, int outerId);
  void HandleGotoMsg(const std::string& msg) override;
  void _OnFunction(int keyEvent) override;

  int CurrentSelectOuterId() const { return currentSelectOuterId; }
  int CurrentSelectInsideId() const { return currentSelectInsideId; }
  const std::vector<Ref<WelfareHallItem>>& OuterButtons() const { return outerButtons_; }
  const std::vector<Ref<WelfareHallItem>>& InnerButtons() const { return _welfareHallItems; }
  const std::vector<Ref<WelfareHallGiftItem>>* ShownGifts() const { return _welfareHallGiftItems; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowButtonTree(const messages::VTQ_2DimensionTableResponse& answer);
  void ShowPage(const messages::VTQ_2DimensionTableResponse& answer);
  void UpdateGifts(const messages::VTQ_2DimensionTableResponse& answer);
  void OnClickGetAward(Ref<WelfareHallGiftItem> item);

  std::vector<Ref<WelfareHallItem>> _welfareHallItems;
  // The gifts of the page shown: one of the lists of `_cacheDict`, or none.
  std::vector<Ref<WelfareHallGiftItem>>* _welfareHallGiftItems = nullptr;
  // Gift items by template, reused by every page of that template.
  std::map<int, std::vector<Ref<WelfareHallGiftItem>>> _cacheDict;
  std::vector<Ref<WelfareHallItem>> outerButtons_;
  std::string _gotoCmd;
  int currentSelectOuterId = 0;
  int currentSelectInsideId = 0;
};

}  // namespace vt::welfare
