#pragma once
// The files a run is to write (its flight log, its link), opened at start-up with the other
// settings' checks, before the display is looked for: a file that is there keeps what it holds
// until the run begins writing it, and one that was not is made, and removed again when the
// process ends before then. A refused setting or a missing display changes no file.

#include <string>

namespace shell {

// Opens path to be written; its descriptor, or -1 (errno set) when it can't be opened.
int ClaimFile(const std::string& path);
// The run begins writing a claimed file: a regular file is emptied. False (errno set) when
// that fails.
bool BeginClaimedFile(int fd);

} // namespace shell
