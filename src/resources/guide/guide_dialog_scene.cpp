/*
 * Plays a dialog as a chain of callbacks: a line picks its side, the animations that clear the way
 * run, the portrait loads and enters, and the texts are set last. roleIndex holds who spoke last
 * (-1 left, 1 right, 0 nobody yet), and leftIcon and rightIcon hold the portrait on each side, 0
 * for none. These three choose the path of the next line. Clicks move the dialog on only while no
 * animation plays.
 */
#include "resources/guide/guide_dialog_scene.h"

#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;

}  // namespace

void GuideDialogScene::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (table && data->__isset.icon && data->Icon() != 0 && table->Exist(Background)) {
    VTRefDataExtension::SetTexture(*table, Background, data->Icon(),
                                   VTRefDataExtension::kTextureUIImage,
                                   Bind(this, [this] { Open(); }), kImagePriority);
    // Open is left to the texture's callback; going on from here would open the dialog twice.
    return;
  }
  Open();
}

void GuideDialogScene::Open() {
  // Blanks both sides first, so that no text from the template shows before its speaker's first
  // line.
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int id : {LeftName, LeftText, RightName, RightText}) {
      if (table->Exist(id)) VTRefDataExtension::SetText(*table, id, "");
    }
  }
  dialogIndex = 0;
  Play(OpenAnimation, Bind(this, [this] { ShowLine(); }));
}

void GuideDialogScene::Play(int id, Callback<void()> then) {
  isPlayingAnimation = true;
  PlayStepAnimation(id, Bind(this, [this, then] {
                      // Cleared before the continuation, which may call Play and set it again; the
                      // other way round, clicks would get through during that next animation.
                      isPlayingAnimation = false;
                      if (then) then();
                    }));
}

void GuideDialogScene::ShowLine() {
  const auto& lines = data->DialogContents();
  // A dialog without lines shows nothing here, and the first click then closes it.
  if (!lines || dialogIndex >= lines.Count()) return;
  currentDialogItem = lines[dialogIndex];
  if (!currentDialogItem) return;
  const data::GuideDialogItem& line = *currentDialogItem;
  if (line.__isset.audioId) PlaySound(line.AudioId());
  // A line without a portrait only sounds: the texts of the line before stay.
  if (line.Icon() == 0) return;
  const int8_t position = line.Position();
  bool left;
  // The number gives the side and its sign the mirroring: 4 is left, 5 right, -4 left mirrored and
  // -5 right mirrored.
  if (position == kLeft || position == -kLeft) {
    left = true;
  } else if (position == kRight || position == -kRight) {
    left = false;
  } else {
    return;
  }
  const bool mirror = position < 0;
  const int shown = left ? leftIcon : rightIcon;
  const bool otherSpokeLast = left ? roleIndex == 1 : roleIndex == -1;
  // The portrait is already in place, so loading and entering are skipped.
  if (shown == line.Icon()) return Speak(left, true);
  const int32_t icon = line.Icon();
  if (otherSpokeLast) {
    // The other speaker steps back first; the newcomer then enters without stepping it back again.
    return Play(SideElement(!left, LeftBack), Bind(this, [this, left, icon, mirror] {
                  LoadPortrait(left, icon, mirror, false);
                }));
  }
  // The old portrait stays until its leaving animation ends; LoadPortrait then destroys it.
  if (shown != 0) {
    return Play(SideElement(left, LeftLeave),
                Bind(this, [this, left, icon, mirror] { LoadPortrait(left, icon, mirror, true); }));
  }
  LoadPortrait(left, icon, mirror, true);
}

void GuideDialogScene::LoadPortrait(bool left, int32_t icon, bool mirror, bool stepBack) {
  Ref<engine::SceneObject>& role = left ? leftRole : rightRole;
  if (role) role->Scene().Destroy(role);
  // The side is recorded as empty until the new portrait arrives, so after a failed load a later
  // line with the same icon loads again instead of taking the shortcut in ShowLine.
  role = nullptr;
  (left ? leftIcon : rightIcon) = 0;
  app::VTLRequest request;
  request.id = icon;
  request.resType = app::VTLResType::Prefab2DBoneAnimation;
  request.parent = Ref<engine::Transform>(&Object().GetTransform());
  request.priority = kImagePriority;
  // A portrait that cannot load leaves its side empty; the line is still said.
  request.onFailed = Bind(this, [this, left, stepBack] { Speak(left, stepBack); });
  app::VTLoader::Load(
      request,
      Bind(this, [this, left, icon, mirror, stepBack](const app::VTLAsset& asset, bool error) {
        // No portrait came: the side stays empty and the line is said.
        if (error || !asset.object) return Speak(left, stepBack);
        Ref<core::IVTRefData> table = RefData();
        engine::Transform* anchor =
            table ? table->GetEngineElementTransform(SideElement(left, LeftAnchor)) : nullptr;
        engine::Transform& transform = asset.object->GetTransform();
        // Without an anchor the portrait keeps the parent given in the request. The local values
        // are set after this, so they count from the final parent.
        if (anchor) transform.SetParent(anchor, false);
        transform.SetLocalPosition({0, 0, 0});
        transform.SetLocalRotation({1, 0, 0, 0});
        transform.SetLocalScale({mirror ? -1.0f : 1.0f, 1, 1});
        (left ? leftRole : rightRole) = asset.object;
        (left ? leftIcon : rightIcon) = icon;
        Play(SideElement(left, LeftEnter),
             Bind(this, [this, left, stepBack] { Speak(left, stepBack); }));
      }));
}

// Pass stepBack as false when the other side has already stepped back. After a left line, a right
// portrait already in place plays 17, shows its texts and plays 28; a new one has had 17 played by
// ShowLine, enters with 25 and goes straight to the texts.
void GuideDialogScene::Speak(bool left, bool stepBack) {
  const bool otherSpokeLast = left ? roleIndex == 1 : roleIndex == -1;
  if (otherSpokeLast && stepBack) {
    return Play(SideElement(!left, LeftBack), Bind(this, [this, left] {
                  ShowTexts(left);
                  Play(SideElement(left, LeftForward), nullptr);
                }));
  }
  ShowTexts(left);
}

void GuideDialogScene::ShowTexts(bool left) {
  // Set before the checks, so the next line knows who spoke last even if no text element exists.
  roleIndex = left ? -1 : 1;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !currentDialogItem) return;
  const int name = SideElement(left, LeftName);
  const int text = SideElement(left, LeftText);
  if (table->Exist(name))
    VTRefDataExtension::SetText(*table, name, Encode(currentDialogItem->RoleName()));
  if (table->Exist(text)) {
    VTRefDataExtension::SetText(*table, text, Encode(currentDialogItem->DialogContent()));
  }
}

// With three lines, the third click makes the index 3 and starts the closing animation. Clicks are
// ignored while it plays, and OnNext then sets mCallNext, so the step is not closed twice.
void GuideDialogScene::OnFunction() {
  if (isPlayingAnimation || mCallNext) return;
  ++dialogIndex;
  const auto& lines = data ? data->DialogContents() : nullptr;
  if (lines && dialogIndex < lines.Count()) return ShowLine();
  Play(CloseAnimation, Bind(this, [this] { OnNext(); }));
}

}  // namespace vt::resources
