#pragma once

#include <vector>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/sign_out.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// One tip of the exit screen: a title, a text whose links lead back into the game, and a reward.
class ExitGameTipItem : public core::VTRefBehaviour {
 public:
  enum Element { TitleLabel = 1, RewardCell = 2, ContentLabel = 3 };
  enum Key { LinkKey = 100 };

  Callback<void()> OnClickHyperLink;

  void Init(const Ptr<messages::SignOutInfo>& info);
  void _OnFunction(int keyEvent) override;
  // The link of the content text under `screenPoint`, as the text writes it.
  std::string LinkAt(const glm::vec2& screenPoint);
  // Closes the exit screen and runs the link as a goto command, its '<' and '>' as '[' and ']'.
  void FollowLink(std::string link);
};

// The exit screen (scene 60252): the tips the server prepared for a player about to leave, as a
// list or around a picture, and the button that leaves the game.
class ExitGameTipView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = app::SceneIds::kExitGameTip;
  enum Element {
    // The layouts are elements node + 1, each a binding table of its own.
    FirstLayout = 1,
    LastLayout = 99,
    CloseButton = 900
  };
  enum LayoutElement {
    TipGrid = 1,
    ExitButton = 3,
    FallbackPicture = 4,
    AnimationMount = 5,
    RowTip = 11,
    SingleTip = 12,
    Step = 20,
    SingleMount = 31,
    // A row of n tips goes under 30 + n.
    RowMountBase = 30,
    ListTip = 10
  };
  enum Node : int8_t { ListLayout = 0, PictureLayout = 1 };
  enum Key { ExitKey = 100 };

  const std::vector<Ref<ExitGameTipItem>>& Tips() const { return tips_; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void ShowPicture(core::IVTRefData& layout, const messages::VTQ_SignOutResponse& record);
  void ShowRow(core::IVTRefData& layout, const List<Ptr<messages::SignOutInfo>>& infos);
  void AddTip(const Ref<ExitGameTipItem>& tip, const Ptr<messages::SignOutInfo>& info);

  std::vector<Ref<ExitGameTipItem>> tips_;
};

}  // namespace vt::welfare
