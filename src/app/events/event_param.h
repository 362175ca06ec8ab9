#pragma once

#include <any>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ptr.h"

namespace vt::app {

// The values an event carries, fixed at construction. Numbers, texts, flags and records are
// stored as they are given; a reader asks for the type that was stored.
class EventParam {
 public:
  EventParam() = default;
  explicit EventParam(std::vector<std::any> values) : param_(std::move(values)) {}
  virtual ~EventParam() = default;

  int ParamLength() const { return static_cast<int>(param_.size()); }
  const std::vector<std::any>& param() const { return param_; }

  // The value at `index`, or the default of `T` past the end, for an empty value or for a value
  // of another type.
  template <class T>
  T GetParam(int index) const {
    if (index < 0 || index >= ParamLength()) return T();
    const T* value = std::any_cast<T>(&param_[static_cast<std::size_t>(index)]);
    return value ? *value : T();
  }

 private:
  std::vector<std::any> param_;
};

// What a dispatcher hands to the handlers.
class InputEventParam : public EventParam {
 public:
  using EventParam::EventParam;
};

// What a handler gives back to the dispatcher.
class OutEventParam : public EventParam {
 public:
  using EventParam::EventParam;
};

namespace detail {
template <class... Values>
std::vector<std::any> PackValues(Values&&... values) {
  std::vector<std::any> packed;
  packed.reserve(sizeof...(Values));
  (packed.emplace_back(std::decay_t<Values>(std::forward<Values>(values))), ...);
  return packed;
}
}  // namespace detail

// `MakeInput(7, std::string("x"))`: an event's values. Texts are best passed as std::string.
template <class... Values>
Ptr<InputEventParam> MakeInput(Values&&... values) {
  return MakePtr<InputEventParam>(detail::PackValues(std::forward<Values>(values)...));
}
template <class... Values>
Ptr<OutEventParam> MakeOutput(Values&&... values) {
  return MakePtr<OutEventParam>(detail::PackValues(std::forward<Values>(values)...));
}

}  // namespace vt::app
