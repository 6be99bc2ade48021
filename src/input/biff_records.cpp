/*
 * Turns the bytes of an .xls file into a WorkbookFacts in two steps. CompoundFile first follows
 * sector chains to gather the workbook stream into one string; ReadWorkbookStream then walks that
 * stream's records with a Records cursor. The workbook-wide records come first and give the fonts,
 * formats, shared texts and sheet offsets, which ReadSheet needs before it can read the active
 * sheet's cells. The font of A3 is worked out last, from format indexes that ReadSheet noted on
 * its way. A file that is no compound file, or one that is cut short or inconsistent, ends the
 * reading with a Trouble value, and facts may then be partly filled.
 */
#include "input/biff_records.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/text.h"

namespace biff {

namespace {

using Bytes = std::string_view;

// Little-endian: the bytes 09 08 give 0x0809. There is no bounds check here, so the caller must
// have made sure that at + 1 lies inside b. The casts to unsigned char keep bytes from 0x80 up
// from being sign-extended into the high half.
uint16_t U16(Bytes b, std::size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
// Low half first; the caller must have checked that four bytes are there.
uint32_t U32(Bytes b, std::size_t at) {
  return static_cast<uint32_t>(U16(b, at)) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}
unsigned char U8(Bytes b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

// ---- The compound file that holds the workbook stream ----

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::size_t kHeaderSize = 512, kDirectoryEntrySize = 128;

// Holds a view of the file, so the bytes must outlive the object. Open must have returned None
// before Stream is called, since it fills the sector sizes, the allocation table and the directory
// that Stream works on.
class CompoundFile {
 public:
  explicit CompoundFile(Bytes file) : file_(file) {}

  Trouble Open() {
    static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file_.size() < 8 || file_.substr(0, 8) != Bytes(kSignature, 8)) return Trouble::NotAWorkbook;
    // A file with the right signature but no full header is a cut-off workbook rather than some
    // other kind of file. From here on the header fields can be read without further checks.
    if (file_.size() < kHeaderSize) return Trouble::Damaged;
    const uint16_t sectorShift = U16(file_, 30), miniShift = U16(file_, 32);
    // The shifts are powers of two: 9 gives sectors of 512 bytes, 12 gives 4096, and 6 gives mini
    // sectors of 64. Refusing other values also keeps the shifts below in range.
    if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6) return Trouble::Damaged;
    sectorSize_ = std::size_t{1} << sectorShift;
    miniSectorSize_ = std::size_t{1} << miniShift;
    if (file_.size() <= sectorSize_) return Trouble::Damaged;
    // The header takes up the first sector and is not counted; a short last sector is. A file of
    // 1300 bytes with 512-byte sectors gives (1300 - 512 + 511) / 512 = 2, the second holding 276
    // bytes.
    sectorCount_ = (file_.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_;
    miniCutoff_ = U32(file_, 56);

    // The sectors of the allocation table: 109 in the header, the rest in a chain of their own.
    const uint32_t fatSectors = U32(file_, 44);
    // The count comes from the file, so it is bounded by the sectors that exist before it steers
    // the loops below.
    if (fatSectors > sectorCount_) return Trouble::Damaged;
    std::vector<uint32_t> fatSectorNumbers;
    for (std::size_t i = 0; i < 109 && fatSectorNumbers.size() < fatSectors; ++i) {
      uint32_t n = U32(file_, 76 + 4 * i);
      if (n == kFreeSector) break;
      fatSectorNumbers.push_back(n);
    }
    uint32_t difat = U32(file_, 68);
    std::size_t steps = 0;
    // Each sector of this chain ends with the number of the next one, so a 512-byte sector yields
    // 127 table sectors and its last four bytes lead on. It must be a full sector for that link to
    // be readable, and the step count ends a chain that loops.
    while (fatSectorNumbers.size() < fatSectors && difat != kEndOfChain && difat != kFreeSector) {
      Bytes sector;
      if (!Sector(difat, sector) || sector.size() < sectorSize_ || ++steps > sectorCount_) return Trouble::Damaged;
      for (std::size_t i = 0; i + 4 < sectorSize_ && fatSectorNumbers.size() < fatSectors; i += 4)
        fatSectorNumbers.push_back(U32(sector, i));
      difat = U32(sector, sectorSize_ - 4);
    }
    // Entry n of fat_ is the sector that follows sector n. If fewer table sectors turned up than
    // the header announced, this goes on with what there is, and Chain fails when it needs an
    // entry beyond the end.
    for (uint32_t n : fatSectorNumbers) {
      Bytes sector;
      if (!Sector(n, sector)) return Trouble::Damaged;
      for (std::size_t i = 0; i + 4 <= sector.size(); i += 4) fat_.push_back(U32(sector, i));
    }

    std::string directory;
    // No length is used for the directory, so its chain is followed to its end mark. At least one
    // entry is required, because the first is the root that MiniStream reads.
    if (!Chain(U32(file_, 48), fat_, SIZE_MAX, directory) || directory.size() < kDirectoryEntrySize)
      return Trouble::Damaged;
    directory_ = std::move(directory);
    return Trouble::None;
  }

  // The stream of the first directory entry with one of the names (compared without regard to case).
  std::optional<Trouble> Stream(std::initializer_list<const char*> names, std::string& out) {
    // Yields nullopt when no entry has one of the names, Damaged when an entry or the stream's
    // chain is broken, and None with `out` filled otherwise. On the first two `out` is left as it
    // was.
    for (std::size_t at = 0; at + kDirectoryEntrySize <= directory_.size(); at += kDirectoryEntrySize) {
      Bytes entry = Bytes(directory_).substr(at, kDirectoryEntrySize);
      const uint8_t type = U8(entry, 66);
      if (type == 0) continue;  // an unused entry
      // A name holds at most 31 characters and its end mark; the first entry is the root.
      if (U16(entry, 64) > 64 || U16(entry, 64) % 2 != 0 || type > 5 || (at == 0) != (type == 5))
        return Trouble::Damaged;
      if (type != 2) continue;  // not a stream
      bool named = false;
      for (const char* name : names) named = named || HasName(entry, name);
      if (!named) continue;
      const uint32_t start = U32(entry, 116), size = U32(entry, 120);
      std::string data;
      // Streams below the cutoff live in the mini stream, whose sector numbers mean nothing in the
      // ordinary table, so the size decides which chain to follow.
      bool ok = size < miniCutoff_ ? MiniStream(start, size, data) : Chain(start, fat_, size, data);
      // Chains are gathered in whole sectors, so there may be more than `size` bytes: 5000 bytes
      // in 512-byte sectors arrive as 5120 and are cut back. Fewer means that the chain ended too
      // early.
      if (!ok || data.size() < size) return Trouble::Damaged;
      data.resize(size);
      out = std::move(data);
      return Trouble::None;
    }
    return std::nullopt;
  }

 private:
  // The stored length counts bytes of UTF-16 with the end mark, so "Workbook" needs 2 * (8 + 1) =
  // 18. Only the letters a to z are folded. Stream has already refused lengths over 64, which
  // keeps these reads inside the name field.
  static bool HasName(Bytes entry, const char* name) {
    const uint16_t bytes = U16(entry, 64);
    const std::size_t length = std::strlen(name);
    if (bytes != 2 * (length + 1)) return false;
    for (std::size_t i = 0; i < length; ++i) {
      uint16_t ch = U16(entry, 2 * i);
      if (ch >= 'a' && ch <= 'z') ch = static_cast<uint16_t>(ch - 'a' + 'A');
      char want = name[i];
      if (want >= 'a' && want <= 'z') want = static_cast<char>(want - 'a' + 'A');
      if (ch != static_cast<unsigned char>(want)) return false;
    }
    return true;
  }

  // Sector 0 starts right after the header's sector, hence the + 1. The last sector of the file
  // may come out shorter than sectorSize_, so callers that need a full one must check.
  bool Sector(uint32_t n, Bytes& out) const {
    if (n >= sectorCount_) return false;
    out = file_.substr((static_cast<std::size_t>(n) + 1) * sectorSize_, sectorSize_);
    return true;
  }

  // The sectors of a chain, up to `limit` bytes; false for a broken or looping chain.
  bool Chain(uint32_t start, const std::vector<uint32_t>& table, std::size_t limit, std::string& out) const {
    // A sound chain cannot have more sectors than the file, so a higher count means a loop. The
    // step n = table[n] runs only after the body has checked n against the table's size.
    std::size_t steps = 0;
    for (uint32_t n = start; n != kEndOfChain && out.size() < limit; n = table[n]) {
      Bytes sector;
      if (n >= table.size() || ++steps > sectorCount_ || !Sector(n, sector)) return false;
      out.append(sector);
    }
    return true;
  }

  // Loads the mini table and the mini stream on the first call and keeps them for later ones.
  // Setting miniLoaded_ before trying means that a failed load is not repeated: miniOk_ stays
  // false and every later call fails at once.
  bool MiniStream(uint32_t start, uint32_t size, std::string& out) {
    if (!miniLoaded_) {
      miniLoaded_ = true;
      std::string table;
      if (!Chain(U32(file_, 60), fat_, static_cast<std::size_t>(U32(file_, 64)) * sectorSize_, table)) return false;
      for (std::size_t i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(U32(table, i));
      // The root entry, of type 5, gives the start and size of the mini stream, which is itself
      // stored in ordinary sectors.
      if (directory_.size() < kDirectoryEntrySize || U8(directory_, 66) != 5) return false;
      if (!Chain(U32(directory_, 116), fat_, U32(directory_, 120), miniStream_)) return false;
      miniOk_ = true;
    }
    if (!miniOk_) return false;
    // The same loop guard as in Chain, counted in mini sectors. There is no header to step over
    // here, so mini sector 3 starts at byte 3 * 64 = 192.
    std::size_t steps = 0;
    for (uint32_t n = start; n != kEndOfChain && out.size() < size; n = miniFat_[n]) {
      if (n >= miniFat_.size() || ++steps > miniStream_.size() / miniSectorSize_) return false;
      const std::size_t at = static_cast<std::size_t>(n) * miniSectorSize_;
      if (at >= miniStream_.size()) return false;
      out.append(Bytes(miniStream_).substr(at, miniSectorSize_));
    }
    return true;
  }

  Bytes file_;
  std::size_t sectorSize_ = 512, miniSectorSize_ = 64, sectorCount_ = 0;
  uint32_t miniCutoff_ = 4096;
  std::vector<uint32_t> fat_, miniFat_;
  std::string directory_, miniStream_;
  bool miniLoaded_ = false, miniOk_ = false;
};

// ---- Records of the workbook stream ----

constexpr uint16_t kBOF = 0x0809, kEOF = 0x000A, kContinue = 0x003C;
constexpr uint16_t kFilePass = 0x002F, kFont = 0x0031, kXF = 0x00E0, kBoundSheet = 0x0085, kWindow1 = 0x003D;
constexpr uint16_t kFormula = 0x0006, kString = 0x0207, kRow = 0x0208, kColInfo = 0x007D;
constexpr uint16_t kBlank = 0x0201, kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205, kRK = 0x027E;
constexpr uint16_t kLabelSST = 0x00FD, kRString = 0x00D6, kMulRK = 0x00BD, kMulBlank = 0x00BE;
constexpr uint16_t kSharedFormula = 0x04BC, kArray = 0x0221, kTable = 0x0236, kSST = 0x00FC;
// Written by the spreadsheet that last calculated the workbook.
constexpr uint16_t kRecalcId = 0x01C1;
// The older BOF records (BIFF2 to BIFF4).
constexpr uint16_t kOldBOFs[] = {0x0009, 0x0209, 0x0409};

// The type and the contents without the four header bytes. `data` is a view into the workbook
// stream and is valid only as long as that is.
struct Record {
  uint16_t type = 0;
  Bytes data;
};

// A cursor over records, each with a two-byte type, a two-byte length and that many bytes. Since
// both a clean end and a cut-off record give false, callers look at `damaged` to tell them apart.
class Records {
 public:
  Records(Bytes stream, std::size_t at) : stream_(stream), at_(at) {}
  // The next record: false at the end of the stream; `damaged` when a record runs past it.
  bool Next(Record& r) {
    if (!Peek(r)) return false;
    at_ += 4 + r.data.size();
    return true;
  }
  // Leaves the position alone, so a caller can look for a CONTINUE record without taking away a
  // record that belongs to someone else. One to three bytes left over at the end are too few for a
  // header and count as damage.
  bool Peek(Record& r) {
    if (at_ >= stream_.size()) return false;
    if (stream_.size() - at_ < 4) return Fail();
    const uint16_t length = U16(stream_, at_ + 2);
    if (stream_.size() - at_ - 4 < length) return Fail();
    r.type = U16(stream_, at_);
    r.data = stream_.substr(at_ + 4, length);
    return true;
  }
  bool damaged = false;

 private:
  bool Fail() {
    damaged = true;
    return false;
  }
  Bytes stream_;
  std::size_t at_;
};

// For BIFF8 texts stored with one byte a character, where the byte is the code point itself.
std::string Latin1(Bytes chars) {
  std::string out;
  for (unsigned char c : chars) out += platform::text::Utf8FromCodePoint(c);
  return out;
}
// For BIFF5 texts, whose bytes are read as Windows-1252 characters; this differs from Latin1 in
// the range 0x80 to 0x9F.
std::string Cp1252(Bytes chars) {
  std::string out;
  for (unsigned char c : chars) out += platform::text::Cp1252Char(c);
  return out;
}
// Joins surrogate pairs: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
// without its partner becomes U+FFFD, so the result stays valid UTF-8, and an odd last byte is
// dropped.
std::string Utf16(Bytes chars) {
  std::string out;
  for (std::size_t i = 0; i + 1 < chars.size(); i += 2) {
    char32_t cp = U16(chars, i);
    if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < chars.size() && U16(chars, i + 2) >= 0xDC00 &&
        U16(chars, i + 2) < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (U16(chars, i + 2) - 0xDC00);
      i += 2;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    out += platform::text::Utf8FromCodePoint(cp);
  }
  return out;
}

// A BIFF8 string of `count` characters at `at` whose flags byte is at `at` - 1 ... stored in one
// record: the characters, or nullopt when they do not fit.
std::optional<std::string> Biff8Chars(Bytes data, std::size_t at, std::size_t count, bool wide) {
  const std::size_t bytes = wide ? 2 * count : count;
  // Testing `at` first keeps the unsigned subtraction from wrapping.
  if (at > data.size() || data.size() - at < bytes) return std::nullopt;
  Bytes chars = data.substr(at, bytes);
  return wide ? Utf16(chars) : Latin1(chars);
}

// A font name: BIFF8 and BIFF5 FONT records; "" for anything else or a short record.
std::string FontName(const Record& r, int version) {
  // The name's length is at byte 14. BIFF8 has a flags byte after it, whose lowest bit means two
  // bytes a character, so its text starts at 16 and that of BIFF5 at 15.
  if (r.data.size() < 15) return "";
  const std::size_t count = U8(r.data, 14);
  if (version == 8) {
    if (r.data.size() < 16) return "";
    return Biff8Chars(r.data, 16, count, (U8(r.data, 15) & 1) != 0).value_or("");
  }
  if (version == 5) {
    if (r.data.size() - 15 < count) return "";
    return Cp1252(r.data.substr(15, count));
  }
  return "";
}

// `offset` is where the sheet's BOF record starts, counted from the beginning of the workbook
// stream.
struct Sheet {
  std::string name;
  uint32_t offset = 0;
};

// The name's length is at byte 6; in BIFF8 a flags byte follows and the text starts at 8, in BIFF5
// it starts at 7. False means that the name does not fit in the record.
bool ReadBoundSheet(const Record& r, int version, Sheet& sheet) {
  if (r.data.size() < 8) return false;
  sheet.offset = U32(r.data, 0);
  const std::size_t count = U8(r.data, 6);
  if (version == 8) {
    if (r.data.size() < 8) return false;
    auto name = Biff8Chars(r.data, 8, count, (U8(r.data, 7) & 1) != 0);
    if (!name) return false;
    sheet.name = *name;
    return true;
  }
  if (r.data.size() - 7 < count) return false;
  sheet.name = Cp1252(r.data.substr(7, count));
  return true;
}

// The text of a STRING record, continued in the CONTINUE records after it.
std::optional<std::string> StringRecordText(const Record& r, int version, Records& records) {
  if (r.data.size() < 2) return std::nullopt;
  std::size_t count = U16(r.data, 0);
  if (version != 8) {
    if (r.data.size() - 2 < count) return std::nullopt;
    return Cp1252(r.data.substr(2, count));
  }
  if (r.data.size() < 3) return std::nullopt;
  const unsigned char flags = U8(r.data, 2);
  std::size_t at = 3;
  if (flags & 0x08) at += 2;  // rich-text run count
  if (flags & 0x04) at += 4;  // size of the phonetic block
  bool wide = (flags & 1) != 0;
  Bytes data = r.data;
  std::string text;
  while (true) {
    if (at > data.size()) return std::nullopt;
    // Takes what this record holds: with 10 wide characters due and 12 bytes left, 6 are read and
    // 4 remain for the next record. The bound also guarantees that Biff8Chars has a value to
    // dereference.
    const std::size_t fits = std::min(count, (data.size() - at) / (wide ? 2 : 1));
    text += *Biff8Chars(data, at, fits, wide);
    count -= fits;
    if (count == 0) return text;
    Record next;
    // Peeking first leaves a record of another type in place. An empty CONTINUE cannot go on with
    // the text, as it lacks the flags byte.
    if (!records.Peek(next) || next.type != kContinue || next.data.empty()) return std::nullopt;
    records.Next(next);
    data = next.data;
    // Each continuation states its own character width, so a text may change from one byte to two
    // in the middle; the characters start after that byte.
    wide = (U8(data, 0) & 1) != 0;
    at = 1;
  }
}

// The bytes of a record and the CONTINUE records after it, read as one run, where a text's
// characters that go on in the next record are preceded there by a fresh flags byte.
class Pieces {
 public:
  explicit Pieces(std::vector<Bytes> pieces) : pieces_(std::move(pieces)) {}
  // Steps over used-up and empty pieces. Byte and Skip move on through this, while Chars must look
  // at the boundary itself, because there the next piece starts with a flags byte that is not part
  // of the text.
  bool AtEnd() {
    while (piece_ < pieces_.size() && at_ == pieces_[piece_].size()) Advance();
    return piece_ == pieces_.size();
  }
  // Does not move to the next piece after taking a piece's last byte. If a text's header ends
  // exactly there, Chars still sees the boundary and reads the flags byte behind it.
  bool Byte(unsigned char& b) {
    if (AtEnd()) return false;
    b = U8(pieces_[piece_], at_++);
    return true;
  }
  // Little-endian, and the bytes may lie in two pieces. At most four fit in `value`.
  bool Number(std::size_t bytes, uint32_t& value) {
    value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      unsigned char b = 0;
      if (!Byte(b)) return false;
      value |= static_cast<uint32_t>(b) << (8 * i);
    }
    return true;
  }
  // Crosses pieces without expecting a flags byte, which only continued characters have.
  bool Skip(std::size_t bytes) {
    while (bytes > 0) {
      if (AtEnd()) return false;
      const std::size_t n = std::min(bytes, pieces_[piece_].size() - at_);
      at_ += n;
      bytes -= n;
    }
    return true;
  }
  // `count` characters, two bytes each when `wide`.
  bool Chars(std::size_t count, bool wide, std::string& out) {
    while (count > 0) {
      // The position is at a boundary with characters still due, so the new piece's flags byte
      // replaces the width given by the caller.
      if (piece_ < pieces_.size() && at_ == pieces_[piece_].size()) {
        Advance();
        unsigned char flags = 0;
        if (piece_ == pieces_.size() || !Byte(flags)) return false;
        wide = (flags & 1) != 0;
      }
      if (piece_ == pieces_.size()) return false;
      const std::size_t fits = std::min(count, (pieces_[piece_].size() - at_) / (wide ? 2 : 1));
      // Without this return the loop would not end, as nothing would move forward.
      if (fits == 0) return false;  // half a character
      out += *Biff8Chars(pieces_[piece_], at_, fits, wide);
      at_ += wide ? 2 * fits : fits;
      count -= fits;
    }
    return true;
  }

 private:
  void Advance() {
    ++piece_;
    at_ = 0;
  }
  std::vector<Bytes> pieces_;
  std::size_t piece_ = 0, at_ = 0;
};

// A record with the CONTINUE records that follow it.
std::vector<Bytes> WithContinues(const Record& r, Records& records) {
  // Stops before the first record of another type, which the caller's loop then reads as usual.
  // The pieces are views, so no text is copied.
  std::vector<Bytes> pieces{r.data};
  Record next;
  while (records.Peek(next) && next.type == kContinue) {
    records.Next(next);
    pieces.push_back(next.data);
  }
  return pieces;
}

// The shared texts of a BIFF8 workbook: a count, then each text with its flags, rich-text runs and
// phonetic block. False when a text is cut short.
bool ReadSharedStrings(Pieces p, std::vector<std::string>& out) {
  uint32_t total = 0, unique = 0;
  if (!p.Number(4, total) || !p.Number(4, unique)) return false;
  // Fewer texts than announced are accepted when the data ends between two of them; ReadSheet
  // checks each cell's index against the texts really read.
  while (out.size() < unique && !p.AtEnd()) {
    uint32_t count = 0, runs = 0, phonetic = 0;
    unsigned char flags = 0;
    if (!p.Number(2, count) || !p.Byte(flags)) return false;
    // The sizes of the rich-text runs and the phonetic block stand before the characters, their
    // contents after them. Both must be read and skipped, or the next text would start at the
    // wrong byte. A run takes four bytes, so 3 runs skip 12.
    if ((flags & 0x08) && !p.Number(2, runs)) return false;
    if ((flags & 0x04) && !p.Number(4, phonetic)) return false;
    std::string text;
    if (!p.Chars(count, (flags & 1) != 0, text) || !p.Skip(4 * std::size_t{runs}) || !p.Skip(phonetic)) return false;
    out.push_back(std::move(text));
  }
  return true;
}

// The text of a LABEL or RSTRING record from byte 6 on; nullopt when it does not fit.
std::optional<std::string> LabelText(Bytes data, int version) {
  // The length is at byte 6. BIFF8 puts a flags byte at 8 and the characters from 9; BIFF5 has the
  // characters from 8.
  if (data.size() < 8) return std::nullopt;
  const std::size_t count = U16(data, 6);
  if (version == 8) {
    if (data.size() < 9) return std::nullopt;
    return Biff8Chars(data, 9, count, (U8(data, 8) & 1) != 0);
  }
  if (data.size() - 8 < count) return std::nullopt;
  return Cp1252(data.substr(8, count));
}

// An RK number: 30 bits of an integer or of a double's high end, perhaps divided by 100.
WorkbookFacts::Value RkValue(uint32_t rk) {
  WorkbookFacts::Value v;
  // Bit 1 marks an integer in the upper 30 bits: 0x192 is 402, and 402 >> 2 gives 100. The shift
  // is done on a signed number so that negative values stay negative: 0xFFFFFFFE gives -1.
  if (rk & 2) {
    v.number = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    v.kind = WorkbookFacts::Value::Kind::Integer;
  } else {
    // The upper 30 bits are the top of a double whose other bits are zero: 0x3FF00000 gives 1.0.
    const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&v.number, &bits, sizeof bits);
  }
  // Bit 0 asks for the division, after which an integer may have decimals and its kind changes to
  // Number: 49383 holds 12345 and gives 123.45.
  if (rk & 1) {
    v.number /= 100;
    v.kind = WorkbookFacts::Value::Kind::Number;
  }
  return v;
}

// The records that describe one cell and begin with row, column and format index, two bytes each.
// MULRK and MULBLANK hold several cells in another layout and are handled apart.
bool IsCellRecord(uint16_t type) {
  switch (type) {
    case kBlank: case kNumber: case kLabel: case kBoolErr: case kRK: case kLabelSST: case kRString: case kFormula:
      return true;
    default:
      return false;
  }
}

// The text of a boolean or error constant; nullopt for an error code that does not exist.
std::optional<std::string> ConstantText(uint8_t value, bool isError) {
  if (!isError) return value ? "TRUE" : "FALSE";
  switch (value) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return std::nullopt;
  }
}

// `calculated`: a spreadsheet calculated the workbook before saving it. Writers that never
// calculate store the empty text as the result of every formula.
FormulaResult StoredResult(Bytes data, bool calculated) {
  FormulaResult result;
  // The caller must have checked the record's length. 0xFFFF in the top two bytes of the result
  // cannot belong to a finite double, so it marks a result that is no number; byte 6 then gives
  // the kind and byte 8 the value of a boolean or error.
  if (U16(data, 12) == 0xFFFF) {
    switch (U8(data, 6)) {
      case 0: result.kind = FormulaResult::Kind::Text; break;  // the STRING record after it holds the text
      case 1:
        result.kind = FormulaResult::Kind::Boolean;
        result.number = U8(data, 8) ? 1 : 0;
        break;
      case 2:
        if (auto text = ConstantText(U8(data, 8), true)) {
          result.kind = FormulaResult::Kind::Error;
          result.text = *text;
        }
        break;
      case 3:
        // The empty text has no STRING record after it. In a workbook that was not calculated the
        // kind stays None, so that it does not pass for a real result.
        if (calculated) result.kind = FormulaResult::Kind::Text;
        break;
      default: break;
    }
    return result;
  }
  uint64_t bits = static_cast<uint64_t>(U32(data, 6)) | (static_cast<uint64_t>(U32(data, 10)) << 32);
  std::memcpy(&result.number, &bits, sizeof bits);
  if (std::isfinite(result.number)) result.kind = FormulaResult::Kind::Number;
  return result;
}

// A cell's earlier value, when a later record gives it another.
void Forget(WorkbookFacts& facts, std::pair<uint16_t, uint16_t> at) {
  // Clearing all three maps keeps a cell from being in more than one of them. A later blank record
  // thus also removes the cell's value.
  facts.formulas.erase(at);
  facts.constants.erase(at);
  facts.values.erase(at);
}

// Format indexes that could apply to A3, from its own cell record, its row and its column.
// ReadWorkbookStream takes the first that is present, in that order.
struct A3Formats {
  std::optional<uint16_t> cell, row, column;
};

Trouble ReadSheet(Bytes stream, uint32_t offset, int version, bool calculated, WorkbookFacts& facts,
                  A3Formats& a3) {
  if (offset >= stream.size()) return Trouble::Damaged;
  Records records(stream, offset);
  Record r;
  if (!records.Next(r) || r.type != kBOF) return Trouble::Damaged;
  // The sheet's own BOF is already read, so depth 1 is the sheet itself, and the loop ends at its
  // matching EOF. A BOF inside opens a nested part whose records are passed over.
  int depth = 1;
  std::optional<std::pair<uint16_t, uint16_t>> awaitingText;
  while (depth > 0) {
    // A stream that stops after a whole record, without the closing EOF, is still accepted.
    if (!records.Next(r)) return records.damaged ? Trouble::Damaged : Trouble::None;
    if (r.type == kBOF) {
      ++depth;
      continue;
    }
    if (r.type == kEOF) {
      --depth;
      continue;
    }
    if (depth > 1) continue;  // an embedded chart
    // The text of the last formula whose result was marked as text. StringRecordText also takes
    // the CONTINUE records, so the loop goes on behind them.
    if (r.type == kString && awaitingText) {
      auto text = StringRecordText(r, version, records);
      if (!text) return Trouble::Damaged;
      facts.formulas[*awaitingText].text = *text;
      awaitingText.reset();
      continue;
    }
    // A shared formula, array or table record may stand between a formula and its STRING record,
    // so these keep the wait going. Any other record at this depth ends it.
    if (r.type != kSharedFormula && r.type != kArray && r.type != kTable && awaitingText) {
      facts.formulas[*awaitingText].kind = FormulaResult::Kind::None;  // the text was never stored
      awaitingText.reset();
    }
    if (IsCellRecord(r.type)) {
      if (r.data.size() < 6) return Trouble::Damaged;
      const uint16_t row = U16(r.data, 0), column = U16(r.data, 2);
      // Rows and columns count from 0, so this is A3.
      if (row == 2 && column == 0) a3.cell = U16(r.data, 4);
      Forget(facts, {row, column});
      using Value = WorkbookFacts::Value;
      if (r.type == kNumber) {
        if (r.data.size() < 14) return Trouble::Damaged;
        Value v;
        const uint64_t bits = static_cast<uint64_t>(U32(r.data, 6)) | (static_cast<uint64_t>(U32(r.data, 10)) << 32);
        std::memcpy(&v.number, &bits, sizeof bits);
        if (!std::isfinite(v.number)) return Trouble::Damaged;
        facts.values[{row, column}] = v;
      } else if (r.type == kRK) {
        if (r.data.size() < 10) return Trouble::Damaged;
        facts.values[{row, column}] = RkValue(U32(r.data, 6));
      } else if (r.type == kLabel || r.type == kRString) {
        auto text = LabelText(r.data, version);
        if (!text) return Trouble::Damaged;
        Value v;
        v.kind = Value::Kind::Text;
        v.text = std::move(*text);
        facts.values[{row, column}] = std::move(v);
      } else if (r.type == kLabelSST) {
        // The shared texts were loaded from the workbook-wide records before the sheet is read, so
        // the index can be checked here and users of `shared` need no check of their own.
        if (r.data.size() < 10 || U32(r.data, 6) >= facts.sharedStrings.size()) return Trouble::Damaged;
        Value v;
        v.kind = Value::Kind::Shared;
        v.shared = U32(r.data, 6);
        facts.values[{row, column}] = v;
      } else if (r.type == kFormula) {
        if (r.data.size() < 20) return Trouble::Damaged;
        FormulaResult result = StoredResult(r.data, calculated);
        // Kind Text alone is not enough: the empty text, with 3 in byte 6, has it too but brings
        // no STRING record. Waiting for one would turn its kind back to None.
        if (result.kind == FormulaResult::Kind::Text && U8(r.data, 6) == 0) awaitingText = std::make_pair(row, column);
        facts.formulas[{row, column}] = result;
      } else if (r.type == kBoolErr) {
        if (r.data.size() < 8) return Trouble::Damaged;
        // Byte 7 tells an error from a boolean, byte 6 holds the value.
        auto text = ConstantText(U8(r.data, 6), U8(r.data, 7) != 0);
        if (!text) return Trouble::Damaged;
        facts.constants[{row, column}] = *text;
      }
    } else if (r.type == kMulRK || r.type == kMulBlank) {
      // Six bytes are fixed, four before the cells and two after them. A MULRK cell has a format
      // index and an RK number, a MULBLANK cell just the index. The number of cells follows from
      // the length: a MULRK of 24 bytes holds (24 - 6) / 6 = 3.
      const std::size_t each = r.type == kMulRK ? 6 : 2;
      if (r.data.size() < 6 || (r.data.size() - 6) % each != 0) return Trouble::Damaged;
      const uint16_t row = U16(r.data, 0), first = U16(r.data, 2);
      // A3 is in column 0, so it can only be the first cell of the run.
      if (row == 2 && first == 0 && r.data.size() > 6) a3.cell = U16(r.data, 4);
      const std::size_t cells = (r.data.size() - 6) / each;
      // Keeps first + i within 16 bits, so the cast below cannot wrap round to the columns at the
      // left.
      if (first + cells > 0x10000) return Trouble::Damaged;
      for (std::size_t i = 0; i < cells; ++i) {
        const std::pair<uint16_t, uint16_t> at{row, static_cast<uint16_t>(first + i)};
        Forget(facts, at);
        // The RK number comes after the cell's two-byte format index: that of the second cell is
        // at 4 + 6 + 2 = 12.
        if (r.type == kMulRK) facts.values[at] = RkValue(U32(r.data, 4 + 6 * i + 2));
      }
    } else if (r.type == kRow) {
      if (r.data.size() < 16) return Trouble::Damaged;
      // The row's format counts only when the flag 0x0080 is set; its index is in the low 12 bits.
      if (U16(r.data, 0) == 2 && (U16(r.data, 12) & 0x0080)) a3.row = U16(r.data, 14) & 0x0FFF;
    } else if (r.type == kColInfo) {
      if (r.data.size() < 10) return Trouble::Damaged;
      // Only a column range that starts at column 0 can cover A3, and the first such record is
      // kept.
      if (U16(r.data, 0) == 0 && !a3.column) a3.column = U16(r.data, 6);
    }
  }
  // The sheet's EOF leaves the loop body before the check for a missing text, so a formula still
  // waiting at that point is settled here.
  if (awaitingText) facts.formulas[*awaitingText].kind = FormulaResult::Kind::None;
  return Trouble::None;
}

// A zip file is a newer workbook when it holds the "xl/" part of one; an OpenDocument spreadsheet
// or any other zip is not a workbook. A zip whose directory cannot be read is taken for a workbook.
Trouble ZipTrouble(Bytes file) {
  constexpr std::size_t kEndSize = 22, kEntrySize = 46;
  const std::size_t last = file.size() < kEndSize ? 0 : file.size() - kEndSize;
  // Looks for the directory's end record from the back, since a comment of up to 0xFFFF bytes may
  // follow it. The test and decrement in one let the body run for position 0 too without wrapping
  // below it.
  for (std::size_t end = last + 1; file.size() >= kEndSize && end-- > 0 && last - end <= 0xFFFF;) {
    if (file.substr(end, 4) != Bytes("PK\x05\x06", 4)) continue;
    const uint16_t entries = U16(file, end + 10);
    std::size_t at = U32(file, end + 16);
    for (uint16_t i = 0; i < entries; ++i) {
      // Comparing `at` with `end` first keeps the subtraction from wrapping. A broken entry leaves
      // the loop with the question open, and the last line of the function decides.
      if (at > end || end - at < kEntrySize || file.substr(at, 4) != Bytes("PK\x01\x02", 4)) break;
      const std::size_t nameLength = U16(file, at + 28);
      if (file.substr(at + kEntrySize, std::min<std::size_t>(nameLength, 3)) == "xl/") return Trouble::NewerXlsx;
      at += kEntrySize + nameLength + U16(file, at + 30) + U16(file, at + 32);
      // Only after all entries have been read without an "xl/" name is it certain that this is no
      // workbook.
      if (i + 1 == entries) return Trouble::NotAWorkbook;
    }
    break;
  }
  // Reached when the directory gave no answer. An OpenDocument file has "mimetype" as its first
  // entry, whose name starts at byte 30, after the fixed part of the entry's header.
  return file.size() >= 38 && file.substr(30, 8) == "mimetype" ? Trouble::NotAWorkbook : Trouble::NewerXlsx;
}

}  // namespace

Trouble WorkbookStream(std::string_view file, std::string& stream) {
  if (file.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return ZipTrouble(file);
  CompoundFile compound(file);
  Trouble t = compound.Open();
  if (t != Trouble::None) return t;
  // The optional has a value as soon as an entry with the name exists, even if its stream is
  // broken, so Damaged is passed on here rather than taken for a missing stream.
  if (auto found = compound.Stream({"Workbook", "Book"}, stream)) return *found;
  // A newer workbook saved with a password is a compound file holding the encrypted package.
  std::string ignored;
  if (compound.Stream({"EncryptedPackage"}, ignored)) return Trouble::PasswordProtected;
  return Trouble::NotAWorkbook;
}

Trouble ReadWorkbookStream(std::string_view stream, WorkbookFacts& facts) {
  facts = WorkbookFacts{};
  Records records(stream, 0);
  Record r;
  if (!records.Next(r)) return Trouble::Damaged;
  // The older formats begin with BOF records of their own types, so they are told apart before the
  // check that would call them damaged.
  for (uint16_t old : kOldBOFs)
    if (r.type == old) return Trouble::TooOld;
  if (r.type != kBOF || r.data.size() < 4) return Trouble::Damaged;
  const uint16_t version = U16(r.data, 0);
  facts.version = version == 0x0600 ? 8 : version == 0x0500 ? 5 : 0;
  if (facts.version == 0) return Trouble::Damaged;

  std::vector<std::string> fonts;
  std::vector<std::optional<uint16_t>> formats;  // the font index of each XF record
  std::vector<Sheet> sheets;
  std::optional<uint16_t> currentTab;
  bool calculated = false;
  // Reads the workbook-wide records up to their EOF. The sheets behind it are reached by offset,
  // not by reading on.
  while (records.Next(r) && r.type != kEOF) {
    switch (r.type) {
      case kRecalcId:
        calculated = true;
        break;
      case kFilePass:
        return Trouble::PasswordProtected;
      case kFont:
        // A font whose name cannot be read is added as "" so that the later ones keep their index;
        // format records below are treated likewise.
        fonts.push_back(FontName(r, facts.version));
        break;
      case kXF:
        formats.push_back(r.data.size() >= 2 ? std::optional<uint16_t>(U16(r.data, 0)) : std::nullopt);
        break;
      case kBoundSheet: {
        Sheet sheet;
        if (!ReadBoundSheet(r, facts.version, sheet)) return Trouble::Damaged;
        sheets.push_back(sheet);
        break;
      }
      case kSST:
        // Only BIFF8 has this table, and a second one after a filled one is refused. WithContinues
        // moves the cursor past the CONTINUE records, so the loop does not meet them.
        if (facts.version != 8 || !facts.sharedStrings.empty() ||
            !ReadSharedStrings(Pieces(WithContinues(r, records)), facts.sharedStrings))
          return Trouble::Damaged;
        break;
      case kWindow1:
        if (r.data.size() < 12) return Trouble::Damaged;
        // The first window decides when the workbook was saved with several.
        if (!currentTab) currentTab = U16(r.data, 10);
        break;
      default:
        break;
    }
  }
  if (records.damaged || sheets.empty()) return Trouble::Damaged;
  for (const Sheet& s : sheets) facts.sheetNames.push_back(s.name);
  // An active tab beyond the last sheet, or none at all, falls back to the first sheet. `sheets`
  // is not empty here, so index 0 exists.
  facts.activeSheet = currentTab && *currentTab < sheets.size() ? *currentTab : 0;

  A3Formats a3;
  Trouble t = ReadSheet(stream, sheets[facts.activeSheet].offset, facts.version, calculated, facts, a3);
  if (t != Trouble::None) return t;

  // The cell's own format goes before the row's, and the row's before the column's; 15 is the
  // default cell format when none of them is given.
  const uint16_t xf = a3.cell ? *a3.cell : a3.row ? *a3.row : a3.column ? *a3.column : 15;
  if (facts.version != 0 && xf < formats.size() && formats[xf]) {
    // Font index 4 was never written; the fifth FONT record has index 5.
    const uint16_t font = *formats[xf];
    if (font != 4) {
      // Index 5 thus finds fonts[4], while 0 to 3 are used as they are. An index without a record
      // leaves the name empty.
      const std::size_t record = font > 4 ? font - 1u : font;
      if (record < fonts.size()) facts.fontNameOfA3 = fonts[record];
    }
  }
  return Trouble::None;
}

// Clears facts before the first step, so that a file refused there leaves no values from an
// earlier one. The stream can be dropped at the end because facts holds its own strings.
Trouble ReadWorkbookFile(std::string_view file, WorkbookFacts& facts) {
  facts = WorkbookFacts{};
  std::string stream;
  Trouble t = WorkbookStream(file, stream);
  if (t != Trouble::None) return t;
  return ReadWorkbookStream(stream, facts);
}

}  // namespace biff
