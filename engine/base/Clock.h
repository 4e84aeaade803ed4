// The one seam through which anything asks what time it is. Tests and
// fixed-step runs pin it, so a run with a fixed clock is reproducible.
#pragma once

#include <cstdint>

namespace engine {

struct WallTime {
    int64_t seconds = 0;       // since the Unix epoch
    int32_t microseconds = 0;  // 0 to 999999
};

WallTime wallClockNow();
void setFixedWallClock(WallTime time);
void clearFixedWallClock();

}  // namespace engine
