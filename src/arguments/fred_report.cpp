/*
 * Writes the ranking-argument search's results to three files at once: plain text, word-processor
 * text and HTML. The search's outcome reaches it through module state such as BasisErc and
 * NumberOfBasisErcs, so that state must be filled before the final result or the diagram is
 * written. The ERC lists and the table of original ERCs gather text in one buffer that goes out in
 * pieces. The diagram's dot source spans several calls: the report's start opens it and leaves its
 * number in Module1::HasseFile, the diagram step adds nodes and edges, and closing sets the number
 * back to 0.
 */
#include "arguments/fred_report.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "arguments/dot_runs.h"
#include "arguments/fred.h"
#include "arguments/hasse_source.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "report/result_files.h"
#include "report/table.h"
#include "startup/current_file.h"

namespace Fred {

namespace {

const std::string kTab = "\t";

void ParagraphAll(const std::string& text) { Module1::PrintParagraph(DocFile, TmpFile, HTMFile, text); }

// One statement of the report's opening: tried again after the user's OK as long as the file is
// held by another program (error 70); False when any other fault ends the opening.
bool Statement(const std::function<void()>& statement) {
  for (;;) {
    try {
      statement();
      return true;
    } catch (const platform::ProgramEnded&) {
      // Passed on ahead of the general handler, so that ending the program is neither retried nor
      // turned into a False result.
      throw;
    } catch (const std::exception& e) {
      if (platform::ErrorNumberOf(e) != platform::err::PermissionDenied) return false;
      platform::MsgBox("Error.  Probably what is happening is this:  I'm trying to open the file " +
                           HasseSource::SourcePath() +
                           " for purposes making a Hasse diagram, but a file of this name is already open.  "
                           "I suggest you try to find this file, close it, then click OK.",
                       platform::Buttons::OK, platform::Icon::Exclamation);
    }
  }
}

// A long table or list goes to its file in pieces of about this size, as small as lines are to
// the file's buffer: no large text is built for it.
constexpr std::size_t kPiece = 2048;

// Text shorter than kPiece stays in the buffer until a later call. A caller must therefore finish
// with last = true, or the tail of its table is missing from the file and runs into whatever is
// built next in the same buffer.
void WriteWhenLarge(int32_t file, std::string& piece, bool last = false) {
  if (piece.size() < kPiece && !last) return;
  Module1::WritePiece(file, piece);
  piece.clear();
}

}  // namespace

// The list holds indices into ercs, and its order is the order of output. An empty list writes
// nothing to the plain and word-processor files, while the HTML file still gets a table without
// rows.
void PrintErcList(const std::vector<std::string>& ercs, const std::vector<int32_t>& list) {
  using namespace std::string_view_literals;
  std::string piece;
  if (TmpFile > 0 && !list.empty()) {
    for (int32_t i : list) {
      piece.append("      "sv).append(ercs[static_cast<std::size_t>(i)]).append("\r\n"sv);
      WriteWhenLarge(TmpFile, piece);
    }
    WriteWhenLarge(TmpFile, piece, true);
  }
  if (DocFile > 0 && !list.empty()) {
    for (int32_t i : list) {
      piece += "\t\t"sv;
      // The buffer may still hold earlier lines, so the start of this ERC is remembered and only
      // its own letters are changed. 'e' is 101 and 'E' is 69: an e loses 32, while W and L lose
      // 0.
      const std::size_t at = piece.size();
      piece += ercs[static_cast<std::size_t>(i)];
      // The quality form: e as E, by arithmetic rather than a branch on each letter.
      for (char *c = piece.data() + at, *end = piece.data() + piece.size(); c != end; ++c)
        *c = static_cast<char>(*c - ('e' - 'E') * (*c == 'e'));
      piece += "\r\n"sv;
      WriteWhenLarge(DocFile, piece);
    }
    WriteWhenLarge(DocFile, piece, true);
  }
  if (HTMFile > 0) {
    piece.assign("<p>\r\n"sv).append(Module1::HtmlTableTag).append("\r\n"sv);
    for (int32_t i : list) {
      piece.append("<tr>\r\n<td>\r\n"sv).append(ercs[static_cast<std::size_t>(i)]).append("\r\n</td>\r\n</tr>\r\n"sv);
      WriteWhenLarge(HTMFile, piece);
    }
    piece += "</table>\r\n<p>\r\n"sv;
    WriteWhenLarge(HTMFile, piece, true);
  }
}

// Each file's section is built in the same buffer, and the final flush of one leaves it empty for
// the next.
void PrintOriginalErcTable(const std::vector<std::string>& ercs, const std::string& reasons,
                           const std::vector<std::size_t>& reasonEnd) {
  using namespace std::string_view_literals;
  // reasonEnd has one entry more than there are ERCs, and entry 0 is where the first reason
  // begins, so it must not be empty. With entries 0, 5, 9 there are two ERCs, and the second one's
  // reason is the 4 bytes from offset 5.
  const std::size_t count = reasonEnd.size() - 1;
  auto reason = [&](std::size_t n) {
    return std::string_view(reasons).substr(reasonEnd[n - 1], reasonEnd[n] - reasonEnd[n - 1]);
  };
  const std::string_view kShade = "\\sh"sv;
  // The index and ERC cells are digits and letters: nothing in them to escape, shade or widen.
  std::string piece;
  if (DocFile > 0) {
    piece = "\\ks\r\n\\ts3\r\n\\ntIndex\tERC\tReason\r\n";
    for (std::size_t n = 1; n <= count; ++n) {
      piece.append(std::to_string(n)).append("\t"sv).append(ercs[n]).append("\t"sv).append(reason(n)).append("\r\n"sv);
      WriteWhenLarge(DocFile, piece);
    }
    piece += "\\te\\ke\r\n"sv;
    WriteWhenLarge(DocFile, piece, true);
  }
  if (HTMFile > 0) {
    piece.assign("<p>\r\n"sv).append(Module1::HtmlTableTag).append("\r\n<tr>\r\n"sv);
    for (std::string_view heading : {"Index"sv, "ERC"sv, "Reason"sv})
      piece.append("<td>\r\n<b>\r\n"sv).append(heading).append("\r\n</b></td>\r\n"sv);
    piece += "</tr>\r\n"sv;
    for (std::size_t n = 1; n <= count; ++n) {
      // The second cell's closing is followed by an unfinished "<td", so that a colour attribute
      // can still be added before the ">" is written.
      piece.append("<tr>\r\n<td>\r\n"sv).append(std::to_string(n)).append("\r\n</td>\r\n<td>\r\n"sv);
      piece.append(ercs[n]).append("\r\n</td>\r\n<td"sv);
      // A trailing shading mark shades the cell.
      std::string_view text = reason(n);
      if (!text.empty() && text.back() == 'h' && text.ends_with(kShade)) {
        piece.append(" bgcolor=#"sv).append(Module1::HtmlShadingColor).append("\r\n"sv);
        text.remove_suffix(kShade.size());
      }
      piece += ">\r\n"sv;
      // This also covers a reason that consisted of the shading mark alone, since the mark has
      // been removed by now.
      if (text.empty()) piece += "&nbsp;"sv;
      else Module1::AppendHtmlEscaped(piece, text);
      piece += "\r\n</td>\r\n</tr>\r\n"sv;
      WriteWhenLarge(HTMFile, piece);
    }
    piece += "</table>\r\n<p>\r\n"sv;
    WriteWhenLarge(HTMFile, piece, true);
  }
  if (TmpFile > 0) {
    // The plain cells lose their shading marks and show "&nbsp;" as a blank; the columns are as
    // wide as their widest cell, in characters, and two blanks apart.
    std::string scratch;
    std::vector<bool> marked(count + 1, false);  // a reason that the plain form changes
    // For a marked reason the result points into scratch, so it holds only until the next call
    // with a marked reason. Each result is used up before another is asked for.
    auto plainReason = [&](std::size_t n) {
      std::string_view text = reason(n);
      if (!marked[n]) return text;
      scratch = text;
      if (scratch.find(kShade) != std::string::npos) scratch = vb::Replace(scratch, kShade, "");
      if (scratch.find("&nbsp;") != std::string::npos) scratch = vb::Replace(scratch, "&nbsp;", " ");
      return std::string_view(scratch);
    };
    std::vector<long> reasonLength(count + 1, 0);
    // The widths start from the headings' lengths: Index 5, ERC 3, Reason 6. The last index has
    // the most digits, so it alone settles the index column: 250 ERCs leave it at 5, while 100000
    // widen it to 6.
    long indexWidth = std::max(5L, static_cast<long>(std::to_string(count).size())), ercWidth = 3, reasonWidth = 6;
    for (std::size_t n = 1; n <= count; ++n) {
      ercWidth = std::max(ercWidth, static_cast<long>(ercs[n].size()));
      // Both texts to be replaced contain a backslash or an ampersand, so a reason with neither is
      // used as it stands, without a copy.
      marked[n] = reason(n).find('\\') != std::string_view::npos || reason(n).find('&') != std::string_view::npos;
      reasonLength[n] = vb::Len(plainReason(n));
      reasonWidth = std::max(reasonWidth, reasonLength[n]);
    }
    // The reason's length is passed in because text.size() counts bytes, not characters. The
    // padding is computed unsigned, so no cell may be wider than its column; the measuring loop
    // above ensures this by visiting every row first.
    auto row = [&](std::string_view index, std::string_view erc, std::string_view text, long textLength) {
      piece.append(index).append(static_cast<std::size_t>(indexWidth) - index.size(), ' ').append("  "sv);
      piece.append(erc).append(static_cast<std::size_t>(ercWidth) - erc.size(), ' ').append("  "sv);
      piece.append(text).append(static_cast<std::size_t>(reasonWidth - textLength), ' ').append("\r\n"sv);
    };
    piece.clear();
    row("Index", "ERC", "Reason", 6);
    for (std::size_t n = 1; n <= count; ++n) {
      row(std::to_string(n), ercs[n], plainReason(n), reasonLength[n]);
      WriteWhenLarge(TmpFile, piece);
    }
    piece += "\r\n"sv;
    WriteWhenLarge(TmpFile, piece, true);
  }
}

// Setting the number to 0 makes a second call do nothing, so this can follow a diagram that was
// already completed.
void CloseHasseFile() {
  // The run's source goes in place with its result files, or not at all.
  if (Module1::HasseFile > 0 && platform::files::IsOpen(Module1::HasseFile))
    platform::files::CloseWith(Module1::HasseFile, HTMFile);
  Module1::HasseFile = 0;
}

// The steps depend on their order, and the first one that fails ends the opening. The parameters
// hide the module's file numbers of the same names.
void StartRankingArgumentReport(int TmpFile, int DocFile, int HTMFile) {
  if (!Statement([&] { Module1::WriteLine(DocFile, "\\ks"); })) return;
  if (!Statement([&] {
        Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile,
                                     "Ranking Arguments, based on the Fusional Reduction Algorithm");
      }))
    return;
  if (!Statement([&] {
        Module1::PrintParagraph(DocFile, TmpFile, HTMFile,
                                "This run sought to obtain the " + BasisName() +
                                    (UseSkeletalBasis
                                         ? ", intended to keep each final ranking argument as pithy as possible."
                                         : ", intended to minimize the set of final ranking arguments."));
      }))
    return;
  if (!Statement([&] { Module1::WriteLine(DocFile, "\\ke"); })) return;
  // The source's path lies in the output folder, so the folder is made before the file is opened.
  if (!Statement([] { Form1::CreateAFolderForOutputFiles(); })) return;
  if (Form1::RunningFactorialTypology) return;
  // A number left by an earlier writer of the source may now belong to another file.
  Module1::HasseFile = 0;
  int number = 0;
  if (!Statement([&] {
        // The number is fetched anew on each attempt, and it reaches HasseFile only after the
        // opening has succeeded.
        number = platform::files::FreeFile();
        platform::files::OpenForOutput(number, HasseSource::SourcePath());
      }))
    return;
  Module1::HasseFile = number;
  if (!Statement([] { platform::files::WriteLine(Module1::HasseFile, HasseSource::kFirstLine); })) {
    // Without its first line the source is of no use. With the number back at 0, the diagram step
    // draws nothing.
    platform::files::Discard(number);
    Module1::HasseFile = 0;
  }
}

void PrintFRedFinalResult() {
  Module1::WriteLine(TmpFile);
  if (ShowArgumentDetails)
    Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Ranking argumentation:  Final result");
  if (FRedStopped) {
    ParagraphAll("The constraints cannot be ranked to yield the desired outcomes.");
    if (ShowArgumentDetails) ParagraphAll("Here are the ERCs found up to the point of failure.");
  } else if (ShowArgumentDetails) {
    ParagraphAll("The following set of ERCs forms the " + BasisName() +
                 " for the ERC set as a whole, PARAand thus encapsulates the available ranking information.");
  }

  if (ShowArgumentDetails) {
    std::vector<std::string> listed;
    // The basis is listed by its number of Ws, in the order retained within each group: first
    // exactly one W, then several, then none. For example, WLe comes in pass 1, WWL in pass 2 and
    // eLe in pass 3, whatever their places in the basis.
    for (int pass = 1; pass <= 3; ++pass)
      for (int32_t b = 1; b <= NumberOfBasisErcs; ++b) {
        const std::string& erc = BasisErc[static_cast<std::size_t>(b)];
        int32_t w = CountWs(erc);
        if ((pass == 1 && w != 1) || (pass == 2 && w <= 1) || (pass == 3 && w != 0)) continue;
        Module1::WriteLine(TmpFile, "      " + erc);
        Module1::WriteLine(DocFile, (pass == 3 ? kTab + kTab : kTab) + ErcForQualityFile(erc));
        listed.push_back(erc);
      }
    if (HTMFile > 0) {
      platform::Array2<std::string> table(2, static_cast<int>(listed.size()) + 1);
      table(1, 1) = "This constraint";
      table(2, 1) = "Must dominate these constraints";
      for (std::size_t i = 0; i < listed.size(); ++i) table(1, static_cast<long>(i) + 2) = listed[i];
      s::PrintTableAsHtml(table, HTMFile, false, false, false);
    }
  }

  Module1::WriteLine(TmpFile);
  ParagraphAll("The final rankings obtained are as follows:");
  std::vector<std::string> rows;
  // ERCs without a W are left out here, as they name no constraint that could dominate. With
  // constraints A, B, C, D, the ERC WLeL gives "A >> { B, D }" in pass 1, and WWLe gives "At least
  // one of { A, B } >> C" in pass 2.
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 2) Module1::WriteLine(TmpFile);
    for (int32_t b = 1; b <= NumberOfBasisErcs; ++b) {
      const std::string& erc = BasisErc[static_cast<std::size_t>(b)];
      int32_t w = CountWs(erc);
      if ((pass == 1 && w != 1) || (pass == 2 && w <= 1)) continue;
      std::string dominators = ConstraintsWithValue(erc, 'W', w);
      std::string dominated = ConstraintsWithValue(erc, 'L', CountLs(erc));
      Module1::WriteLine(TmpFile, "      " + dominators + " >> " + dominated);
      Module1::WriteLine(DocFile, kTab + Module1::SmallCapsStart + dominators + Module1::SmallCapsEnd + " >> " +
                                      Module1::SmallCapsStart + dominated + Module1::SmallCapsEnd);
      rows.push_back(dominators + " >> " + dominated);
    }
  }
  // A search that stopped at its first fusion has no ranking: no empty table then.
  if (HTMFile > 0 && !rows.empty()) {
    platform::Array2<std::string> table(2, static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) table(1, static_cast<long>(i) + 1) = rows[i];
    s::PrintTableAsHtml(table, HTMFile, false, false, false);
  }
}

void WriteHasseDiagramOfArguments() {
  const int32_t N = NumberOfConstraints;
  // Row is the dominating constraint, column the dominated one: 0 is no edge, 1 a dotted edge (one
  // of several possible dominators), 2 a solid edge (a certain ranking).
  platform::Array2<int32_t> edge(N, N);
  for (int32_t b = 1; b <= NumberOfBasisErcs; ++b) {
    const std::string& erc = BasisErc[static_cast<std::size_t>(b)];
    // Solid edges overwrite dotted ones, and dotted ones fill only empty places, so the order of
    // the basis does not matter. From WWL and WeL come a solid edge 1 -> 3 and a dotted edge 2 ->
    // 3. An ERC without a W adds no edge.
    if (CountWs(erc) == 1) {
      // find counts letters from 0, constraints count from 1.
      int32_t a = static_cast<int32_t>(erc.find('W')) + 1;
      for (int32_t d = 1; d <= N && d <= static_cast<int32_t>(erc.size()); ++d)
        if (erc[static_cast<std::size_t>(d) - 1] == 'L') edge(a, d) = 2;
    } else {
      for (int32_t a = 1; a <= N && a <= static_cast<int32_t>(erc.size()); ++a) {
        if (erc[static_cast<std::size_t>(a) - 1] != 'W') continue;
        for (int32_t d = 1; d <= N && d <= static_cast<int32_t>(erc.size()); ++d)
          if (erc[static_cast<std::size_t>(d) - 1] == 'L' && edge(a, d) == 0) edge(a, d) = 1;
      }
    }
  }
  if (Form1::RunningFactorialTypology) return;
  // No dot source could be opened: no drawing and no picture section.
  if (Module1::HasseFile <= 0) return;

  const int h = Module1::HasseFile;
  // Every constraint gets a node, so one without any edge still appears in the drawing.
  for (int32_t k = 1; k <= N; ++k) platform::files::WriteLine(h, HasseSource::NodeLine(k, Abbrev(k)));
  for (int32_t c = 1; c <= N; ++c)
    for (int32_t d = 1; d <= N; ++d) {
      if (edge(c, d) == 2) platform::files::WriteLine(h, HasseSource::SolidEdgeLine(c, d));
      else if (edge(c, d) == 1) platform::files::WriteLine(h, HasseSource::DottedEdgeLine(c, d));
    }
  platform::files::WriteLine(h, HasseSource::kLastLine);
  // The source must be complete and closed before dot reads it, and the picture must be drawn
  // before it can be inserted into the result files.
  CloseHasseFile();

  Form1::RunATTDot();
  Form1::InsertHasseDiagramIntoOutputFile(DocFile, HTMFile);
}

}  // namespace Fred
