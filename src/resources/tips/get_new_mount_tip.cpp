/*
 * Fills four views that announce a mount or a concubine. Each takes its record, then writes the
 * labels and pictures for which the template has an element, so a template may leave some out.
 * Three of them read the queued record in _OnInit, while the exchange tip gets a list through Init
 * and may hold its content back until an animation ends. The two mount views also ask the role
 * loader for a model, which can arrive after the call that asked for it has returned.
 */
#include "resources/tips/get_new_mount_tip.h"

#include "app/paths/vt_l_const.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/family/concubine.h"
#include "protocol/family/family.h"
#include "protocol/item/mount_skin.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;

}  // namespace

void GetNewMountTip::_OnInit() {
  PlayAnimOn();
  auto mount = Record<messages::VTQ_MountsSkinResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!mount || !table) return;
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, mount->Name().Str());
  // The mount's picture stands where its model comes, so the tip shows the mount at any size.
  if (table->Exist(Picture)) {
    VTRefDataExtension::SetTexture(*table, Picture, mount->Icon(),
                                   VTRefDataExtension::kTextureUIImage, nullptr, kImagePriority);
  }
  Ptr<state::IRoleLoader> roles = state::FindService<state::IRoleLoader>();
  engine::Transform* stand =
      table->Exist(ModelStand) ? table->GetEngineElementTransform(ModelStand) : nullptr;
  // The name and the picture are already set by now, so without a loader or a stand the tip still
  // shows the mount, only without its model.
  if (!roles || !stand) return;
  // This callback holds the tip in a Ref and tests it itself, because it has work to do even when
  // the tip is gone: the arrived model must still be destroyed.
  roles->Load(
      mount->Image(), Ref<engine::SceneObject>(&stand->Object()),
      Unbound<void(const Ref<engine::SceneObject>&)>(
          [self = Ref<GetNewMountTip>(this)](const Ref<engine::SceneObject>& role) {
            if (!role) return;
            Ref<core::IVTRefData> t = self ? self->RefData() : nullptr;
            // The tip went while the model loaded: the model goes too.
            if (!t || !t->Exist(ModelStand) || !t->GetEngineElementSceneObject(ModelStand)) {
              role->Scene().Destroy(role);
              return;
            }
            // The animation starts only after the model has arrived, so it doesn't play over an
            // empty stand; a failed load leaves it unstarted.
            if (t->Exist(ShowAnimation) && t->GetEngineElement<ui::nTweenGroup>(ShowAnimation)) {
              VTRefDataExtension::StartAnimation(*t, ShowAnimation, true, true);
            }
          }));
}

// The key isn't looked at, so any button sends the request for this mount's skin id. Without a
// record the tip just closes.
void GetNewMountTip::OnFunction(int code) {
  (void)code;
  if (auto mount = Record<messages::VTQ_MountsSkinResponse>()) {
    net::RequestFactory::Send_Mount_Request(kUseMountRequest, mount->Mounts_skin_id(), 0);
  }
  OnClose();
}

void ConcubineUpLVDialog::_OnInit() {
  PlayAnimOn();
  auto belle = Record<messages::BelleData>();
  Ref<core::IVTRefData> table = RefData();
  if (!belle || !table) return;
  if (table->Exist(RelationLabel)) {
    VTRefDataExtension::SetText(*table, RelationLabel, belle->RelationName().Str());
  }
  if (table->Exist(AttributeLabel)) {
    // This text comes from the concubine screen, not from the record. Without the service the
    // label is set to an empty string, which clears whatever the template held.
    Ptr<IConcubineScreen> screen = core::VTServices::Find<IConcubineScreen>();
    VTRefDataExtension::SetText(*table, AttributeLabel, screen ? screen->LastAttbrite() : "");
  }
  if (table->Exist(Background)) {
    VTRefDataExtension::SetTexture(*table, Background, belle->Back_img(),
                                   VTRefDataExtension::kTextureUIImage, nullptr, kImagePriority);
  }
}

}  // namespace vt::resources

namespace vt::resources {

void GetNewConcubineDialog::_OnInit() {
  PlayAnimOn();
  auto family = Record<messages::VTQ_FamilyResponse>();
  Ref<core::IVTRefData> table = RefData();
  // The concubine sits inside the family record, so a family without one leaves the labels and the
  // image as the template has them.
  if (!family || !family->BelleData() || !table) return;
  const auto& belle = family->BelleData();
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, belle->Name().Str());
  if (table->Exist(HalfImage)) {
    VTRefDataExtension::SetTexture(*table, HalfImage, belle->Image(),
                                   static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr,
                                   kImagePriority);
  }
  // Copied into plain strings once, because both the list label and the floating feedback use
  // them.
  std::vector<std::string> texts;
  if (family->AttrUpdateList()) {
    for (const auto& text : family->AttrUpdateList()) texts.push_back(text.Str());
  }
  // The floating texts are gone in a moment; the list stays while the player reads the dialog.
  if (table->Exist(BringsLabel)) {
    std::string lines;
    // The break goes before a text, and only when something is already there: two texts give one
    // break between them and none at the end.
    for (const std::string& text : texts) lines += (lines.empty() ? "" : "\n") + text;
    VTRefDataExtension::SetText(*table, BringsLabel, lines);
    if (Ref<engine::SceneObject> label = table->GetEngineElementSceneObject(BringsLabel)) {
      // With nothing to list the label is hidden, and switched on again when there are texts.
      label->SetActive(!texts.empty());
    }
  }
  Ptr<IFeedbackTexts> feedback = core::VTServices::Find<IFeedbackTexts>();
  if (!feedback || !table->Exist(Feedback) || texts.empty()) return;
  feedback->Show(table->GetEngineElementSceneObject(Feedback), texts);
}

void GeneralMountExchangeTip::Init(const std::vector<std::any>& datas) {
  using Mounts = List<Ptr<messages::VTQ_MountsSkinResponse>>;
  if (datas.empty()) return;
  // The pointer form of any_cast gives null unless the entry holds exactly this list type, so
  // other data ends in the return below instead of an exception.
  const Mounts* mounts = std::any_cast<Mounts>(&datas[0]);
  // The second entry is the mount gained; a list of one shows nothing.
  if (!mounts || !*mounts || mounts->Count() < 2 || !(*mounts)[1]) return;
  // Kept in a member because Show may run only after the animation, when the caller's list may be
  // gone.
  mount = (*mounts)[1];
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ShowAnimation) &&
      table->GetEngineElement<ui::nTweenGroup>(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, true, true,
                                       Bind(this, [this] { Show(); }));
    // Show is left to the animation's callback here; falling through would show the mount before
    // the animation and load its model twice.
    return;
  }
  // With no animation to wait for, the mount is shown at once.
  Show();
}

void GeneralMountExchangeTip::Show() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !mount) return;
  // Marks that the content was applied. It is set once the table and the mount are there, even if
  // the template lacks the label or the loader is missing.
  shown = true;
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, mount->Name().Str());
  // The mount's picture stands where its model comes, so the tip shows the mount at any size.
  if (table->Exist(Picture)) {
    VTRefDataExtension::SetTexture(*table, Picture, mount->Icon(),
                                   VTRefDataExtension::kTextureUIImage, nullptr, kImagePriority);
  }
  Ptr<state::IRoleLoader> roles = state::FindService<state::IRoleLoader>();
  Ref<engine::SceneObject> stand =
      table->Exist(ModelStand) ? table->GetEngineElementSceneObject(ModelStand) : nullptr;
  // No callback is needed, since nothing here waits for the model to arrive.
  if (roles && stand) roles->Load(mount->Image(), stand, nullptr);
}

}  // namespace vt::resources
