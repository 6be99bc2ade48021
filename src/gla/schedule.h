// The learning schedule: four default stages whose plasticity falls geometrically from the
// "Initial  plasticity" box to the "Final  plasticity" box, or the stages of
// <name>CustomLearningSchedule.txt, one per line after a header.
#pragma once

namespace GLA {

// Builds the stage table; Result False after a message when the run must stop.
void DetermineLearningSchedule(bool& Result);
void mnuUseCustomLearningSchedule_Click();
void mnuEditFileWithCustomLearningSchedule_Click();

}  // namespace GLA
