/*
 * Fills two dialogs about a general, one for a captive and one for a visit, from the dialog's
 * data: the record gives name and pictures, the extra values give the talk text and the visit
 * number. The shared base reads those values and reports the closing to the guide. Texts and
 * pictures go through helpers that pass over elements the template does not have. The visit dialog
 * also runs two tap areas in turn, the first switched on by a timer and the second by the end of
 * the animation.
 */
#include "resources/tips/dungeon_general_tips.h"

#include <any>

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/general.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;
constexpr glm::vec3 kTapAreaSize{1280, 800, 0};

void SetText(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

void SetImage(core::IVTRefData& table, int id, int32_t image, app::VTLResType type) {
  if (table.Exist(id)) {
    VTRefDataExtension::SetTexture(table, id, image, static_cast<int>(type), nullptr,
                                   kImagePriority);
  }
}

std::string ConstText(int32_t id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

Ptr<messages::VTQ_GeneralResponse> DungeonGeneralTip::General() const {
  return Record<messages::VTQ_GeneralResponse>();
}

std::string DungeonGeneralTip::Talk() const {
  if (!Data() || Data()->extra.empty()) return {};
  const std::any& first = Data()->extra[0];
  // An extra value of another type counts as no talk, so the label is emptied rather than the cast
  // throwing.
  if (const auto* text = std::any_cast<std::string>(&first)) return *text;
  return {};
}

int DungeonGeneralTip::VisitNumber() const {
  if (!Data() || Data()->extra.size() < 2) return 0;
  const std::any& second = Data()->extra[1];
  if (const auto* number = std::any_cast<int8_t>(&second)) return *number;
  // An int is cut to a signed byte, so both forms give the same range: 7 stays 7, while 200 would
  // come out as -56.
  if (const auto* number = std::any_cast<int>(&second)) return static_cast<int8_t>(*number);
  return 0;
}

void DungeonGeneralTip::OnClose() {
  // The guide hears of the closing before the base class closes the dialog; without a guide
  // service the dialog just closes.
  if (Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>()) {
    guide->UpdateGuideCondition(kClosedCondition, 0, kClosedAdvance, 0, 0, true, false);
  }
  AbstractDialogView::OnClose();
}

void CaptiveGeneralTip::_OnInit() {
  // Comes before the checks, so the tip opens even when its general is missing and the template
  // stays as laid out.
  PlayAnimOn();
  auto general = General();
  Ref<core::IVTRefData> table = RefData();
  if (!general || !table) return;
  if (table->Exist(kAnimation) && table->GetEngineElement<ui::nTweenGroup>(kAnimation)) {
    VTRefDataExtension::StartAnimation(*table, kAnimation, true, false);
  }
  SetText(*table, TitleLabel, Format(ConstText(kTitleText), general->Name().Str()));
  SetText(*table, VisitLabel, Format(ConstText(kVisitText), VisitNumber()));
  SetText(*table, TalkLabel, Talk());
  SetImage(*table, Portrait, general->Image(), app::VTLResType::TextureRoleHalfImage);
  SetImage(*table, Background, general->Image(), app::VTLResType::TextureRoleHalfImage);
}

// Switches an area by its collider alone: on adds one or resizes the one there, off removes it. An
// id the template lacks is ignored.
void VisitGeneralTip::SetTapArea(int id, bool on) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> area =
      table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
  if (!area) return;
  Ref<engine::BoxCollider> collider = area->GetComponent<engine::BoxCollider>();
  if (on) {
    if (!collider) collider = area->AddComponent<engine::BoxCollider>();
    collider->size = kTapAreaSize;
  } else if (collider) {
    // Destroys the component and not the object, so the area can be switched on again later.
    area->Scene().Destroy(Ref<engine::Component>(collider.Get()));
  }
}

void VisitGeneralTip::_OnInit() {
  AbstractDialogView::_OnInit();
  auto general = Record<messages::VTQ_GeneralResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!general || !table) return;
  // The early area gets its collider only after kTapAreaDelay seconds, so a tap in the first 1.2
  // seconds does not land on it.
  core::VTTickHelper::Waitfor(Bind(this, [this] { SetTapArea(EarlyTapArea, true); }), kTapAreaDelay,
                              this);
  if (table->Exist(kAnimation) && table->GetEngineElement<ui::nTweenGroup>(kAnimation)) {
    // The end of the animation hands over from the early area to the late one. When the template
    // has no such animation this never runs, and the early area stays in use.
    VTRefDataExtension::StartAnimation(*table, kAnimation, true, false, Bind(this, [this] {
      SetTapArea(EarlyTapArea, false);
      SetTapArea(LateTapArea, true);
    }));
  }
  // The title pattern takes the name first and the visit number second.
  SetText(*table, TitleLabel, Format(ConstText(kTitleText), general->Name().Str(), VisitNumber()));
  SetText(*table, NameLabel, general->Name().Str());
  SetText(*table, TalkLabel, Talk());
  SetImage(*table, Portrait, general->Image(), app::VTLResType::TextureRoleHalfImage);
  SetImage(*table, Icon, general->Icon(), app::VTLResType::TextureRoleHalfImage);
  auto constants = app::ConstDict::Instance();
  // The trait is the key into two tables, one for its picture and one for its mark.
  SetImage(*table, TraitImage, constants->GetI32DictValue(kTraitImages, general->Trait(), 0),
           app::VTLResType::TextureUIImage);
  SetImage(*table, TraitMark, constants->GetI32DictValue(kTraitMarks, general->Trait(), 0),
           app::VTLResType::TextureUIImage);
}

void VisitGeneralTip::OnFunction() {
  // Without the signal service the call does nothing.
  if (Ptr<ITimelineSignals> signals = core::VTServices::Find<ITimelineSignals>()) {
    signals->Dispatch(kSignal, false);
  }
}

}  // namespace vt::resources
