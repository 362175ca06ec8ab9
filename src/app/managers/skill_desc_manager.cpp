/*
 * Builds the description text of a skill for a level and star, and answers its cost and parameter
 * count. GetDesc picks a star entry, then a level entry, turns that entry's numbers or formulas
 * into printed arguments and fills them into the row's description. GetParamCount shares the star
 * limit but uses no fallbacks, and GetCost reads the constant dictionary instead of the skill
 * rows.
 */
#include "app/managers/skill_desc_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/const_dict.h"
#include "app/expression_helper.h"
#include "base/error.h"
#include "base/format.h"

namespace vt::app {
namespace {

constexpr float kTenThousand = 10000.0f;
constexpr int32_t kFirstStar = 1;
constexpr char kLevelVariable = 'x';
constexpr int32_t kMaxStarLevel = 5;

// A star above 5 reads the star 5 entry, so star 7 looks up 5; a star of 0 or less is looked up as
// given. A null result also covers a missing row and an unset or empty star map, which is why
// GetDesc tests those again before it falls back.
Ptr<data::SkillDescStarLevelItem> StarEntry(const Ptr<data::SkillDescItem>& row, int32_t star) {
  if (!row || !row->__isset.stars || !row->Stars() || row->Stars().Empty()) return nullptr;
  return row->Stars().Get(std::min(star, kMaxStarLevel));
}

Map<int32_t, Ptr<data::SkillDescLevelItem>> Levels(const Ptr<data::SkillDescStarLevelItem>& star) {
  if (!star || !star->__isset.levels || !star->Levels() || star->Levels().Empty()) return nullptr;
  return star->Levels();
}

bool HasNumbers(const Ptr<data::SkillDescLevelItem>& entry) {
  return entry->__isset.i32Vals && entry->I32Vals();
}

// The level entry under the star min(starLevel, 5) and `level` exactly, or null.
Ptr<data::SkillDescLevelItem> ExactLevel(const Ptr<data::SkillDescItem>& row, int32_t level,
                                         int32_t starLevel) {
  auto levels = Levels(StarEntry(row, starLevel));
  return levels ? levels.Get(level) : nullptr;
}

// A number printed with two decimals, trailing zeros and point dropped.
std::string TwoDecimals(float value) {
  std::string text = fmt::format("{:.2f}", value);
  // The search for a point protects whole digits: "100.00" shrinks to "100" and stops there, while
  // "1.50" becomes "1.5".
  while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

// A value in ten-thousandths, printed as `TwoDecimals` does.
std::string TenThousandths(int32_t value) {
  return TwoDecimals(static_cast<float>(value) / kTenThousand);
}

// `desc` with "{0}", "{1}", ... replaced by the arguments; a description that the arguments do
// not fit is answered as it stands.
std::string Fill(const protocol::String& desc, const std::vector<std::string>& args) {
  if (desc.IsNull()) return "";
  std::vector<FormatArg> values(args.begin(), args.end());
  try {
    return FormatArgs(desc.View(), values);
  } catch (const FormatError&) {
    return desc.Str();
  }
}

// The number of numeric parameters when there are any, else of text parameters.
int32_t ParamCount(const Ptr<data::SkillDescLevelItem>& entry) {
  if (!entry) return 0;
  if (HasNumbers(entry) && !entry->I32Vals().Empty()) return entry->I32Vals().Count();
  if (entry->__isset.strVals && entry->StrVals()) return entry->StrVals().Count();
  return 0;
}

}  // namespace

protocol::String SkillDescManager::GetDesc(int32_t skillId, int32_t level, int32_t starLevel) {
  Ptr<data::SkillDescItem> row = GetItem(skillId);
  Ptr<data::SkillDescStarLevelItem> star = StarEntry(row, starLevel);
  if (!row || !row->__isset.stars || !row->Stars() || row->Stars().Empty()) return nullptr;
  if (!star) star = row->Stars().Get(kFirstStar);
  auto levels = Levels(star);
  if (!levels) return nullptr;
  Ptr<data::SkillDescLevelItem> entry;
  // With entries for levels 1 and 5, level 7 finds 5 and level 3 finds 1. A level below 1 skips
  // the loop and is left to the exact lookup after it.
  for (int32_t candidate = level; candidate >= 1 && !entry; --candidate) {
    entry = levels.Get(candidate);
  }
  if (!entry) entry = levels.Get(level);
  if (!entry) return nullptr;
  std::vector<std::string> args;
  if (HasNumbers(entry)) {
    for (int32_t value : entry->I32Vals()) args.push_back(TenThousandths(value));
  } else if (entry->__isset.strVals && entry->StrVals()) {
    // Formulas use the level asked for, not the level of the entry found. The replacement works on
    // characters, so at level 12 "x*5" becomes "12*5" and prints as "60".
    const std::string levelText = std::to_string(level);
    for (const protocol::String& formula : entry->StrVals()) {
      std::string expression;
      for (char c : formula.Str()) {
        if (c == kLevelVariable) {
          expression += levelText;
        } else {
          expression += c;
        }
      }
      float value = static_cast<float>(ExpressionHelper::Expression(expression));
      args.push_back(TwoDecimals(value));
    }
  }
  return Fill(row->Desc(), args);
}

int32_t SkillDescManager::GetCost(int32_t skillId, int32_t level, int32_t starLevel) {
  return ConstDict::Instance()->GetI32DictValue(kCostDict, level, 0);
}

// Gives 0 when the exact star or level has no entry, even where GetDesc would fall back and still
// show a text.
int32_t SkillDescManager::GetParamCount(int32_t skillId, int32_t level, int32_t starLevel) {
  return ParamCount(ExactLevel(GetItem(skillId), level, starLevel));
}

}  // namespace vt::app
