/*
 * Checks three pure text readers that need no screen: the identity card validator, the web page
 * and link parser, and the search for an IPv4 address in a page. Each gets literal input and is
 * compared with the exact result, malformed input included.
 */
#include <gtest/gtest.h>

#include "startup/screens/device_info.h"
#include "startup/screens/id_card_validation.h"
#include "startup/screens/web_page_text.h"

namespace vt::startup {
namespace {

TEST(IDCardValidationTest, ChecksLengthProvinceDateAndCheckCharacter) {
  struct Case {
    const char* id;
    bool valid;
  };
  // The check character comes from the weighted sum of the first 17 digits: for the first number
  // the sum is 167, 167 mod 11 is 2, and remainder 2 stands for X. The 15-digit form has a
  // two-digit year, read as 19xx, and no check character.
  const Case cases[] = {
      {"11010519491231002X", true},  // check character x, written in upper case
      {"11010519491231002x", true},
      {"110105194912310021", false},  // wrong check character
      {"01010519491231002X", false},  // below 10^16
      {"16010519491231002X", false},  // no such province
      {"110105194902300020", false},  // 30 February
      {"1101051949123100XX", false},  // a letter inside the digits
      {"110105491231002", true},      // the older 15 digits
      {"110105490230002", false},     // 30 February 1949
      {"160105491231002", false},
      {"11010549123100", false},  // 14 characters
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IDCardValidation::CheckIDCard(c.id), c.valid) << c.id;
  // A missing number is refused just as the empty one is.
  EXPECT_FALSE(IDCardValidation::CheckIDCard(std::nullopt));
}

TEST(WebPageTextTest, ReadsTextAndLinksAndDropsScripts) {
  WebPageText page = WebPageText::Parse(
      "<html><head><title>News &amp; notes</title><script>alert('x<b>')</script></head>"
      "<body><h1>Season two</h1><p>Gates open&nbsp;at <b>noon</b>.</p>"
      "<a href=\"/rules\">Rules</a> <a href='vtq://goto?cmd=%7B%22sid%22%3A1%7D'>Go</a>"
      "<a href=\"https://other.example/x\">Out</a></body></html>",
      "https://notice.example/page/index.html?x=1");
  EXPECT_EQ(page.title, "News & notes");
  // Title and script stay out of the text, and the non-breaking space becomes a plain one. "Rules"
  // and "Go" are apart because the source has a space there; "Go" and "Out" touch because it has
  // none.
  EXPECT_EQ(page.text, "Season two\n\nGates open at noon.\nRules GoOut");
  ASSERT_EQ(page.links.size(), 3u);
  // A link that starts with a slash replaces the page's whole path and its query.
  EXPECT_EQ(page.links[0].href, "https://notice.example/rules");
  EXPECT_EQ(page.links[1].href, "vtq://goto?cmd=%7B%22sid%22%3A1%7D");

  WebMessage message;
  ASSERT_TRUE(WebMessage::Parse(page.links[1].href, message));
  EXPECT_EQ(message.scheme, "vtq");
  EXPECT_EQ(message.path, "goto");
  EXPECT_EQ(message.args["cmd"], "{\"sid\":1}");
  EXPECT_FALSE(WebMessage::Parse("no scheme", message));
  // User name, port, path and upper case all go; an address that is not a web address has no host.
  EXPECT_EQ(WebHostOf("https://User@Notice.Example:8443/a"), "notice.example");
  EXPECT_EQ(WebHostOf("vtq://close"), "");
}

TEST(PublicAddressTest, TakesTheFirstValidDottedQuad) {
  // 256 is above the largest value of a part, so the search moves on to the next candidate.
  EXPECT_EQ(GetIPFromHtml("<p>256.1.1.1 then 10.0.0.7</p>"), "10.0.0.7");
  EXPECT_EQ(GetIPFromHtml("Your address: 203.0.113.9\n"), "203.0.113.9");
  EXPECT_EQ(GetIPFromHtml("01.2.3.4 and 1.2.3.4.5"), "");
  EXPECT_EQ(GetIPFromHtml("no address"), "");
}

}  // namespace
}  // namespace vt::startup
