#pragma once

#include <cstdint>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class ResourcePrefabControl;
class UILabel;
}  // namespace vt::ui

namespace vt::pve {

class SuppressTipView;

// What the two pages of the sweep tip share: the stage's title, food cost and possible drops, and
// the follow-up the tip runs once its close animation is over.
class SuppressTipPage : public core::VTRefBehaviour {
 public:
  using Offer = Ptr<messages::VTQ_DungeonGeneralClearResponse>;

  // Set in the template.
  Ref<ui::UILabel> CostLabel;
  Ref<engine::Transform> ResourcesTable;

  Ref<SuppressTipView> ParentView;
  Offer Data;
  int32_t LimitItemNum = 0;
  Ref<ui::ResourcePrefabControl> control;
  // What to open once the tip has closed.
  Callback<void()> OnClose;
  // Told true when one of the page's buttons closes the tip.
  Callback<void(bool)> OnClickButton;

  virtual void SetData(const Offer& offer);
  virtual void OnClickSuppress() = 0;

 protected:
  virtual const Ref<ui::UILabel>& TitleWidget() const = 0;
  virtual int32_t TitleSuffixText() const = 0;
  // The follow-up for the offer now shown.
  virtual Callback<void()> FollowUp() = 0;
  // Tells the tip a button closed it and closes it.
  void CloseTip();
  void OpenCountDialog();

 private:
  void BuildDrops();
  bool loading = false;
};

// The sweep tip's page for a normal stage: fight it through the formation editor, or sweep it.
class SuppressNormalTip : public SuppressTipPage {
 public:
  static constexpr int32_t kTitleSuffixText = 6094;
  static constexpr int32_t kFoodShortText = 50027;
  enum ClickType { NoClick = -1, FightClick = 1, SuppressClick = 2 };

  // Set in the template.
  Ref<ui::UILabel> Title;
  int32_t clickType = NoClick;

  void OnClickKillBandit();
  void OnClickSuppress() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  const Ref<ui::UILabel>& TitleWidget() const override { return Title; }
  int32_t TitleSuffixText() const override { return kTitleSuffixText; }
  Callback<void()> FollowUp() override;
};

// The sweep tip's page for an elite stage: sweeping only; the count dialog checks the food.
class SuppressEliteTip : public SuppressTipPage {
 public:
  static constexpr int32_t kTitleSuffixText = 6090;

  // Set in the template.
  Ref<ui::UILabel> TitleLabel;

  void OnClickSuppress() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  const Ref<ui::UILabel>& TitleWidget() const override { return TitleLabel; }
  int32_t TitleSuffixText() const override { return kTitleSuffixText; }
  Callback<void()> FollowUp() override;
};

// The sweep tip (68013, and 68025 for the cooperative campaign): what one won stage offers, on
// the normal or the elite page. A page button closes it, and the page's follow-up (the count
// dialog or the formation editor) opens only once the close animation is over.
class SuppressTipView : public ui::VTSceneViewer<messages::VTQ_DungeonAllResponse> {
 public:
  static constexpr int kSceneId = 68013;
  static constexpr int kCampaignSceneId = app::SceneIds::kCampaignSweepTip;
  enum Element { NormalPage = 1, ElitePage = 2, TipLabel = 3, DropColumns = 100 };

  Callback<void()> OnChildClose;
  bool isChildClose = false;

  // Shows an offer; a null one changes nothing.
  void FillData(const Ptr<messages::VTQ_DungeonGeneralClearResponse>& offer);
  void SetTip(const std::string& text);
  void PlayAnimOff(Callback<void()> callback) override;

  // The campaign's tip while it is open (the dungeon answers refill it), or null.
  static Ref<SuppressTipView> Open();

  // The page now shown, or null.
  Ref<SuppressTipPage> ShownPage() const { return shown; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void AfterClose();
  void SetChildClose(bool value) { isChildClose = value; }

  Ref<SuppressTipPage> shown;
};

}  // namespace vt::pve
