// Values on the console streams, and the clock value.
#include "dvl/io/clock_value.h"
#include "dvl/io/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

using dvl::Value;

std::string textOf(dvl::Blob &b) {
  // length() comes first, in a statement of its own, because it turns a number into its text: 2
  // then counts as one character, not as eight bytes.
  int32_t n = b.length();
  return std::string(reinterpret_cast<const char *>(b.textData()), static_cast<size_t>(n));
}

// Hands out a fixed text, then fails the way a broken device does: the
// stream sees an exception from its buffer and sets badbit. After a few
// failures it reports the end of input, so that a reader that keeps
// retrying a broken stream ends and is caught by the count.
class BreakingBuf : public std::streambuf {
public:
  explicit BreakingBuf(std::string text) : text_(std::move(text)) {
    // The whole text is readable at once, so underflow() is first called when a reader wants more
    // than that.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }
  int breaks() const { return breaks_; }

protected:
  int_type underflow() override {
    // Calls one to three throw and the fourth reports the end, so a count above 1 shows that the
    // reader tried again.
    if (++breaks_ > 3)
      return traits_type::eof();
    throw std::ios_base::failure("device gone");
  }

private:
  std::string text_;
  int breaks_ = 0;
};

// Accepts a few bytes, then refuses more.
class FullBuf : public std::streambuf {
public:
  // There is no overflow() here, and the inherited one refuses every byte, so writing stops for
  // good after the fourth.
  FullBuf() { setp(room_, room_ + sizeof room_); }
  std::string written() const { return std::string(room_, static_cast<size_t>(pptr() - room_)); }

private:
  char room_[4];
};

// A value that delivers its content in pieces, as a file stream does.
class PiecewiseValue : public Value {
public:
  explicit PiecewiseValue(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  bool startReading() override {
    next_ = 0;
    return nextPiece(false);
  }
  // The append flag is ignored: each piece replaces the one before. A reader must therefore use a
  // piece before it asks for the next.
  bool nextPiece(bool) override {
    if (next_ >= pieces_.size())
      return false;
    setText(pieces_[next_].data(), static_cast<uint32_t>(pieces_[next_].size()));
    ++next_;
    return true;
  }

private:
  std::vector<std::string> pieces_;
  size_t next_ = 0;
};

TEST(ConsoleInput, ReadsLinesWholeAndThenEmpty) {
  const std::string thirtyOne(31, 'a');
  const std::string thirtyTwo(32, 'b');
  // The first read takes up to 31 characters and a further one up to 127, so this line of 158
  // fills both exactly and the row after it needs a third.
  const std::string firstPlusOneStep(31 + 127, 'c');
  const std::string threeHundred = [] {
    std::string s;
    for (int i = 0; i < 300; ++i)
      s += static_cast<char>('0' + i % 10);
    return s;
  }();
  struct Row {
    const char *name;
    std::string input;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"empty input", "", {}},
      {"empty line", "\nabc\n", {"", "abc"}},
      {"31 characters fit the first read", thirtyOne + "\nx\n", {thirtyOne, "x"}},
      {"32 characters need a second read", thirtyTwo + "\nx\n", {thirtyTwo, "x"}},
      {"line filling the first two reads", firstPlusOneStep + "\n", {firstPlusOneStep}},
      {"line one past the first two reads", firstPlusOneStep + "d\n", {firstPlusOneStep + "d"}},
      {"300 characters", threeHundred + "\n" + threeHundred, {threeHundred, threeHundred}},
      {"last line without a break", "abc\ndef", {"abc", "def"}},
      {"31 characters at the end of input", "x\n" + thirtyOne, {"x", thirtyOne}},
      {"carriage return is kept", "abc\r\n", {"abc\r"}},
      {"zero byte is kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    std::istringstream in(row.input);
    // One value serves all lines of a row, so anything left over from longer earlier content would
    // show up.
    Value v("previous content");
    for (const std::string &line : row.lines) {
      in >> v;
      EXPECT_EQ(v.tag, dvl::Text);
      EXPECT_EQ(textOf(v), line);
    }
    // At the end of input every further extraction gives an empty value.
    for (int again = 0; again < 2; ++again) {
      in >> v;
      EXPECT_EQ(v.size, 0u);
      EXPECT_TRUE(in.eof());
    }
  }
}

TEST(ConsoleInput, LeavesTheStateOfTheLastRead) {
  std::istringstream in("abc\ndef");
  Value v;
  in >> v;
  EXPECT_TRUE(in.good());
  in >> v;
  // The last line has no break, so reading it meets the end of input; the fail state stays clear
  // because characters were delivered.
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(textOf(v), "def");
}

TEST(ConsoleInput, EndsOnABrokenStream) {
  struct Row {
    const char *name;
    std::string before;   // what the stream delivers before it breaks
    std::string expected; // what the value holds afterwards
  };
  const Row rows[] = {
      {"breaks at once", "", ""},
      {"breaks inside the first read", "abc", "abc"},
      {"breaks inside a further read", std::string(40, 'x'), std::string(40, 'x')},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    BreakingBuf buf(row.before);
    std::istream in(&buf);
    Value v("old");
    in >> v;
    EXPECT_TRUE(in.bad());
    // Exactly one failure means that the reading loop stopped at badbit instead of trying the
    // broken stream again.
    EXPECT_EQ(buf.breaks(), 1);
    EXPECT_EQ(v.tag, dvl::Text);
    EXPECT_EQ(textOf(v), row.expected);
  }

  // A stream without a buffer is bad from the start.
  std::istream none(nullptr);
  Value v("old");
  none >> v;
  EXPECT_TRUE(none.bad());
  EXPECT_EQ(v.size, 0u);
}

TEST(ConsoleInput, AfterAReadThatEndedAtEndOfInputKeepsTheTag) {
  std::istringstream in("abc");
  Value v;
  in >> v;
  ASSERT_TRUE(in.eof());
  // The end was already reached by the read before, so this extraction only empties the value. Its
  // tag stays Real, whereas an attempted read leaves Text.
  Value number(7);
  in >> number;
  EXPECT_EQ(number.size, 0u);
  EXPECT_EQ(number.tag, dvl::Real);
}

TEST(ConsoleOutput, WritesTheWholeText) {
  const std::string longText(100, 'q');
  const unsigned char rawBytes[] = {0x01, 0x01, 0x00};
  struct Row {
    const char *name;
    Value value;
    std::string expected;
  };
  // The rows are not const because writing a value may convert it to text.
  Row rows[] = {
      {"short text", Value("Port opened: COM"), "Port opened: COM"},
      {"long text", Value(longText.c_str()), longText},
      {"empty value", Value(), ""},
      {"number", Value(2), "2"},
      {"raw bytes with a zero", Value(rawBytes, 3, dvl::Raw), std::string("\x01\x01\x00", 3)},
  };
  for (Row &row : rows) {
    SCOPED_TRACE(row.name);
    row.value.selBegin = 0; // the selection is ignored
    row.value.selEnd = 0;
    std::ostringstream out;
    // Width and fill must have no effect; otherwise "2" would come out padded to 30 characters.
    out << std::setw(30) << std::setfill('*') << row.value;
    EXPECT_EQ(out.str(), row.expected);
    EXPECT_TRUE(out.good());
  }
}

TEST(ConsoleOutput, NumberBecomesText) {
  Value v(2);
  std::ostringstream out;
  out << v << ' ' << Value(3.5);
  EXPECT_EQ(out.str(), "2 3.5");
  // Output converts the value itself, not a copy: its eight bytes have become the single character
  // "2".
  EXPECT_EQ(v.tag, dvl::Text);
  EXPECT_EQ(v.size, 1u);
}

TEST(ConsoleOutput, WritesEveryPiece) {
  PiecewiseValue pieces({"first piece|", "second|", "third"});
  pieces.selBegin = 2;
  pieces.selEnd = 4;
  std::ostringstream out;
  // Each piece overwrites the last, so it must be written before the next is fetched. The
  // selection from 2 to 4 must not narrow the output.
  out << pieces;
  EXPECT_EQ(out.str(), "first piece|second|third");

  PiecewiseValue single({"only"});
  std::ostringstream one;
  one << single;
  EXPECT_EQ(one.str(), "only");
}

TEST(ConsoleOutput, ShortWriteSetsBadbit) {
  FullBuf buf;
  std::ostream out(&buf);
  // Only 4 of the 15 bytes find room. The stream has to report this through badbit, while the
  // bytes already accepted stay written.
  out << Value("too long for it");
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(buf.written(), "too ");
}

TEST(ClockValue, ReadsAsTheCurrentTimeInMilliseconds) {
  using namespace std::chrono;
  auto nowMs = [] {
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
  dvl::ClockValue clock;
  clock.selBegin = 1;
  clock.selEnd = 2;
  // The clock is read before and after the call, so the value must lie between the two readings
  // however long the call takes.
  auto before = nowMs();
  bool pieces = clock.startReading();
  auto after = nowMs();

  EXPECT_FALSE(pieces);
  EXPECT_EQ(clock.tag, dvl::Real);
  EXPECT_EQ(clock.size, 8u);
  EXPECT_EQ(clock.selBegin, -1);
  EXPECT_EQ(clock.selEnd, -1);
  double seconds = clock.realAt(0);
  // The allowance is half a millisecond, enough for the rounding in the conversion to seconds.
  EXPECT_GE(seconds, static_cast<double>(before) / 1000 - 0.0005);
  EXPECT_LE(seconds, static_cast<double>(after) / 1000 + 0.0005);
  double ms = seconds * 1000;
  // The time must be a whole number of milliseconds. Doubles near 1.7e9 seconds lie about 2.4e-7
  // apart, or 0.00024 ms, so a tolerance of 0.01 leaves ample room for rounding.
  EXPECT_NEAR(ms, std::round(ms), 0.01);

  // Text made from an earlier reading is replaced by the time again.
  clock.setText("stale", 5);
  clock.startReading();
  EXPECT_EQ(clock.tag, dvl::Real);
  EXPECT_EQ(clock.size, 8u);
}

} // namespace
