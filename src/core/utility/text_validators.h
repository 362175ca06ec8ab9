#pragma once

#include <cstdint>
#include <string_view>

namespace vt::core::VTUtility::Regex {

// Checks of user and server text with fixed patterns. Lengths count UTF-16 units, as a player
// sees them. A text that does not pass gives false (and 0 from the parse operations).

inline constexpr std::string_view Pattern_IsNumber = R"(^-?\d+$|^(-?\d+)(\.\d+)?$)";
inline constexpr std::string_view Pattern_GetNumber = R"([^\d.])";
inline constexpr std::string_view Pattern_IsInteger = R"(^-?\d+$)";
inline constexpr std::string_view Pattern_GetInteger = R"([^\d])";
inline constexpr std::string_view Pattern_IsIntegerNotNagtive = R"(^\d+$)";
inline constexpr std::string_view Pattern_IsIntegerPositive = R"(^[0-9]*[1-9][0-9]*$)";
inline constexpr std::string_view Pattern_IsDecimal = R"(^([-+]?[1-9]\d*\.\d+|-?0\.\d*[1-9]\d*)$)";
inline constexpr std::string_view Pattern_IsEnglishCharacter = R"(^[A-Za-z]+$)";
inline constexpr std::string_view Pattern_IsIntegerAndEnglishCharacter = R"(^[0-9A-Za-z]+$)";
inline constexpr std::string_view Pattern_IsChineseCharacter = R"(^[\u4e00-\u9fa5]+$)";
inline constexpr std::string_view Pattern_IsTelePhoneNumber =
    R"(^(((0\d2|0\d{2})[- ]?)?\d{8}|((0\d3|0\d{3})[- ]?)?\d{7})(-\d{3})?$)";
inline constexpr std::string_view Pattern_IsMobilePhoneNumber =
    R"(^((\+)?86|((\+)?86)?)0?1[3458]\d{9}$)";
inline constexpr std::string_view Pattern_IsPhoneNumber =
    R"(^((\+)?86|((\+)?86)?)0?1[3458]\d{9}$|^(((0\d2|0\d{2})[- ]?)?\d{8}|((0\d3|0\d{3})[- ]?)?\d{7})(-\d{3})?$)";
inline constexpr std::string_view Pattern_IsZipCode = R"(^\d{6}$)";
inline constexpr std::string_view Pattern_IsEmail = R"(^([\w-\.]+)@([\w-\.]+)(\.[a-zA-Z0-9]+)$)";
inline constexpr std::string_view Pattern_IsURL =
    R"(^([a-zA-Z]+://)?([\w-\.]+)(\.[a-zA-Z0-9]+)(:\d{0,5})?/?([\w-/]*)\.?([a-zA-Z]*)\??(([\w-]*=[\w%]*&?)*)$)";
inline constexpr std::string_view S_HTTP = "http://";
inline constexpr std::string_view S_HTTPS = "https://";

bool IsMatch(std::string_view inputStr, std::string_view patternStr, bool ignoreCase = false);
bool IsNumber(std::string_view input);
bool TryParseNumber(std::string_view input, double& val);
bool TryGetNumber(std::string_view input, double& val);
bool IsInteger(std::string_view input);
// A number outside the type gives false and 0.
bool TryParseInteger(std::string_view input, int32_t& val);
bool TryParseInteger64(std::string_view input, int64_t& val);
bool TryGetInteger(std::string_view input, int32_t& val);
bool IsIntegerNotNagtive(std::string_view input);
bool IsIntegerPositive(std::string_view input);
bool IsDecimal(std::string_view input);
bool IsEnglishCharacter(std::string_view input);
bool IsIntegerAndEnglishCharacter(std::string_view input);
bool IsChineseCharacter(std::string_view input);
bool IsIntegerLength(std::string_view input, int lengthBegin, int lengthEnd);
bool ContainChinese(std::string_view input);
bool IsStringInclude(std::string_view input, bool withEnglishCharacter, bool withNumber,
                     bool withChineseCharacter);
bool IsStringLength(std::string_view input, int lengthBegin, int lengthEnd);
bool IsStringLengthOnlyNumberAndEnglishCharacter(std::string_view input, int lengthBegin,
                                                 int lengthEnd);
bool IsStringLengthByInclude(std::string_view input, bool withEnglishCharacter, bool withNumber,
                             bool withChineseCharacter, int lengthBegin, int lengthEnd);
bool IsStringByteLength(std::string_view input, int lengthBegin, int lengthEnd);
// Dates as year/month/day (or year-month-day, year.month.day, month/day/year) with an optional
// time of day, or a time of day alone; impossible dates are refused.
bool IsDateTime(std::string_view input);
bool IsTelePhoneNumber(std::string_view input);
bool IsMobilePhoneNumber(std::string_view input);
bool IsPhoneNumber(std::string_view input);
bool IsZipCode(std::string_view input);
bool IsEmail(std::string_view input);
bool IsURL(std::string_view input);
bool IsIp(std::string_view url);
bool IsIPv4(std::string_view input);
bool IsIPv6(std::string_view input);
bool IsIDCard15(std::string_view input);
bool IsIDCard18(std::string_view input);
bool IsIDCard(std::string_view input);

}  // namespace vt::core::VTUtility::Regex
