/*
 * Fills two tip windows from loosely typed arguments: the star-up of a forces and the lines of its
 * relationship. Each Init checks the type of what it was given and leaves the window as it is when
 * the main value does not fit. The star tip first creates its stars unlit and lights them a few
 * frames later through LightStars, the last one by animation.
 */
#include "features/clan/sponsor/sponsor_tips.h"

#include <string>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "protocol/clan/clan_fight_forces.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {
namespace {

using ui::VTRefDataExtension;

}  // namespace

void SponsorTip::Init(const std::vector<std::any>& datas) {
  Ref<core::IVTRefData> table = RefData();
  if (datas.empty() || !table) return;
  // The pointer form of any_cast gives null for another type instead of throwing. The held type
  // has to be exactly Ptr<messages::ClanFightForces>.
  const auto* forces = std::any_cast<Ptr<messages::ClanFightForces>>(&datas[0]);
  if (!forces || !*forces) return;
  const messages::ClanFightForces& f = **forces;
  VTRefDataExtension::SetText(*table, DescLabel, f.StarLvlDesc().Str());
  VTRefDataExtension::SetText(
      *table, TitleLabel,
      Format(app::ConstDict::Instance()->Get(kTitleFormat), f.ForcesName().Str()));
  // A negative star level counts as 0 stars. Level 3 makes three stars with their faces at alpha
  // 0, which LightStars then turns on.
  VTRefDataExtension::UpdateListRef<core::IVTRefData>(
      *this, StarParent, StarTemplate, std::max(f.StarLvl(), 0), stars,
      [](core::IVTRefData& star) { VTRefDataExtension::SetAlpha(star, StarFace, 0); },
      [this] {
        core::VTTickHelper::Waitfor(Bind(this, &SponsorTip::LightStars), kLightAfterFrames,
                                    core::FrameCountType::EndOfFrame, this);
      },
      true);
}

void SponsorTip::LightStars() {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i] || !stars[i]->Object().ActiveInHierarchy()) continue;
    // The list may hold inactive stars, so the last star is the one with no active star after it.
    // With five held and three active, stars 0 and 1 are lit directly and star 2 is animated. The
    // size test comes first, so stars[i + 1] is never read past the end.
    const bool last =
        i + 1 == stars.size() || !stars[i + 1] || !stars[i + 1]->Object().ActiveInHierarchy();
    if (!last) {
      VTRefDataExtension::SetAlpha(*stars[i], StarFace, 1);
    } else if (stars[i]->Exist(StarAnimation)) {
      VTRefDataExtension::StartAnimation(*stars[i], StarAnimation);
    } else {
      // A last star without an animation is lit like the others, or it would stay dark.
      VTRefDataExtension::SetAlpha(*stars[i], StarFace, 1);
    }
  }
}

void SponsorTip::OnShowStarContent() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ShowAnimation))
    VTRefDataExtension::StartAnimation(*table, ShowAnimation);
}

void SponsorTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SponsorTip>([](engine::ComponentDescriber<SponsorTip>& d) {
    d.Method("OnFunction", &SponsorTip::OnFunction)
        .Method("OnShowStarContent", &SponsorTip::OnShowStarContent);
  });
}

void RelationshipTip::Init(const std::vector<std::any>& datas) {
  Ref<core::IVTRefData> table = RefData();
  if (datas.size() < 2 || !table) return;
  // A first argument that is not a std::string leaves the title alone, and the lines are still
  // filled; a wrong second argument ends the method.
  if (const auto* title = std::any_cast<std::string>(&datas[0]))
    VTRefDataExtension::SetText(*table, TitleLabel, *title);
  const auto* texts = std::any_cast<std::vector<std::string>>(&datas[1]);
  if (!texts) return;
  VTRefDataExtension::UpdateListRef<core::IVTRefData, std::string>(
      *this, LineParent, LineTemplate, lines, *texts,
      [](core::IVTRefData& row, const std::string& line) {
        // The 1 is looked up in the line's own table, not in the window's, where 1 is TitleLabel.
        VTRefDataExtension::SetText(row, 1, line);
      },
      nullptr, nullptr, true);
}

void RelationshipTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RelationshipTip>([](engine::ComponentDescriber<RelationshipTip>& d) {
    d.Method("OnFunction", &RelationshipTip::OnFunction);
  });
}

}  // namespace vt::clan
