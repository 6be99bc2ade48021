/*
 * Each handler passes its button's control name to Explain, which finds the row with that name in
 * Module1::AlgorithmExplanations, shows its text with Yes and No, and opens its address on Yes.
 * ConnectExplanationHandlers puts the handlers on the buttons' Click events.
 */
#include "ui/explanations.h"

#include <string_view>

#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/msgbox.h"

namespace Form1 {

namespace {

void Explain(std::string_view button) {
  for (const Module1::AlgorithmExplanation& e : Module1::AlgorithmExplanations) {
    // The first matching row ends the search; a name that has no row shows nothing.
    if (button != e.button) continue;
    if (platform::MsgBox(e.text, platform::Buttons::YesNo, platform::Icon::Information) == platform::Answer::Yes)
      UseWindowsPrograms::OpenWebAddress(e.address);
    return;
  }
}

}  // namespace

void cmdIdentifyCD_Click() { Explain(cmdIdentifyCD.Name); }
void cmdIdentifyLFCD_Click() { Explain(cmdIdentifyLFCD.Name); }
void cmdIdentifyBCD_Click() { Explain(cmdIdentifyBCD.Name); }
void cmdIdentifyGLA_Click() { Explain(cmdIdentifyGLA.Name); }
void cmdIdentifyMaximumEntropy_Click() { Explain(cmdIdentifyMaximumEntropy.Name); }

void ConnectExplanationHandlers() {
  cmdIdentifyCD.Click = cmdIdentifyCD_Click;
  cmdIdentifyLFCD.Click = cmdIdentifyLFCD_Click;
  cmdIdentifyBCD.Click = cmdIdentifyBCD_Click;
  cmdIdentifyGLA.Click = cmdIdentifyGLA_Click;
  cmdIdentifyMaximumEntropy.Click = cmdIdentifyMaximumEntropy_Click;
}

}  // namespace Form1
