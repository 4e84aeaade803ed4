// Asset descriptions name their pictures (an atlas its texture, a bitmap
// font its pages) and the loaders look them up beside the description. A
// name from the file must stay a plain file name there: one that climbs out
// ("..") or points elsewhere (a separator, an absolute path) is refused.
#pragma once

#include <string>

namespace engine {

// True for a non-empty name without '/', '\\' or NUL that is not "." or "..".
bool isPlainFileName(const std::string& name);

}  // namespace engine
