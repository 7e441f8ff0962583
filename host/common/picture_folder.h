// A folder on disk as a place pictures are read from (see picture_lookup.h).
#pragma once

#include <string>

#include "host/common/picture_lookup.h"

namespace host {

// Reads `name` under `folder` ("" for the current directory): each part of
// the name matched whatever its letters' case, an exact match first. Only a
// regular file is read: anything else of that name (a pipe, a socket, a
// device, a folder) is kNotAFile, never opened for reading. A pipe with no
// writer would
// block in open(2) and one whose writer stalls would block in read(2), for
// good: opening without blocking and looking at what was opened before
// reading keeps the game playing whatever a folder holds. A file that
// cannot be read to its end gives the bytes read before the fault.
PictureSource PictureFolder(std::string folder);

}  // namespace host
