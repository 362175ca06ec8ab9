#pragma once

namespace vt::generals {

// Puts in the generals' answers to what the stores and the shared views ask of them: the views of
// a general, owned or not, the new-general dialog, the star weapons of a star-up, and where to get
// more of an item, a general's shards or a currency.
void InstallScreenServices();
void UninstallScreenServices();

}  // namespace vt::generals
