// The room a run needs on a disk that the tests fill: found by halving, so that a test can make
// the disk full at the run's very last bytes.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// Makes the disk full at each of the run's last 12 bytes in turn (`room` from RoomARunNeeds, each
// try after `prepare`): the run shows one message, of the full disk, the files `read` returns are
// still `previous`, and, after `after` has run, no temporary is left in `folder` (when given).
inline void ExpectALateFullDiskKeeps(platform::ScriptedMessageBoxes& boxes, const std::function<void()>& prepare,
                                     const std::function<void()>& run, long long room,
                                     const std::function<std::vector<std::string>()>& read,
                                     const std::vector<std::string>& previous, const std::string& folder = "",
                                     const std::function<void()>& after = {}) {
  for (long long short_ = 1; short_ <= 12; ++short_) {
    prepare();
    boxes.Clear();
    platform::files::SimulateFullDisk(room - short_);
    run();
    platform::files::SimulateFullDisk(-1);
    ASSERT_EQ(boxes.Calls().size(), 1u) << short_;
    EXPECT_NE(boxes.Calls()[0].text.find("No space left on device"), std::string::npos) << boxes.Calls()[0].text;
    const std::vector<std::string> now = read();
    for (std::size_t f = 0; f < previous.size(); ++f)
      EXPECT_TRUE(now[f] == previous[f]) << "file " << f << ", " << short_ << " bytes short";
    if (after) after();
    if (folder.empty()) continue;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      EXPECT_NE(e.path().filename().string()[0], '.') << short_ << " bytes short left " << e.path();
  }
}

}  // namespace testing_support
