// Writes the descriptions of every component the client installs, which the packer checks the
// templates against. The file is left alone when its text is the same, so that the build packs
// the content again only when a description changed.
#include <cstdio>
#include <string>

#include "engine/describe/component_registry.h"
#include "engine/describe/description_json.h"
#include "engine/platform/file_io.h"
#include "main/installs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  vt::engine::ComponentRegistry registry;
  vt::main::InstallComponents(registry);
  const std::string text = vt::engine::DescribeComponentsAsJson(registry);

  std::string error;
  if (auto existing = vt::engine::ReadWholeTextFile(file, &error); existing && *existing == text) {
    return 0;
  }
  if (!vt::engine::WriteFileAtomically(file, text, 0644, &error)) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
