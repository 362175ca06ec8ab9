#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vt::protocol {

// Text or bytes that may be absent, as a string or binary field the server left out. A default
// value is null; an empty value is not. Compared by content, null equal only to null.
template <class Tag>
class NullableString {
 public:
  NullableString() = default;
  NullableString(std::nullptr_t) {}                                            // NOLINT
  NullableString(const char* text) : value_(text), null_(false) {}             // NOLINT
  NullableString(std::string text) : value_(std::move(text)), null_(false) {}  // NOLINT
  NullableString(std::string_view text) : value_(text), null_(false) {}        // NOLINT

  bool IsNull() const { return null_; }
  explicit operator bool() const { return !null_; }

  // The content; empty when null.
  const std::string& Str() const { return value_; }
  std::string_view View() const { return value_; }
  std::size_t Size() const { return value_.size(); }
  bool Empty() const { return value_.empty(); }

  // The content for filling in place; the value stops being null.
  std::string& Mutable() {
    null_ = false;
    return value_;
  }
  void SetNull() {
    value_.clear();
    null_ = true;
  }

  bool operator==(const NullableString& other) const {
    return null_ == other.null_ && value_ == other.value_;
  }
  bool operator==(std::string_view text) const { return !null_ && value_ == text; }
  bool operator==(const char* text) const { return !null_ && value_ == text; }

 private:
  std::string value_;
  bool null_ = true;
};

struct TextTag {};
struct BytesTag {};

// A string field: UTF-8 text that may be null.
using String = NullableString<TextTag>;
// A binary field: raw bytes that may be null.
using Binary = NullableString<BytesTag>;

}  // namespace vt::protocol

template <class Tag>
struct std::hash<vt::protocol::NullableString<Tag>> {
  std::size_t operator()(const vt::protocol::NullableString<Tag>& value) const {
    return value.IsNull() ? 0x9e3779b9u : std::hash<std::string>()(value.Str());
  }
};
