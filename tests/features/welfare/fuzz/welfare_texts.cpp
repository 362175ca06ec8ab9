// The welfare halls' readers of server texts: the super-VIP contact that a goto command hands
// over ("contact#masked#needed#image") and the publisher's card page built from the server's
// publish data (its values one a line, the game id first). The first byte picks the reader; the
// rest is the text. Neither may fail; a contact counts no field it could not read, and no server
// value may leave the card page's host or path.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "features/welfare/gifts/lumora_gift_view.h"
#include "features/welfare/halls/super_vip_contact_view.h"
#include "support/fuzz_text.h"

namespace {

constexpr const char* kPattern = "https://cards.example.org/page/{0}/card";
constexpr const char* kKeys[] = {"gameId", "guid", "serverIdx", "cardType", "time", "sign"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const auto input = vt::testing::PickAndText(data, size);
  if (!input) return 0;
  const std::string& text = input->text;
  if (input->pick % 2 == 0) {
    const vt::welfare::SuperVipContact read = vt::welfare::ReadSuperVipContact(text);
    if (read.fields < 1 || read.fields > 4) __builtin_trap();
    if (read.fields >= 3 && !read.needed) __builtin_trap();
    if (read.fields == 4 && !read.imageId) __builtin_trap();
    return 0;
  }
  auto publish = vt::Map<vt::protocol::String, vt::protocol::String>::Make();
  const std::vector<std::string> values = vt::SplitAt(text, '\n');
  for (size_t i = 0; i < values.size() && i < std::size(kKeys); ++i) {
    publish.Set(vt::protocol::String(kKeys[i]), vt::protocol::String(values[i]));
  }
  const std::optional<std::string> address = vt::welfare::LumoraCardPageAddress(kPattern, publish);
  if (!address) return 0;
  const std::string_view lead = "https://cards.example.org/page/";
  if (address->compare(0, lead.size(), lead) != 0) __builtin_trap();
  const size_t path = address->find("/card?", lead.size());
  if (path == std::string::npos) __builtin_trap();
  if (address->substr(lead.size(), path - lead.size()).find_first_of("/?#&") != std::string::npos) {
    __builtin_trap();
  }
  return 0;
}
