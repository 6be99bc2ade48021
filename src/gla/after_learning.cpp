// Until the rest of the report is built, its steps write nothing; the tabbed output is closed
// with its head only.
#include "gla/after_learning.h"

#include "gla/gla_state.h"
#include "platform/files.h"

namespace GLA {

double GLATestGrammar(platform::Array1<double>&, bool, int32_t) {
  if (TabbedOutputFile > 0) platform::files::Close(TabbedOutputFile);
  TabbedOutputFile = 0;
  return 0;
}

void PrepareApproximateTableaux() {}

void PrintFinalDetails() {}

}  // namespace GLA
