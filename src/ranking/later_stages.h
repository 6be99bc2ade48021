// What the ranking run hands on to work that is built in later stages of the program: the other
// two rankers, a priori rankings and diagnostics (the learner windows are reached through
// core/learners.h). Until a stage is built, its entry raises NotAvailableYet, and the ranking run tells the user so.
// A stage that gets built moves its declaration into its own folder and drops its entry from
// later_stages.cpp.
#pragma once
#include <cstdint>
#include <string>

#include "core/tableau_data.h"
// Built: the diagnostics after a failed ranking.
#include "ranking/diagnostics.h"
#include "ranking/minimal_pairs.h"
// Built: the other two rankers and the a priori rankings.
#include "ranking/apriori.h"
#include "ranking/bcd.h"
#include "ranking/lfcd.h"

namespace ranking {

// Not derived from std::exception, so that no fault handler on the way mistakes it for a fault.
struct NotAvailableYet {
  std::string What;  // what the user chose, as the message names it
};

}  // namespace ranking
