// The text table of the interface languages.

namespace * com.vantory.data
namespace py vtq.config.localization

/** Texts of every language by text id. */
struct LocalizationData {
  /** Text id to (language number to text). */
  1: required map<i32, map<i32, string>> items
  /** Language code to language number. */
  2: required map<string, i32> languages
}
