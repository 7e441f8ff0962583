/*
 * Resolves a picture's name to a path one part at a time, then reads what lies there into the
 * caller's vector. The function that PictureFolder returns carries its own copy of the folder and
 * keeps nothing open from one call to the next. A name that leads nowhere is kAbsent, while a path
 * that was found but cannot be opened is kNotAFile, which ends the search in LookUpPicture.
 */
#include "host/common/picture_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace host {

namespace {

// The entry of `folder` named `part` whatever its case: the exact name when
// there is one, else the first entry that matches (in the folder's order).
std::optional<std::string> EntryAnyCase(const std::string& folder, const std::string& part) {
  const std::string exact = folder.empty() ? part : folder + part;
  struct stat status;
  // lstat does not follow links, so a link to nothing still counts as found; open then fails on it
  // and the answer is kNotAFile, not kAbsent.
  if (lstat(exact.c_str(), &status) == 0) return exact;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    if (SameNameAnyCase(entry->d_name, part)) {
      found = folder.empty() ? std::string(entry->d_name) : folder + entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

// The path of `name` under `folder`, each of its parts found any case.
std::optional<std::string> PathAnyCase(std::string folder, const std::string& name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  size_t from = 0;
  while (true) {
    const size_t slash = name.find('/', from);
    // On the last part slash is npos, and npos - from still reaches past the end, so substr gives
    // the rest: "ca/partes.pcx" yields "ca", then from 3 "partes.pcx".
    const std::string part = name.substr(from, slash - from);
    std::optional<std::string> path = EntryAnyCase(folder, part);
    if (!path || slash == std::string::npos) return path;
    folder = *path + '/';
    from = slash + 1;
  }
}

PictureFind ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return PictureFind::kNotAFile;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return PictureFind::kNotAFile;
  }
  bytes.resize(static_cast<size_t>(status.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before the size fstat gave; the resize after the loop cuts the
    // vector to what came.
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  close(fd);
  return PictureFind::kRead;
}

}  // namespace

PictureSource PictureFolder(std::string folder) {
  return [folder = std::move(folder)](const std::string& name, std::vector<uint8_t>& bytes) {
    if (name.empty()) return PictureFind::kAbsent;
    const std::optional<std::string> path = PathAnyCase(folder, name);
    if (!path) return PictureFind::kAbsent;
    return ReadRegularFile(*path, bytes);
  };
}

}  // namespace host
