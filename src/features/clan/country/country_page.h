#pragma once

namespace vt::clan {

// A page of the country hub that opens panels of its own over itself (the group list, the notice,
// a seat's detail). The back key closes the page's open panel before it closes the hub.
class ICountryPage {
 public:
  virtual ~ICountryPage() = default;
  // Closes the panel open over the page; whether there was one.
  virtual bool CloseInnerPanel() = 0;
};

}  // namespace vt::clan
