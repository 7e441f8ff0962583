// cuerpo_art_gen OUTDIR          writes the game's 43 PCX pictures, and each
//                                other language's pictures with words in
//                                OUTDIR/CODE/ (the folder must exist)
// cuerpo_art_gen --icons OUTDIR  writes the desktop icons cuerpo-SIZE.png
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "art/icons.h"
#include "art/pcx_writer.h"
#include "art/picture_set.h"
#include "art/png_writer.h"

namespace {

// Closes the stream before testing it, since buffered bytes may reach the disk only then; a failed
// open, write or close all end in the same message and a false result.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "cuerpo_art_gen: cannot write %s\n", path.c_str());
  return bool(out);
}

// Returns 2, which tells a wrong command line apart from the 1 of a failed write or an exception.
int Usage() {
  std::fprintf(stderr, "usage: cuerpo_art_gen OUTDIR\n       cuerpo_art_gen --icons OUTDIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::string(argv[1]) == "--icons") {
      for (int size : art::kIconSizes) {
        const std::string path = std::string(argv[2]) + "/cuerpo-" + std::to_string(size) + ".png";
        // The first failure ends the run; icons already written stay in the folder.
        if (!WriteFile(path, art::EncodePng(art::DrawIcon(size)))) return 1;
      }
      return 0;
    }
    // A lone argument starting with "-" is refused, so "--icons" without a folder prints the usage
    // instead of being taken for OUTDIR.
    if (argc != 2 || std::string(argv[1]).starts_with("-")) return Usage();
    for (const std::string& name : art::PictureNames()) {
      if (!WriteFile(std::string(argv[1]) + "/" + name, art::EncodePcx(art::DrawPicture(name)))) {
        return 1;
      }
    }
    for (const art::PictureWords& words : art::PictureLanguages()) {
      // The loop above has already written the Spanish pictures to OUTDIR itself, through
      // DrawPicture's default words.
      if (words.code == art::SpanishWords().code) continue;
      for (std::string_view name : art::kWordPictures) {
        const std::string path =
            std::string(argv[1]) + "/" + std::string(words.code) + "/" + std::string(name);
        if (!WriteFile(path, art::EncodePcx(art::DrawPicture(name, words)))) return 1;
      }
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cuerpo_art_gen: %s\n", e.what());
    return 1;
  }
}
