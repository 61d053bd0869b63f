// rejected_file: keeps a data file that could not be read safely out of the way
// of later saves, so the user's bytes are never overwritten or removed.
//
//   keepFileAside(path, bytes, mode)
//       puts the file under the first free name of path + ".rejected",
//       path + ".rejected.1", ".2" ... (never replacing an existing file) and
//       returns that name; nullopt when no copy could be made.
//       KeepMode::Move renames the file itself (the path is then free); where
//       the file system cannot link, a copy of `bytes` is made and the file
//       removed - only when `bytes` (the whole content) is not empty;
//       KeepMode::Copy writes `bytes` - the file's content as it was read - to
//       the new name with mode 0600 and leaves the file in place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

enum class KeepMode { Move, Copy };

std::optional<std::string> keepFileAside(const std::string& path, std::string_view bytes,
                                         KeepMode mode);

} // namespace postvane
