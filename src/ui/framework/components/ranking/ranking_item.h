#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec4.hpp>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class GoldConsumeRankInfo;
class TopPlayerResponse;
class TopWorshipResponse;
}  // namespace vt::messages

namespace vt::ui {

// The rules every ranking row keeps: the medal of the first three places, the change since the
// last ranking, the titles, and the index range of a recycled list of rows.
struct RankingRules {
  // The sprite ids of the medals by place, in the constants.
  static constexpr int kMedalDict = 100030;
  static constexpr int kRisenSprite = 4090010;
  static constexpr int kFallenSprite = 4090020;
  // `Contrast` values that stand for "new in the ranking" and "unchanged".
  static constexpr int32_t kNewEntry = -1000;
  static constexpr int32_t kUnchanged = 0;
  static constexpr int kNewText = 6081;
  static constexpr int kUnchangedText = 6080;
  enum TitleElement {
    FirstTitleBadge = 400,
    SecondTitleBadge = 401,
    ThirdTitleBadge = 402,
    SecondTitleBadgeCopy = 403,
    ThirdTitleBadgeCopy = 404
  };

  // The colours of the special texts: top and bottom of "new" and of "unchanged".
  struct Colours {
    glm::vec4 c1{1, 1, 1, 1};
    glm::vec4 c2{0.94f, 0.16f, 0.94f, 1};
    glm::vec4 c3{1, 1, 1, 1};
    glm::vec4 c4{1, 0.71f, 0.28f, 1};
  };

  // Element `id` shows the medal of `rank` (1 to 3), else the sprite named 0.
  static void Medal(core::IVTRefData& table, int id, int32_t rank);
  // The change marker 7 with its number 8, or the special text 9 for a new or unchanged entry.
  static void Contrast(core::IVTRefData& table, int32_t contrast, const Colours& colours);
  // The row's titles: its title map when it has one, else the three title sprites (unless
  // `mapOnly`).
  static void Titles(core::IVTRefData& table, const messages::TopPlayerResponse& row,
                     bool mapOnly = false);
  // The lowest index of a recycled list of `count` rows standing for 0, -1, -2, ...: equal bounds
  // would not limit the list, so one row takes [-1, 0]; no row gives 1 (an empty range).
  static int WrapMinIndex(int count) { return count == 1 ? -1 : 1 - count; }
  // Hides the fixed rows `first` to `last` of a ranking screen until its answer fills them.
  static void HideRows(core::IVTRefData& table, int first, int last);
  // Whether one of the leaders the server lists is still to be worshipped today (`State` 0).
  static bool AnyLeaderToWorship(const List<Ptr<messages::TopWorshipResponse>>& leaders);
};

// One row of a ranking, shared by every ranking screen: filled from a ranking row in full, in
// short, for the event form, or from a gold-spending rank. Its click runs `OnItemClick`.
class RankingItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    MedalSprite = 2,
    RankLabel = 3,
    ValueLabel = 4,
    Portrait = 5,
    Extra = 6,
    ChangeMarker = 7,
    ChangeLabel = 8,
    SpecialLabel = 9,
    PresentSprite = 15
  };
  static constexpr int kRankFormatText = 7101;
  static constexpr int kConciseUnitText = 6270;
  static constexpr int kUnrankedText = 6223;

  Callback<void(Ref<RankingItem>)> OnItemClick;
  Ptr<messages::TopPlayerResponse> Response;
  Ptr<messages::GoldConsumeRankInfo> GoldCRankInfo;
  RankingRules::Colours colours;

  void Init(const Ptr<messages::TopPlayerResponse>& row);
  void Init(const Ptr<messages::GoldConsumeRankInfo>& row, std::optional<glm::vec4> colour);
  void ConciseInit(const Ptr<messages::TopPlayerResponse>& row);
  void CaptureMengHuoInit(const Ptr<messages::TopPlayerResponse>& row);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  // Empty below rank 4; else the rank in the rank format.
  static std::string RankText(int32_t rank);
};

}  // namespace vt::ui
