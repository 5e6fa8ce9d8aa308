// The URL encoder and decoder, the hexadecimal text of bytes, the current
// directories and path normalisation (against a fixed directory installed
// through the directory provider, so the Windows-style cases run everywhere).
#include "dvl/core/value.h"
#include "dvl/text/current_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace dvl {
namespace {

// Builds the string from an explicit length, since decoded results in these tests contain zero
// bytes that would end a C string early.
std::string textOf(Value &v) {
  int32_t n = v.length();
  return std::string(reinterpret_cast<const char *>(v.data()), size_t(n));
}

// Passes the size along so that a zero byte in the input reaches the value.
Value textValue(const std::string &s) {
  Value v;
  v.setText(s.data(), uint32_t(s.size()));
  return v;
}

// Counts change notifications. A call made while the base constructor runs would not reach this
// override, so the count covers only what happens after construction.
class CountingValue : public Value {
public:
  int changes = 0;
  using Value::Value;
  void changed() override { ++changes; }
};

// Uses std::string rather than C strings because some rows contain zero bytes. Those rows give the
// length explicitly.
struct TextRow {
  const char *name;
  std::string input;
  std::string expected;
};

TEST(UrlDecode, DecodesWholeTextWithoutSelection) {
  // An escape takes up to two bytes after the percent sign, and its value is built from the
  // hexadecimal digits before the first other byte. In "%4g1" the value is 4, "g" is swallowed and
  // "1" remains. In "%+1" the plus has already become a space, so there is no digit and both bytes
  // go, giving one zero byte. The expected "\x04" and "1" are separate literals because a joined
  // one would be read as a single escape, 0x041.
  const std::vector<TextRow> rows = {
      {"plus and escapes", "a+b%41%2Bc", "a bA+c"},
      {"escaped percent is not decoded again", "%2541", "%41"},
      {"one digit at the end", "x%4", std::string("x\x04", 2)},
      {"lone percent at the end", "ab%", std::string("ab\0", 3)},
      {"two non-digits give byte 0", "%zzq", std::string("\0q", 2)},
      {"digits stop at a non-digit, both bytes taken", "%4g1",
       std::string("\x04"
                   "1",
                   2)},
      {"lower-case digits", "%2f%ff", "/\xFF"},
      {"plus inside an escape is a space first", "%+1", std::string("\0", 1)},
      {"empty", "", ""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Value v = textValue(row.input);
    v.urlDecode();
    EXPECT_EQ(textOf(v), row.expected);
    // The unset selection is stored as 0 and the decoded length, so the result ends up selected.
    EXPECT_EQ(v.selBegin, 0);
    EXPECT_EQ(v.selEnd, int32_t(row.expected.size()));
  }
}

TEST(UrlEncode, EncodesWholeTextWithoutSelection) {
  // A CR and an LF side by side, in either order, count as one break and become %0D%0A, while two
  // equal ones are two breaks. Bytes are classified without their top bit but written whole: 0xC1
  // is looked up as 0x41, "A", and stays, while 0xFF is looked up as 0x7F and is escaped.
  const std::vector<TextRow> rows = {
      {"space, mark and slash", "a b.c/d", "a+b.c%2Fd"},
      {"keep list and word characters stay", "(x)-y_z~!*'", "(x)-y_z~!*'"},
      {"lone LF", "a\nb", "a%0D%0Ab"},
      {"lone CR", "a\rb", "a%0D%0Ab"},
      {"CR LF is one line break", "a\r\nb", "a%0D%0Ab"},
      {"LF CR is one line break", "a\n\rb", "a%0D%0Ab"},
      {"CR CR are two line breaks", "a\r\rb", "a%0D%0A%0D%0Ab"},
      {"byte 0xFF", "\xFF", "%FF"},
      {"byte 0xC1 reads as A and stays", "\xC1", "\xC1"},
      {"control byte and percent and plus", std::string("\0%+", 3), "%00%25%2B"},
      {"empty", "", ""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Value v = textValue(row.input);
    v.urlEncode();
    EXPECT_EQ(textOf(v), row.expected);
    EXPECT_EQ(v.selBegin, 0);
    EXPECT_EQ(v.selEnd, int32_t(row.expected.size()));
  }
}

// CR and LF are left out because a lone one is encoded as the pair and so cannot come back as it
// was. For the rest it matters that a real plus is escaped, since an unescaped one decodes to a
// space.
TEST(UrlEncode, DecodingGivesBackEveryByteButLineBreaks) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n')
      all.push_back(static_cast<char>(b));
  Value v = textValue(all);
  v.urlEncode();
  v.unselect();
  v.urlDecode();
  EXPECT_EQ(textOf(v), all);
}

TEST(UrlCoding, RewritesOnlyTheSelectionAndSelectsTheResult) {
  Value v("[a b]");
  v.selBegin = 1;
  v.selEnd = 4;
  v.urlEncode();
  EXPECT_EQ(textOf(v), "[a+b]");
  v.selBegin = 1;
  v.selEnd = 4;
  v.urlDecode();
  EXPECT_EQ(textOf(v), "[a b]");

  // The two escapes take 6 bytes and decode to 2, so the selection end moves from 7 to 3 and the
  // "y" behind it closes up.
  Value w("x%41%42y");
  w.selBegin = 1;
  w.selEnd = 7;
  w.urlDecode();
  EXPECT_EQ(textOf(w), "xABy");
  EXPECT_EQ(w.selBegin, 1);
  EXPECT_EQ(w.selEnd, 3);
}

// The digits go into a new value. A text source keeps its bytes, which the last check of each row
// confirms.
TEST(ToHex, TwoUpperCaseDigitsPerByte) {
  const std::vector<TextRow> rows = {
      {"two bytes", "\x0A\xFF", "0AFF"},
      {"empty", "", ""},
      {"every nibble", "\x01\x23\x45\x67\x89\xAB\xCD\xEF", "0123456789ABCDEF"},
      {"longer than the inline area", std::string(40, 'Z'),
       [] {
         std::string s;
         for (int i = 0; i < 40; ++i)
           s += "5A";
         return s;
       }()},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Value v = textValue(row.input);
    Value hex = toHex(v);
    EXPECT_EQ(hex.tag, Text);
    EXPECT_EQ(textOf(hex), row.expected);
    EXPECT_EQ(textOf(v), row.input); // the source is left as it was
  }
}

// The digits come from the characters "1" and "2", bytes 0x31 and 0x32, not from the number 12.
// The source is left as text.
TEST(ToHex, ConvertsANumberToItsTextFirst) {
  Value v(12);
  Value hex = toHex(v);
  EXPECT_EQ(textOf(hex), "3132");
  EXPECT_EQ(v.tag, Text);
}

// A fixed set of current directories for the tests below.
std::string fakeCurrent;
// Every drive number passed to the provider, in call order, so a test can check which drive was
// asked for and that none was.
std::vector<int> drivesAsked;

// Drive 0 means the process directory and 1 upwards are the letters from A, so 3 is C and 4 is D.
// It answers with backslashes to show that callers convert them, and with an empty text for drives
// that have no directory.
Value fakeDirectory(int drive) {
  drivesAsked.push_back(drive);
  if (drive == 0 || drive == 3) // the process, drive C
    return textValue(fakeCurrent);
  if (drive == 4)
    return Value("D:\\dev\\");
  return textValue("");
}

// Installs the provider and resets the shared globals before each test. TearDown runs even after a
// failed check, and passing nullptr there matters: the platform test below does not use this
// fixture and needs the real directories.
class WithFakeDirectory : public ::testing::Test {
protected:
  void SetUp() override {
    fakeCurrent = "C:\\work\\dir";
    drivesAsked.clear();
    detail::setDirectoryProvider(fakeDirectory);
  }
  void TearDown() override { detail::setDirectoryProvider(nullptr); }
};

using CurrentDirectory = WithFakeDirectory;

TEST_F(CurrentDirectory, ReportsForwardSlashesAndAsksTheNamedDrive) {
  Value cwd = currentDirectory();
  EXPECT_EQ(cwd.tag, Text);
  EXPECT_EQ(textOf(cwd), "C:/work/dir");

  struct Row {
    const char *name;
    std::string drive;
    std::vector<int> asked;
    std::string expected;
  };
  // The letter is turned into its number whatever its case: "Q" asks for 17. An empty argument
  // asks for 0, while "1" must return empty without asking the provider at all.
  const std::vector<Row> rows = {
      {"lower-case letter", "d", {4}, "D:/dev/"},
      {"only the first character counts", "Cxyz", {3}, "C:/work/dir"},
      {"empty argument is the current directory", "", {0}, "C:/work/dir"},
      {"unknown drive gives empty", "Q", {17}, ""},
      {"a non-letter names no drive", "1", {}, ""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // The list still holds the calls of the previous row, and for the first row the one made by
    // currentDirectory above.
    drivesAsked.clear();
    Value drive = textValue(row.drive);
    Value dir = driveDirectory(drive);
    EXPECT_EQ(textOf(dir), row.expected);
    EXPECT_EQ(drivesAsked, row.asked);
  }
}

TEST(PlatformDirectory, MatchesTheProcessWorkingDirectory) {
  Value cwd = currentDirectory();
  std::string text = textOf(cwd);
  // generic_string writes forward slashes on each platform, which is the form currentDirectory
  // returns.
  EXPECT_EQ(text, std::filesystem::current_path().generic_string());
  EXPECT_EQ(text.find('\\'), std::string::npos);
#ifdef _WIN32
  // Asks for the drive the process is on, since only that one is sure to have the same directory
  // as the process.
  char letter[2] = {text.empty() ? 'C' : text[0], 0};
#else
  char letter[2] = {'C', 0}; // no drives: every drive is the current directory
#endif
  Value drive(letter);
  Value dir = driveDirectory(drive);
  EXPECT_EQ(textOf(dir), text);

#ifdef _WIN32
  // A drive that is not there gives an empty text, not the C runtime's
  // invalid-parameter handler.
  DWORD present = GetLogicalDrives();
  // Bit 0 of the mask stands for A, so 25 tests Z. The first missing drive found is enough, and if
  // all 26 exist nothing is checked here.
  for (int i = 25; i >= 0; --i) {
    if ((present & (DWORD(1) << i)) == 0) {
      char absent[2] = {static_cast<char>('A' + i), 0};
      Value missing(absent);
      Value none = driveDirectory(missing);
      EXPECT_EQ(textOf(none), "");
      break;
    }
  }
#endif
}

using NormalizePath = WithFakeDirectory;

TEST_F(NormalizePath, MakesAbsoluteAndCanonical) {
  struct Row {
    const char *name;
    std::string current; // as the platform writes it
    std::string input;
    std::string expected;
  };
  const std::string cwd = "C:\\work\\dir";
  // A ".." removes one segment but never part of the root. From C:/work/dir, "a/../../../.." has
  // three segments to remove and the fourth ".." does nothing. For network paths the server and
  // share belong to the root, so "..\\..\\f" from //srv/share/dir loses only dir. "d:x\\y" starts
  // from the directory of drive D, and "Q:x" finds none and becomes "/x" without its letter.
  const std::vector<Row> rows = {
      {"relative with parent", cwd, "..\\data\\f.txt", "C:/work/data/f.txt"},
      {"rooted without drive takes the drive", cwd, "\\tmp\\x", "C:/tmp/x"},
      {"dot and empty segments, trailing slash", cwd, "D:/a/./b//c/", "D:/a/b/c"},
      {"parent of the root keeps the root", cwd, "C:/..", "C:/"},
      {"last segment 0 survives", cwd, "C:/data/0", "C:/data/0"},
      {"leading parent is dropped", cwd, "C:/../x", "C:/x"},
      {"plain name", cwd, "f.txt", "C:/work/dir/f.txt"},
      {"empty path is the current directory", cwd, "", "C:/work/dir"},
      {"dot is the current directory", cwd, ".", "C:/work/dir"},
      {"climbing past the root stops there", cwd, "a/../../../..", "C:/"},
      {"dots in names are names", cwd, "C:/.../..x/x..", "C:/.../..x/x.."},
      {"drive-relative, letter upper-cased", cwd, "d:x\\y", "D:/dev/x/y"},
      {"drive without a current directory", cwd, "Q:x", "/x"},
      {"current directory with trailing slash", "C:\\", "a", "C:/a"},
      {"network path keeps its root", cwd, "\\\\srv\\share\\a\\..\\b", "//srv/share/b"},
      {"network root alone", cwd, "//srv/share", "//srv/share"},
      {"network root cannot be climbed", cwd, "//srv/share/..", "//srv/share/"},
      {"network current directory, rooted", "\\\\srv\\share\\dir", "\\x", "//srv/share/x"},
      {"network current directory, relative", "\\\\srv\\share\\dir", "..\\..\\f", "//srv/share/f"},
      {"network current directory without share", "\\\\srv", "/x", "//srv/x"},
      {"no current directory: relative", "", "f.txt", "/f.txt"},
      {"no current directory: rooted", "", "/tmp/./x", "/tmp/x"},
      {"POSIX current directory", "/home/u", "f/../g", "/home/u/g"},
      {"POSIX rooted path stays", "/home/u", "/etc//x/", "/etc/x"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // Overrides the directory from SetUp for this row. The provider reads the global when it is
    // called, so it need not be installed again.
    fakeCurrent = row.current;
    Value v = textValue(row.input);
    v.normalizePath();
    EXPECT_EQ(textOf(v), row.expected);
    EXPECT_EQ(v.selBegin, 0);
    EXPECT_EQ(v.selEnd, int32_t(row.expected.size()));
  }
}

// The 4 selected bytes "..\f" become the 9 bytes "C:/work/f", so the selection runs from 1 to 10
// and the brackets around it stay.
TEST_F(NormalizePath, RewritesTheSelectionAndReportsTheChangeOnceMore) {
  CountingValue v("<..\\f>");
  v.selBegin = 1;
  v.selEnd = 5;
  v.normalizePath();
  EXPECT_EQ(textOf(v), "<C:/work/f>");
  EXPECT_EQ(v.selBegin, 1);
  EXPECT_EQ(v.selEnd, 10);
  // One from writing the result back, one more at the end.
  EXPECT_EQ(v.changes, 2);
}

} // namespace
} // namespace dvl
