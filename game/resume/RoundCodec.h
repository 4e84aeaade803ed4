// The byte form of a round snapshot, the payload inside "round.bin"'s
// sealed envelope: a version, then every field in a fixed order, integers
// and float bits as 4 bytes least significant first, lists as a count and
// their items. The reader checks every count against what is left, so a
// cut or padded payload is refused, never read past. The game-over panel's
// figures come last; a payload from before them ends without and reads
// them as none yet.
#pragma once

#include <string>

#include "resume/RoundSnapshot.h"

std::string EncodeRoundSnapshot(const SRoundSnapshot& snapshot);
// False, with what is wrong, for another version or a payload of another shape.
bool DecodeRoundSnapshot(const std::string& bytes, SRoundSnapshot& snapshot, std::string& reason);
