// cuerpo_site_icons OUTDIR: the web app's icons, the doll's head the desktop
// icons show, at the sizes browsers ask an installable page for.
#include <cstdio>
#include <fstream>
#include <string>

#include "art/icons.h"
#include "art/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cuerpo_site_icons OUTDIR\n");
    return 2;
  }
  for (int size : {192, 512}) {
    const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
    const std::vector<uint8_t> png = art::EncodePng(art::DrawIcon(size));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
      std::fprintf(stderr, "cuerpo_site_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
