// The workbook record reader on workbook streams built record by record.
#include <gtest/gtest.h>

#include <cstring>

#include "input/biff_records.h"

namespace {

using biff::FormulaResult;
using biff::Trouble;

// Builds workbook streams in memory as byte strings and checks what the reader takes from them.
// U16 and U32 write numbers low byte first, Rec puts a record's type and length before its data,
// and the small helpers fill in one kind of record each. Stream joins such records into globals
// and sheets with matching sheet offsets. The tests hand the result to the reader and look at the
// Trouble it returns and at the WorkbookFacts it fills.
std::string U16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
// The length counts the data without the four header bytes, so Rec(0x000A, "") gives 0A 00 00 00.
// It must fit 16 bits, so data has to stay below 65536 bytes.
std::string Rec(uint16_t type, const std::string& data) {
  return U16(type) + U16(static_cast<uint16_t>(data.size())) + data;
}
std::string Bof(uint16_t version, uint16_t kind) { return Rec(0x0809, U16(version) + U16(kind) + std::string(12, '\0')); }
std::string Eof() { return Rec(0x000A, ""); }
// The length of the name stands in one byte after 14 others. From BIFF8 on an option byte follows
// it, and 0 there means one-byte characters; older records go straight on to the name.
std::string Font(const std::string& name, bool biff8 = true) {
  return Rec(0x0031, std::string(14, '\0') + static_cast<char>(name.size()) + (biff8 ? std::string(1, '\0') : "") + name);
}
std::string Xf(uint16_t font) { return Rec(0x00E0, U16(font) + std::string(18, '\0')); }
std::string Window1(uint16_t tab) { return Rec(0x003D, std::string(10, '\0') + U16(tab) + std::string(6, '\0')); }
// `biff8` has to agree with the version given to Stream, because the option byte before the text
// exists only in the newer layout.
std::string Label(uint16_t row, uint16_t col, uint16_t xf, bool biff8 = true) {
  return Rec(0x0204, U16(row) + U16(col) + U16(xf) + U16(1) + (biff8 ? std::string(1, '\0') : "") + "a");
}
// `result` must be exactly eight bytes, as Number and Special make them, or the fields after it
// shift.
std::string Formula(uint16_t row, uint16_t col, const std::string& result) {
  return Rec(0x0006, U16(row) + U16(col) + U16(15) + result + U16(0) + U32(0) + U16(0));
}
// Copies the double as it lies in memory, which matches the file's byte order on a little-endian
// machine.
std::string Number(double x) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &x, 8);
  return bytes;
}
// FFFF in the last two bytes marks a result that is not a number. The first byte then tells its
// kind (0 text, 1 boolean, 2 error, 3 empty) and the third holds the boolean or the error code.
std::string Special(uint8_t kind, uint8_t value) {
  return std::string{static_cast<char>(kind), 0, static_cast<char>(value), 0, 0, 0} + U16(0xFFFF);
}

// A workbook stream: the globals (BOF, `globals`, one BOUNDSHEET a sheet, EOF), then the sheets.
std::string Stream(const std::string& globals, const std::vector<std::string>& sheets, uint16_t version = 0x0600) {
  // An offset takes four bytes whatever its value, so a record made with offset 0 has its final
  // length. That lets the globals be measured before the real offsets are known.
  auto boundSheet = [&](uint32_t offset, std::size_t i) {
    const std::string name = "S" + std::to_string(i);
    return Rec(0x0085, U32(offset) + U16(0) + static_cast<char>(name.size()) +
                           (version == 0x0600 ? std::string(1, '\0') : "") + name);
  };
  // Adds up the whole globals part, its EOF included, which is where the BOF of the first sheet
  // will stand.
  std::size_t length = Bof(version, 5).size() + globals.size() + Eof().size();
  for (std::size_t i = 0; i < sheets.size(); ++i) length += boundSheet(0, i).size();
  std::string out = Bof(version, 5) + globals;
  uint32_t offset = static_cast<uint32_t>(length);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    out += boundSheet(offset, i);
    // A BOF record takes 20 bytes and an EOF 4, so after an empty sheet the next one starts 24
    // bytes further on.
    offset += static_cast<uint32_t>(Bof(version, 0x10).size() + sheets[i].size() + Eof().size());
  }
  out += Eof();
  for (const std::string& s : sheets) out += Bof(version, 0x10) + s + Eof();
  return out;
}

// Fonts 0-3, then the fifth record (index 5); XFs 0-15 on font 0, XF 16 on index 5, XF 17 on index 4.
std::string Formats() {
  std::string g = Font("Arial") + Font("F1") + Font("F2") + Font("F3") + Font("SILDoulos IPA93");
  for (int i = 0; i < 16; ++i) g += Xf(0);
  return g + Xf(5) + Xf(4);
}

TEST(BiffRecords, TheFontOfA3ComesThroughItsFormatsWithIndexFourSkipped) {
  struct Case {
    std::string sheet, font;
  };
  for (const Case& c : {
           // Rows and columns count from 0, so (2, 0) is A3. Format 16 leads to font index 5,
           // which is the fifth font record.
           Case{Label(2, 0, 16), "SILDoulos IPA93"},
           Case{Label(2, 0, 17), ""},        // font index 4 names no record
           Case{Label(2, 0, 99), ""},        // no such format
           Case{Label(2, 1, 16), "Arial"},   // B3 is not A3: format 15
           // MULBLANK from A3 onward.
           Case{Rec(0x00BE, U16(2) + U16(0) + U16(16) + U16(16) + U16(1)), "SILDoulos IPA93"},
           // No cell: the row's format (when it has one), else the column's.
           Case{Rec(0x0208, U16(2) + std::string(10, '\0') + U16(0x0080) + U16(16)), "SILDoulos IPA93"},
           Case{Rec(0x0208, U16(2) + std::string(10, '\0') + U16(0) + U16(16)), "Arial"},
           Case{Rec(0x007D, U16(0) + U16(3) + U16(0) + U16(16) + U16(0) + U16(0)), "SILDoulos IPA93"},
           // A chart inside the sheet is skipped.
           Case{Bof(0x0600, 0x20) + Label(2, 0, 16) + Eof(), "Arial"},
       }) {
    // Fresh facts for each case, so that a font found in an earlier one can't make a later one
    // pass.
    biff::WorkbookFacts facts;
    ASSERT_EQ(biff::ReadWorkbookStream(Stream(Formats(), {c.sheet}), facts), Trouble::None);
    EXPECT_EQ(facts.fontNameOfA3, c.font);
  }
}

TEST(BiffRecords, OlderFontRecordsAreReadInTheirCodePage) {
  std::string g = Font("Arial", false) + Font("F1", false) + Font("F2", false) + Font("F3", false) +
                  Font("Doulos\xE9", false);
  for (int i = 0; i < 16; ++i) g += Xf(0);
  biff::WorkbookFacts facts;
  // Version 0x0500 also leaves the option byte out of the BOUNDSHEET names, in step with the
  // `false` given to Font and Label.
  ASSERT_EQ(biff::ReadWorkbookStream(Stream(g + Xf(5), {Label(2, 0, 16, false)}, 0x0500), facts), Trouble::None);
  EXPECT_EQ(facts.version, 5);
  // Byte E9 is é in the Western code page and comes back as the UTF-8 pair C3 A9.
  EXPECT_EQ(facts.fontNameOfA3, "Doulos\xC3\xA9");
}

TEST(BiffRecords, TheActiveSheetIsTheCurrentTab) {
  biff::WorkbookFacts facts;
  // A3 has format 0 (Arial) on the first sheet and format 16 on the second, so the font shows
  // which sheet was looked at.
  ASSERT_EQ(biff::ReadWorkbookStream(Stream(Window1(1) + Formats(), {Label(2, 0, 0), Label(2, 0, 16)}), facts),
            Trouble::None);
  EXPECT_EQ(facts.sheetNames, (std::vector<std::string>{"S0", "S1"}));
  EXPECT_EQ(facts.activeSheet, 1);
  EXPECT_EQ(facts.fontNameOfA3, "SILDoulos IPA93");
  // A tab past the last sheet means the first.
  ASSERT_EQ(biff::ReadWorkbookStream(Stream(Window1(7) + Formats(), {Label(2, 0, 0), Label(2, 0, 16)}), facts),
            Trouble::None);
  // `facts` still held 1 from the first read, so this also shows that a second read replaces the
  // value.
  EXPECT_EQ(facts.activeSheet, 0);
}

TEST(BiffRecords, FormulaResultsAreTakenFromTheirRecords) {
  // A text that goes on in a CONTINUE record, in two-byte characters there.
  const std::string string = Rec(0x0207, U16(4) + std::string(1, '\0') + "ta") + Rec(0x003C, std::string("\1k\0a\0", 5));
  // A text result is only announced in the formula record; its characters stand in the STRING
  // record right after it. Column 1 has one, while column 5 is followed by a label instead.
  const std::string sheet = Formula(0, 0, Number(0.5)) + Formula(0, 1, Special(0, 0)) + string +
                            Formula(0, 2, Special(1, 1)) + Formula(0, 3, Special(2, 7)) +
                            Formula(0, 4, Special(3, 0)) + Formula(0, 5, Special(0, 0)) + Label(1, 0, 15);
  biff::WorkbookFacts facts;
  ASSERT_EQ(biff::ReadWorkbookStream(Stream(Formats(), {sheet}), facts), Trouble::None);
  ASSERT_EQ(facts.formulas.size(), 6u);
  auto at = [&](uint16_t col) { return facts.formulas.at({0, col}); };
  EXPECT_EQ(at(0).kind, FormulaResult::Kind::Number);
  EXPECT_EQ(at(0).number, 0.5);
  EXPECT_EQ(at(1).kind, FormulaResult::Kind::Text);
  // The STRING record announces four characters but holds only "ta". The CONTINUE record starts
  // with an option byte of its own, 1 for two-byte characters, and brings "ka".
  EXPECT_EQ(at(1).text, "taka");
  EXPECT_EQ(at(2).kind, FormulaResult::Kind::Boolean);
  EXPECT_EQ(at(3).kind, FormulaResult::Kind::Error);
  // Error code 7 is the division by zero.
  EXPECT_EQ(at(3).text, "#DIV/0!");
  EXPECT_EQ(at(4).kind, FormulaResult::Kind::None);  // an empty text in a workbook never calculated
  EXPECT_EQ(at(5).kind, FormulaResult::Kind::None);  // its STRING record is missing
}

std::string Cell(uint16_t type, uint16_t row, uint16_t col, const std::string& rest) {
  return Rec(type, U16(row) + U16(col) + U16(15) + rest);
}
// Three shared texts; the second goes on in a CONTINUE record, in two-byte characters there.
std::string SharedStrings() {
  // Each text is a character count, an option byte and the characters. The second wants four: "ta"
  // stands here, and the CONTINUE record adds 0283 (ʃ) and "a" after its new option byte, before
  // the third text begins. The literal is split before "a" because \x02a would be read as one hex
  // number.
  return Rec(0x00FC, U32(3) + U32(3) + U16(2) + '\0' + "pa" + U16(4) + '\0' + "ta") +
         Rec(0x003C, std::string("\1\x83\x02" "a\0", 5) + U16(3) + '\0' + "tak");
}

TEST(BiffRecords, CellValuesAreReadFromTheirRecords) {
  using Kind = biff::WorkbookFacts::Value::Kind;
  // In an RK value the lowest bit means hundredths and the next one an integer in the upper 30
  // bits. So 7 is stored as 7 * 4 + 2 = 30, and -150 with both bits set reads as -1.5. The MULRK
  // record puts 2 and 3 into columns 1 and 2 of row 1.
  const std::string sheet =
      Cell(0x0203, 0, 0, Number(0.25)) +                            // NUMBER
      Cell(0x027E, 0, 1, U32((7u << 2) | 2)) +                      // RK: an integer
      Cell(0x027E, 0, 2, U32((static_cast<uint32_t>(-150) << 2) | 3)) +  // RK: an integer / 100
      Cell(0x027E, 0, 3, U32(0x3FF00000)) +                         // RK: the high end of 1.0
      Rec(0x00BD, U16(1) + U16(1) + U16(15) + U32((2u << 2) | 2) + U16(15) + U32((3u << 2) | 2) + U16(2)) +
      Cell(0x0204, 2, 0, U16(2) + '\1' + std::string("p\0\x83\x02", 4)) +  // LABEL, two-byte characters
      Cell(0x00D6, 2, 1, U16(3) + '\0' + "tak" + U16(0)) +          // RSTRING
      Cell(0x00FD, 3, 0, U32(1)) + Cell(0x00FD, 3, 1, U32(2)) +
      Cell(0x0203, 4, 0, Number(9)) + Cell(0x0201, 4, 0, "");       // a BLANK over a number
  biff::WorkbookFacts facts;
  ASSERT_EQ(biff::ReadWorkbookStream(Stream(SharedStrings() + Formats(), {sheet}), facts), Trouble::None);
  EXPECT_EQ(facts.sharedStrings, (std::vector<std::string>{"pa", "ta\xCA\x83" "a", "tak"}));
  struct Case {
    uint16_t row, col;
    Kind kind;
    double number;
    std::string text;
  };
  // An RK integer keeps the kind Integer, but once divided by 100 it is a Number, as -1.5 shows.
  for (const Case& c : {Case{0, 0, Kind::Number, 0.25, ""}, Case{0, 1, Kind::Integer, 7, ""},
                        Case{0, 2, Kind::Number, -1.5, ""}, Case{0, 3, Kind::Number, 1, ""},
                        Case{1, 1, Kind::Integer, 2, ""}, Case{1, 2, Kind::Integer, 3, ""},
                        Case{2, 0, Kind::Text, 0, "p\xCA\x83"}, Case{2, 1, Kind::Text, 0, "tak"}}) {
    ASSERT_EQ(facts.values.count({c.row, c.col}), 1u) << c.row << "," << c.col;
    const auto& v = facts.values.at({c.row, c.col});
    EXPECT_EQ(v.kind, c.kind) << c.row << "," << c.col;
    EXPECT_EQ(v.number, c.number) << c.row << "," << c.col;
    EXPECT_EQ(v.text, c.text) << c.row << "," << c.col;
  }
  // Such a cell keeps an index into sharedStrings, counted from 0, so 1 stands for the second
  // text.
  EXPECT_EQ(facts.values.at({3, 0}).shared, 1u);
  EXPECT_EQ(facts.values.at({3, 1}).shared, 2u);
  // The later BLANK record takes away the value 9 that the same cell got just before.
  EXPECT_EQ(facts.values.count({4, 0}), 0u);
}

TEST(BiffRecords, CellsThatReachOutsideTheirRecordsAreDamage) {
  // Each string holds extra globals before the bar and the sheet after it. Index 3 is one past the
  // three shared texts, and the MULRK record starts at column 65535, so its second number would
  // need column 65536, more than 16 bits hold.
  for (const std::string& globalsAndSheet : {
           SharedStrings() + "|" + Cell(0x00FD, 0, 0, U32(3)),   // no shared text 3
           Rec(0x00FC, U32(1) + U32(1) + U16(9) + '\0' + "pa") + "|",  // a shared text cut short
           std::string("|") + Cell(0x0204, 0, 0, U16(9) + '\0' + "pa"),  // a label cut short
           std::string("|") + Rec(0x00BD, U16(0) + U16(0xFFFF) + U16(15) + U32(2) + U16(15) + U32(2) + U16(0)),
           std::string("|") + Cell(0x0203, 0, 0, std::string("\0\0\0\0\0\0\xF0\x7F", 8)),  // infinity
       }) {
    // The first bar found is the divider, so the globals part must not contain that byte itself.
    const std::size_t bar = globalsAndSheet.find('|');
    biff::WorkbookFacts facts;
    EXPECT_EQ(biff::ReadWorkbookStream(
                  Stream(globalsAndSheet.substr(0, bar) + Formats(), {globalsAndSheet.substr(bar + 1)}), facts),
              Trouble::Damaged);
  }
}

TEST(BiffRecords, BrokenAndProtectedStreamsAreTold) {
  biff::WorkbookFacts facts;
  const std::string good = Stream(Formats(), {Label(2, 0, 16)});
  // Record 0x002F announces encryption, and it is reported before any sheet matters.
  EXPECT_EQ(biff::ReadWorkbookStream(Stream(Rec(0x002F, U16(1)) + Formats(), {""}), facts),
            Trouble::PasswordProtected);
  // The stream ends with a four-byte EOF record, so cutting three bytes leaves a header that can't
  // be read.
  EXPECT_EQ(biff::ReadWorkbookStream(good.substr(0, good.size() - 3), facts), Trouble::Damaged);
  // Two bytes of data don't even cover the row and column of a label.
  EXPECT_EQ(biff::ReadWorkbookStream(Stream(Formats(), {Rec(0x0204, "ab")}), facts), Trouble::Damaged);
  EXPECT_EQ(biff::ReadWorkbookStream(Stream(Formats(), {}), facts), Trouble::Damaged);
  // ReadWorkbookFile gets the bytes of a whole file, so it also has to tell what kind of file they
  // are.
  EXPECT_EQ(biff::ReadWorkbookFile("plain text, no workbook", facts), Trouble::NotAWorkbook);
  // These four bytes open a zip archive, which is what an .xlsx file is.
  EXPECT_EQ(biff::ReadWorkbookFile(std::string("PK\x03\x04", 4) + "zip", facts), Trouble::NewerXlsx);
}

}  // namespace
