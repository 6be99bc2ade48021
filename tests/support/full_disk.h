// The room a run needs on a disk that the tests fill: found by halving, so that a test can make
// the disk full at the run's very last bytes.
#pragma once
#include <functional>

#include "platform/files.h"
#include "platform/msgbox.h"

namespace testing_support {

// The fewest bytes with which `run` shows no message. `prepare` puts everything back as it was
// before each try; the simulated disk holds only for `run`.
inline long long RoomARunNeeds(platform::ScriptedMessageBoxes& boxes, const std::function<void()>& prepare,
                               const std::function<void()>& run) {
  long long low = 0, high = 1 << 24;
  while (low < high) {
    const long long room = (low + high) / 2;
    prepare();
    boxes.Clear();
    platform::files::SimulateFullDisk(room);
    run();
    platform::files::SimulateFullDisk(-1);
    if (boxes.Calls().empty()) high = room;
    else low = room + 1;
  }
  return low;
}

}  // namespace testing_support
