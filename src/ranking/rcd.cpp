/*
 * Ranks constraints stratum by stratum from winner-rival comparisons and writes each step of the
 * reasoning to a trace file. The public entry opens the trace, settles whether a priori rankings
 * apply and marks the faithfulness constraints, then hands over to an internal loop that must find
 * all of this ready. Each turn of the loop bars some constraints, ranks the rest and drops the
 * comparisons they settle, until nothing is left out or nothing can join. The progress printer at
 * the end reads the abbreviations from the shared Data, not from the ranker's arguments.
 */
#include "ranking/rcd.h"

#include <bit>
#include <vector>

#include "core/comparisons.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "input/digest.h"
#include "input/save_steps.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "ranking/apriori.h"
#include "report/transliteration.h"
#include "startup/current_file.h"

namespace files = platform::files;

namespace RecursiveConstraintDemotion {

// Sized at the start of a ranking and filled before the first stratum. The ranking itself never
// consults it; it only sorts the still unranked constraints into two lists in the trace.
Array1<bool> RcdFaithfulness;

void Reset() { RcdFaithfulness = Array1<bool>(); }

namespace {

// The strata follow in constraint order: strata 1, 2, 1 add three fields reading 1, 2, 1. The
// count arrives as text because the successful and failed endings format it with different
// functions.
std::string Ranked(const std::string& flag, const std::string& count, int32_t n, const Array1<int32_t>& strata) {
  std::string result = flag + "\t" + count;
  for (int32_t k = 1; k <= n; ++k) result += "\t" + num::NumText(strata(k));
  return result;
}

// Example with A, B, C: pair 1 has A for the winner and B for the rival, pair 2 has B for the
// winner and C for the rival. Pass 1 bars B and C, ranks A and drops pair 1; pass 2 bars only C,
// ranks B and drops pair 2; pass 3 bars nothing and ranks C, giving strata 1, 2, 3. The trace file
// must already be open.
std::string Rank(int showMe, const int32_t& NumberOfForms, const Array1<std::string>& InputForm,
                 const Array1<int32_t>& NumberOfRivals, const Array2<int32_t>& WinnerViolations,
                 const Array2<std::string>& Rival, const Array3<int32_t>& RivalViolations,
                 const int32_t& NumberOfConstraints, const Array1<std::string>& Abbrev) {
  const int32_t n = NumberOfConstraints;
  Array1<int32_t> strata(n);
  const ranking::Comparisons pairs(NumberOfForms, NumberOfRivals, WinnerViolations, RivalViolations, n);
  const int32_t words = pairs.Words();
  // Holds pair numbers, starting with every pair; it only shrinks as strata are added.
  std::vector<int32_t> unexplained(pairs.Pairs());
  for (int32_t p = 0; p < pairs.Pairs(); ++p) unexplained[p] = p;
  ranking::ConstraintSet ranked(n), excludedSet(n), joined(n);
  Array1<bool> excluded(n);

  // Ends without a bound on `pass`, since each pass either returns or ranks at least one more
  // constraint.
  for (int32_t pass = 1;; ++pass) {
    files::WriteLine(showMe);
    files::WriteLine(showMe, "******Now doing Stratum #" + num::NumText(pass) + "******");
    files::WriteLine(showMe);
    // Exclusion lasts for one pass only: a constraint barred now may join later, once the pairs
    // that barred it are explained.
    excludedSet.Clear();

    // A constraint that prefers the loser of a pair still unexplained must wait.
    bool anyLoserFound = false;
    uint64_t* out = excludedSet.data();
    for (int32_t p : unexplained) {
      const uint64_t* l = pairs.PrefersRival(p);
      bool fresh = false, any = false;
      for (int32_t w = 0; w < words; ++w) {
        const uint64_t bits = l[w] & ~ranked.data()[w];
        any = any || bits;
        // `any` notes that some unranked constraint prefers this rival, `fresh` that at least one
        // of them is not yet barred in this pass. Only fresh ones are written, so the trace names
        // a constraint once per pass, with the first pair that bars it.
        fresh = fresh || (bits & ~out[w]);
      }
      if (!any) continue;
      anyLoserFound = true;
      if (!fresh) continue;
      for (int32_t w = 0; w < words; ++w) {
        const uint64_t bits = l[w] & ~ranked.data()[w];
        // `b &= b - 1` clears the lowest set bit, so constraints come out in ascending order. The
        // bit position is the constraint number itself: bit 3 of word 1 is constraint 67.
        for (uint64_t b = bits & ~out[w]; b; b &= b - 1) {
          const int32_t k = w * 64 + std::countr_zero(b);
          files::WriteLine(showMe, "  " + Abbrev(k) + " is excluded from stratum; prefers loser *[" +
                                       s::IpaFontToPlainText(Rival(pairs.Form(p), pairs.Rival(p))) + "] for /" +
                                       s::IpaFontToPlainText(InputForm(pairs.Form(p))) + "/.");
        }
        out[w] |= bits;
      }
    }
    for (int32_t k = 1; k <= n; ++k) excluded(k) = excludedSet.Has(k);
    if (!anyLoserFound) files::WriteLine(showMe, "  Search found no unranked constraints that prefer losers.");
    files::WriteLine(showMe);

    if (Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked()) {
      bool anyWritten = false;
      for (int32_t l = 1; l <= n; ++l) {
        // Strata are assigned only after this whole search, so a constraint dominated a priori by
        // an unranked one lands in a strictly later stratum, even when its dominator joins in this
        // very pass.
        if (strata(l) != 0) continue;
        for (int32_t m = 1; m <= n; ++m) {
          if (!Module1::APrioriRanking(l, m)) continue;
          if (!excluded(m)) {
            files::WriteLine(showMe, "  " + Abbrev(m) + " is excluded from stratum.");
            files::WriteLine(showMe, "    It is dominated a priori by " + Abbrev(l) + ", which has yet to be ranked.");
            anyWritten = true;
          }
          excluded(m) = true;
        }
      }
      if (!anyWritten)
        files::WriteLine(showMe, "  Search found no constraints that must be demoted due to an a priori ranking.");
      files::WriteLine(showMe);
    }

    bool someStayedOut = false, someJoined = false;
    for (int32_t k = 1; k <= n; ++k) {
      if (strata(k) != 0) continue;
      if (excluded(k)) {
        someStayedOut = true;
      } else {
        strata(k) = pass;
        files::WriteLine(showMe, "  " + Abbrev(k) + " favors no losers, joins new stratum.");
        someJoined = true;
      }
    }

    // Success means that no constraint had to wait, not that `unexplained` is empty: a pair on
    // which no constraint differs stays in the list but bars nobody. This test comes before the
    // one for failure, so an empty constraint set counts as ranked, with one stratum.
    if (!someStayedOut) {
      Form1::PrintResultsOfRankingSoFar(pass, strata, showMe, RcdFaithfulness);
      files::WriteLine(showMe);
      files::WriteLine(showMe, "Ranking is complete and yields successful grammar.");
      return Ranked("True", num::StrNum(pass), n, strata);
    }
    if (!someJoined) {
      // The constraints that could not be ranked share the last stratum number, so in a failed
      // result that number marks them as unranked. If A and B each prefer the rival of a pair the
      // other explains, both get stratum 1 and the flag is False.
      for (int32_t k = 1; k <= n; ++k)
        if (strata(k) == 0) strata(k) = pass;
      files::WriteLine(showMe);
      files::WriteLine(showMe, "Ranking has failed.  ");
      files::WriteLine(showMe, Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked()
                                   ? "At least under the a priori rankings specified, this constraint set cannot "
                                     "derive only winners."
                                   : "This constraint set cannot derive only winners.");
      return Ranked("False", num::NumText(pass), n, strata);
    }

    // Every pair in which a constraint of the new stratum prefers the winner is now explained.
    joined.Clear();
    for (int32_t k = 1; k <= n; ++k)
      if (strata(k) == pass) {
        joined.Add(k);
        ranked.Add(k);
      }
    // Checking the new stratum alone is enough, because pairs explained by earlier strata were
    // removed in their own passes.
    std::erase_if(unexplained, [&](int32_t p) { return ranking::Meets(pairs.PrefersWinner(p), joined.data(), words); });
    Form1::PrintResultsOfRankingSoFar(pass, strata, showMe, RcdFaithfulness);
  }
}

void CloseIfOpen(int number) {
  if (number > 0 && files::IsOpen(number)) files::Close(number);
}

}  // namespace

std::string RankByRecursiveConstraintDemotion(const int32_t& NumberOfForms, const Array1<std::string>& InputForm,
                                              const Array1<int32_t>& NumberOfRivals,
                                              const Array2<int32_t>& WinnerViolations,
                                              const Array2<std::string>& Rival,
                                              const Array3<int32_t>& RivalViolations,
                                              const int32_t& NumberOfConstraints,
                                              const Array1<std::string>& Abbrev,
                                              const Array1<std::string>& ConstraintName) {
  // Declared outside the try block so that the handlers can reach both. The result stays empty if
  // a fault strikes before the ranking returns, and a `showMe` of 0 means that no file number was
  // obtained.
  std::string result;
  int showMe = 0;
  try {
    RcdFaithfulness.ReDim(NumberOfConstraints);
    Form1::CreateAFolderForOutputFiles();
    showMe = files::FreeFile();
    files::OpenForOutput(showMe, Module1::OutputFolder + "HowIRanked" + Module1::FileName + ".txt");
    files::WriteLine(showMe, "******Application of Constraint Demotion******");
    files::WriteLine(showMe);
    files::WriteLine(showMe, "Input file:  " + Module1::CurrentFilePath());
    files::WriteLine(showMe);

    // When the a priori rankings cannot be read, the item is unticked and the ranking goes on
    // without them. This must precede the ranking, which consults the item in each pass and again
    // when wording a failure.
    if (Form1::mnuConstrainAlgorithmsByAPrioriRankings.Checked() &&
        !APrioriRankings::ReadAPrioriRankings(NumberOfConstraints, Abbrev))
      Form1::mnuConstrainAlgorithmsByAPrioriRankings.SetChecked(false);
    for (int32_t k = 1; k <= NumberOfConstraints; ++k)
      RcdFaithfulness(k) = Form1::FaithfulnessConstraint(ConstraintName(k));

    result = Rank(showMe, NumberOfForms, InputForm, NumberOfRivals, WinnerViolations, Rival, RivalViolations,
                  NumberOfConstraints, Abbrev);
    files::Close(showMe);
    return result;
  } catch (const platform::ProgramEnded&) {
    // These three pass through to the caller; their handlers must stand before the general one,
    // since the first matching handler wins.
    throw;
  } catch (const platform::UnscriptedQuestion&) {
    throw;
  } catch (const platform::UnscriptedDialog&) {
    throw;
  } catch (const std::exception& e) {
    // An access fault is first tested against an unwritable folder, which gets its own message;
    // only when that check returns no text is a read-only trace file suggested.
    if (platform::ErrorNumberOf(e) == platform::err::PathFileAccess) {
      const std::string unwritable =
          Form1::FolderCannotBeWritten("HowIRanked" + Module1::FileName + ".txt", Module1::OutputFolder);
      if (!unwritable.empty()) {
        platform::MsgBox(unwritable, platform::Buttons::OK, platform::Icon::Exclamation);
        platform::EndAtOnce();
      }
      platform::MsgBox("Error.  I conjecture that the file called HowIRanked" + Module1::FileName +
                           ".txt already exists in " + Module1::OutputFolder +
                           " as a Read-Only file.  Try deleting this file (or right click, Properties, decheck "
                           "Read-Only) and rerunning Marlix.",
                       platform::Buttons::OK, platform::Icon::Exclamation);
      platform::EndAtOnce();
    }
    platform::MsgBox(Form1::ProgramError(platform::ErrorNumberOf(e), e.what()) + ".  You can ask for help at " +
                         Module1::SupportContactText +
                         ".  Please send a copy of your input file with your message, specifying error number 72078.",
                     platform::Buttons::OK, platform::Icon::Critical);
    // A fault while closing is dropped, so that the one already reported remains the only one and
    // the function still returns.
    try {
      CloseIfOpen(showMe);
    } catch (const platform::Fault&) {
    }
    return result;
  }
}

}  // namespace RecursiveConstraintDemotion

namespace Form1 {

// Both arrays must cover 1 to Data.NumberOfConstraints and follow the order of Data.Abbrev, since
// neither the count nor the names are passed in.
void PrintResultsOfRankingSoFar(int32_t CurrentStratum, const Array1<int32_t>& Stratum, int ShowMe,
                                const Array1<bool>& Faithfulness) {
  const int32_t n = Data.NumberOfConstraints;
  files::WriteLine(ShowMe);
  files::WriteLine(ShowMe, "Results so far:");
  files::WriteLine(ShowMe);
  auto stratumLines = [&](int32_t s, const std::string& label) {
    bool first = true;
    for (int32_t k = 1; k <= n; ++k) {
      if (Stratum(k) != s) continue;
      // Only the first constraint of a stratum carries the label. Both labels are 31 characters
      // long with a one-digit stratum number, so the blanks line up the abbreviations below it.
      files::WriteLine(ShowMe, (first ? label : std::string(31, ' ')) + Data.Abbrev(k));
      first = false;
    }
  };
  for (int32_t s = 1; s < CurrentStratum; ++s)
    stratumLines(s, "  Stratum " + num::NumText(s) + " (already ranked):  ");
  stratumLines(CurrentStratum, "  Stratum " + num::NumText(CurrentStratum) + " (newly ranked):    ");

  auto unranked = [&](bool faithfulness) {
    bool any = false;
    for (int32_t k = 1; k <= n; ++k) {
      // Stratum 0 means not yet ranked, so after the final stratum of a successful ranking both
      // lists read "(none)".
      if (Stratum(k) != 0 || Faithfulness(k) != faithfulness) continue;
      files::WriteLine(ShowMe, "    " + Data.Abbrev(k));
      any = true;
    }
    if (!any) files::WriteLine(ShowMe, "    (none)");
  };
  files::WriteLine(ShowMe);
  files::WriteLine(ShowMe, "  Markedness constraints still unranked:");
  unranked(false);
  files::WriteLine(ShowMe, "  Faithfulness constraints still unranked:");
  unranked(true);
}

}  // namespace Form1
