// The five "What is it?" buttons beside the algorithm choice: each explains its algorithm and offers
// to open the page of its literature.
#pragma once

namespace Form1 {

void cmdIdentifyCD_Click();
void cmdIdentifyLFCD_Click();
void cmdIdentifyBCD_Click();
void cmdIdentifyGLA_Click();
void cmdIdentifyMaximumEntropy_Click();

void ConnectExplanationHandlers();

}  // namespace Form1
