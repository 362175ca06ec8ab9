#pragma once

#include <string>

namespace vt::app {

// Anything whose text follows the interface language.
class ILocalization {
 public:
  virtual ~ILocalization() = default;
  // Applies language code `key`.
  virtual void SetLocalization(const std::string& key) = 0;
  // A process-unique id of the object.
  virtual int GetLocalizationInstanceId() = 0;
};

}  // namespace vt::app
