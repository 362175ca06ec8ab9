/*
 * Fills a general's card, counts the picture and the skill list as loads, and shares once the
 * count is down to zero or the wait has run out. Both ways end in Share, which lets the card
 * settle, captures it or builds a link, hands that to the SDK, then closes the screen and runs
 * onFinish. loadCount and sharing_ keep late or repeated load reports from sharing a second time.
 */
#include "startup/screens/share_general_view.h"

#include "app/config/const_dict.h"
#include "app/helpers/vt_capture.h"
#include "base/format.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/skill.h"
#include "startup/startup_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;

constexpr int8_t kSkillShown = 1;
constexpr int8_t kNotWhole = 0;
constexpr int8_t kGeneralSkill = 1;

}  // namespace

void ShareSkillItem::SetData(const Ptr<messages::VTQ_NewGeneralSkillResponse>& skill) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !skill) return;
  Ext::SetText(*table, NameLabel, skill->Skill_name().Str());
  Ext::SetSpriteName(*table, IconSprite, skill->Skill_icon());
}

void ShareGeneralView::_OnInit() {
  Ptr<messages::VTQ_GeneralResponse> general = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!general || !table) return;
  const int bind = ++bind_;
  auto skillList = List<Ptr<messages::VTQ_NewGeneralSkillResponse>>::Make();
  if (general->__isset.listResponse && general->ListResponse()) {
    for (const Ptr<messages::VTQ_GeneralSkillResponse>& skill : general->ListResponse()) {
      if (!skill) continue;
      // The rows take the newer message type, so a skill is copied into a fresh message and the
      // general's own data stays as it came.
      auto shown = MakePtr<messages::VTQ_NewGeneralSkillResponse>();
      shown->SetSkill_type(skill->Skill_type());
      shown->SetSkill_id(skill->Skill_id());
      shown->SetSkill_name(skill->Skill_name());
      shown->SetSkill_icon(skill->Skill_icon());
      shown->SetState(kSkillShown);
      shown->SetWhole(kNotWhole);
      shown->SetGeneral_skill_type(kGeneralSkill);
      skillList.Add(shown);
    }
  }
  // Only the loads that will happen are waited for: a general without skills has no list to fill.
  loadCount = skillList.Count() > 0 ? 2 : 1;
  // loadCount is set before either load starts, as a callback may run at once. Three skills give
  // 2, since the list counts as one load; no skills give 1.
  Ext::SetTexture(*table, PortraitTexture, general->General_id(), kPortraitType,
                  Bind(this, [this] { OnLoadThing(); }));
  Ext::SetText(*table, PotentialLabel, std::to_string(general->Potential()));
  Ext::SetText(*table, NameLabel, general->Name().Str());
  if (skillList.Count() > 0) {
    Ref<ShareGeneralView> self(this);
    Ext::UpdateListRef<ShareSkillItem, Ptr<messages::VTQ_NewGeneralSkillResponse>>(
        *table, SkillList, SkillTemplate, skills, skillList,
        [](ShareSkillItem& item, const Ptr<messages::VTQ_NewGeneralSkillResponse>& skill) {
          item.SetData(skill);
        },
        [self] {
          if (self) self->OnLoadThing();
        });
  }
  // A picture that never arrives must not keep the card for ever.
  StartCoroutineWaitForSeconds(kLoadWaitSeconds, [this, bind] {
    // A timer left from an earlier fill holds an older number, say 1 against 2, and does nothing.
    // Zeroing the count first makes later load reports stop at the guard in OnLoadThing.
    if (bind == bind_ && loadCount > 0) {
      loadCount = 0;
      Share();
    }
  });
}

void ShareGeneralView::OnLoadThing() {
  if (loadCount <= 0) return;
  if (--loadCount == 0) Share();
}

void ShareGeneralView::Share() {
  if (sharing_) return;
  sharing_ = true;
  StartCoroutineWaitForSeconds(kSettleSeconds, [this] {
    Capture();
    StartCoroutineWaitForSeconds(kSettleSeconds, [this] {
      // Moved out before OnBack, because closing may take the member with the screen while the
      // callback must still run afterwards.
      Callback<void()> finish = std::move(onFinish);
      OnBack();
      if (finish) finish();
    });
  });
}

// Shares either a picture or a link: an empty format text gives a captured image, any other gives
// a url with the general's id and no image. shared_ turns true even when no SDK service is found.
void ShareGeneralView::Capture() {
  shared_ = true;
  auto& texts = *app::ConstDict::Instance();
  Ptr<messages::VTQ_GeneralResponse> general = VTThriftData();
  const int32_t generalId = general ? general->General_id() : 0;
  std::string format = texts.Get(kLinkFormatText);
  std::string imagePath;
  std::string url;
  if (format.empty()) {
    imagePath = app::VTCapture::CaptureCamera(GetUICam() ? Ref<engine::Camera>(GetCam()) : nullptr,
                                              generalId);
  } else {
    url = Format(format, generalId);
  }
  if (auto sdk = FindStartupService<ISdkServices>()) {
    sdk->ShareSocialPlatform(texts.Get(kTitleText), texts.Get(kBodyText), imagePath, std::string(),
                             url);
  }
}

void ShareGeneralView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ShareSkillItem>();
  registry.Register<ShareGeneralView>(
      [](engine::ComponentDescriber<ShareGeneralView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::startup
