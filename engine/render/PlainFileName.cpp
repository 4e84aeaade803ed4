/*
 * Accepts a name only if it cannot lead out of its directory.
 */
#include "engine/render/PlainFileName.h"

namespace engine {

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the searched set.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace engine
