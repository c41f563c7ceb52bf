/*
 * Checks a line reader and a matcher for bracketed patterns, together with the small parsing and
 * trimming helpers beside them. Reading goes through Open and then repeated ReadLine calls, each
 * leaving its text in the parser's line until null marks the end. MatchPattern needs no open file:
 * it takes any text and puts the captured words and numbers into the parser's separate string,
 * float and integer arrays. Temporary files supply the input for the reading tests, while the
 * others work on literals.
 */
#include "assets/text_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "asset_fixtures.h"

namespace {

// The expected captures are listed by type, each list in the order the tokens matched. They are
// not looked at when expected is 0.
struct MatchCase {
    const char* pattern;
    const char* text;
    int expected;
    std::vector<std::string> strings;
    std::vector<float> floats;
    std::vector<int32_t> ints;
};

TEST(MatchPatternTest, Table) {
    // A match may start at any word, and a failed attempt drops what it had captured. In "x a b a
    // 7 a 8" the first a is followed by b and fails, the second is followed by 7 and wins, and "a
    // 8" is never reached. Integer tokens refuse "3.0", while float tokens accept "3". String
    // tokens test the word's length, so [s<3] passes over "abcd" and takes "ab". Matched literals
    // are stored as strings too.
    const MatchCase cases[] = {
        {"['rgb'] [f] [f] [f]", "rgb 1.0 0.5 0", 1, {"rgb"}, {1.0f, 0.5f, 0.0f}, {}},
        // Two failed attempts; only the last attempt's floats remain.
        {"[f] [f] [f]", "0.5 x 1 2 3", 1, {}, {1.0f, 2.0f, 3.0f}, {}},
        {"[i]", "3.0", 0, {}, {}, {}},
        {"[f]", "3", 1, {}, {3.0f}, {}},
        {"[s>0]", "anything", 1, {"anything"}, {}, {}},
        {"[s=4]", "none", 1, {"none"}, {}, {}},
        {"[s=4]", "filter", 0, {}, {}, {}},
        {"[s<3]", "abcd ab", 1, {"ab"}, {}, {}},
        {"['Faces'] [i]", "Faces", 0, {}, {}, {}},
        {"['Faces'] [i]", "Faces 12", 1, {"Faces"}, {}, {12}},
        {"['Shader'] ['name:'] [s>0]",
         "Shader name:  plastic  (plastic)",
         1,
         {"Shader", "name:", "plastic"},
         {},
         {}},
        // Literals compare case-sensitively; the first place in the line wins.
        {"['face']", "Face", 0, {}, {}, {}},
        {"['a'] [i]", "x a b a 7 a 8", 1, {"a"}, {}, {7}},
        {"['World'] ['Vertices'] [i]", "World Vertices 762", 1, {"World", "Vertices"}, {}, {762}},
        {"[f] [f]", "6.90593e-005 1d5", 1, {}, {6.90593e-5f, 1.0f}, {}},
        {"[i] [i] [i] [i] [i] [i]", " 0 0   1 0   2 0 ", 1, {}, {}, {0, 0, 1, 0, 2, 0}},
        {"[i]", "", 0, {}, {}, {}},
        {"[i]", "   ", 0, {}, {}, {}},
    };
    for (const MatchCase& c : cases) {
        // A new parser for each row keeps captures from one case out of the next.
        TextParser parser;
        ASSERT_EQ(MatchPattern(&parser, c.text, c.pattern), c.expected)
            << c.pattern << " / " << c.text;
        if (!c.expected) continue;
        ASSERT_EQ(parser.num_strings, static_cast<int32_t>(c.strings.size())) << c.pattern;
        for (size_t i = 0; i < c.strings.size(); ++i)
            EXPECT_STREQ(parser.strings[i], c.strings[i].c_str());
        ASSERT_EQ(parser.num_floats, static_cast<int32_t>(c.floats.size())) << c.pattern;
        for (size_t i = 0; i < c.floats.size(); ++i)
            EXPECT_EQ(parser.floats[i], c.floats[i]) << c.pattern;
        ASSERT_EQ(parser.num_ints, static_cast<int32_t>(c.ints.size())) << c.pattern;
        for (size_t i = 0; i < c.ints.size(); ++i)
            EXPECT_EQ(parser.ints[i], c.ints[i]) << c.pattern;
    }
}

TEST(MatchPatternTest, MalformedPatternFailsAtOnceAndKeepsResults) {
    const char* const malformed[] = {
        "x",         // text outside brackets
        "[q]",       // unknown token
        "['abc'",    // literal without its bracket
        "['abc' ]",  // bracket not right after the quote
        "['abc",     // unterminated literal
        "[f",
        "[i x]",
        "[s]",
        "[s!3]",
        "[s>]",
        "[s>3",
        "[s>12345678]",
        "[f] junk [i]",
        "[]",
        "['0123456789012345678901234567890123456789012345678901234567890123456789012345678901']",
        // 33 tokens: one more than a pattern holds
        ("[f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f] "
         "[f] [f] [f] [f] [f] [f] [f] [f] [f] [f] [f]"),
    };
    for (const char* pattern : malformed) {
        TextParser parser;
        // A good match first leaves one string and two integers behind. A malformed pattern must
        // be rejected before matching starts, so these counts survive it.
        ASSERT_EQ(MatchPattern(&parser, "rgb 1 2 3", "['rgb'] [i] [i]"), 1);
        // The text holds words such as "x" and "[f]", so a matcher that took bad pattern text
        // literally would find something to match.
        EXPECT_EQ(MatchPattern(&parser, "rgb 1 2 3 x [f] abc", pattern), 0) << pattern;
        EXPECT_EQ(parser.num_strings, 1) << pattern;
        EXPECT_EQ(parser.num_ints, 2) << pattern;
    }
}

TEST(MatchPatternTest, NullOrEmptyInputsFail) {
    TextParser parser;
    EXPECT_EQ(MatchPattern(&parser, nullptr, "[i]"), 0);
    EXPECT_EQ(MatchPattern(&parser, "1", nullptr), 0);
    // An empty pattern fails instead of matching everything.
    EXPECT_EQ(MatchPattern(&parser, "1", ""), 0);
    EXPECT_EQ(MatchPattern(nullptr, "1", "[i]"), 0);
}

TEST(MatchPatternTest, WordTooLongForAStringDoesNotMatchAStringToken) {
    TextParser parser;
    const std::string long_word(200, 'w');
    EXPECT_EQ(MatchPattern(&parser, ("name " + long_word).c_str(), "['name'] [s>0]"), 0);
    // The word consists of digits only, so its length is the sole reason to refuse it.
    const std::string digits(2000, '1');  // longer than a line: no number either
    EXPECT_EQ(MatchPattern(&parser, ("n " + digits).c_str(), "['n'] [f]"), 0);
    // 79 characters plus the terminator must still fit into a stored string.
    const std::string fits(79, 'w');
    ASSERT_EQ(MatchPattern(&parser, ("name " + fits).c_str(), "['name'] [s>0]"), 1);
    // The word is at index 1 because the literal 'name' took index 0.
    EXPECT_EQ(std::string(parser.strings[1]), fits);
}

TEST(ParseTest, Integers) {
    // Leading blanks are skipped and a lone sign counts as 0, but anything left over after the
    // digits makes the whole word fail.
    const struct {
        const char* word;
        int32_t expected;
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+3", 3},
        {"  12", 12},
        {"-", 0},
        {"+", 0},
        {"3.0", kParseIntFailed},
        {"12a", kParseIntFailed},
        {"a", kParseIntFailed},
        {"1 2", kParseIntFailed},
        {"--1", kParseIntFailed},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.word), c.expected) << c.word;
    EXPECT_EQ(ParseInt(nullptr), kParseIntFailed);
}

TEST(ParseTest, Floats) {
    // The exponent may be written with e or E and may have leading zeros. "1d5" is accepted as
    // well, but its exponent has no effect and the result is 1. Hexadecimal is refused, although
    // the C library's strtof would read it.
    const struct {
        const char* word;
        float expected;
    } cases[] = {
        {"3", 3.0f},
        {"-0.5", -0.5f},
        {"1.5e2", 150.0f},
        {"2E-1", 0.2f},
        {"6.90593e-005", 6.90593e-5f},
        {"1d5", 1.0f},
        {"+.25", 0.25f},
        {"1.0.0", kParseFloatFailed},
        {"abc", kParseFloatFailed},
        {"1e5x", kParseFloatFailed},
        {"0x10", kParseFloatFailed},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFloat(c.word), c.expected) << c.word;
    // Failure is reported as the smallest normal positive float, which keeps it distinct from a
    // parsed 0.
    EXPECT_EQ(kParseFloatFailed, 1.1754944e-38f);
}

TEST(ReplaceCharsTest, Cases) {
    char buffer[32] = "(1,2)";
    // Source and destination may be the same buffer. The result is the number of characters
    // replaced, here the two brackets and the comma.
    EXPECT_EQ(ReplaceChars(buffer, buffer, ":(,)", ' ', 1), 3);
    EXPECT_STREQ(buffer, " 1 2 ");

    char out[32];
    EXPECT_EQ(ReplaceChars("aAbB", out, "ab", '-', 0), 4);  // case-insensitive
    EXPECT_STREQ(out, "----");
    // With the last argument 1, case matters: only the lower-case a and b are replaced.
    EXPECT_EQ(ReplaceChars("aAbB", out, "ab", '-', 1), 2);
    EXPECT_STREQ(out, "-A-B");
    // An empty set replaces nothing, but the text is still copied to the output.
    EXPECT_EQ(ReplaceChars("keep", out, "", '-', 1), 0);
    EXPECT_STREQ(out, "keep");
    std::strcpy(out, "untouched");
    // An empty source returns before anything is written, not even a terminator, so the old
    // contents stay.
    EXPECT_EQ(ReplaceChars("", out, "a", '-', 1), 0);
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(ReplaceChars(nullptr, out, "a", '-', 1), 0);
}

TEST(TrimTest, BothEnds) {
    char s[32] = " \t text here \r\n";
    EXPECT_STREQ(TrimRight(TrimLeft(s)), "text here");
    char empty[1] = "";
    EXPECT_STREQ(TrimLeft(empty), "");
    EXPECT_EQ(TrimRight(nullptr), nullptr);
}

TEST(ReadLineTest, SkipBlankAndTrim) {
    const std::string path =
        fixtures::WriteFile("parser_lines.txt", "\n   \n\t\n   Name foo   \n\nsecond\n");
    TextParser parser;
    ASSERT_EQ(parser.Open(path.c_str()), 1);
    // Lines holding only spaces or tabs count as blank, so the first three lines are passed over
    // in one call.
    ASSERT_NE(parser.ReadLine(PARSER_SKIP_BLANK | PARSER_TRIM), nullptr);
    EXPECT_STREQ(parser.line, "Name foo");
    // The length is taken after trimming.
    EXPECT_EQ(parser.length, 8);
    ASSERT_NE(parser.ReadLine(PARSER_SKIP_BLANK | PARSER_TRIM), nullptr);
    EXPECT_STREQ(parser.line, "second");
    // Only delivered lines are counted: 2, although the file has six.
    EXPECT_EQ(parser.num_lines, 2);
    EXPECT_EQ(parser.ReadLine(PARSER_SKIP_BLANK | PARSER_TRIM), nullptr);
    parser.Reset();
    EXPECT_EQ(parser.file, nullptr);
    // After Reset there is no file, and reading reports the end instead of failing harder.
    EXPECT_EQ(parser.ReadLine(0), nullptr);
}

TEST(ReadLineTest, PlainReadKeepsLineEnd) {
    const std::string path = fixtures::WriteFile("parser_plain.txt", "  a \n\nb");
    TextParser parser;
    ASSERT_EQ(parser.Open(path.c_str()), 1);
    ASSERT_NE(parser.ReadLine(0), nullptr);
    EXPECT_STREQ(parser.line, "  a \n");
    ASSERT_NE(parser.ReadLine(0), nullptr);
    // Without the skip flag a blank line is delivered like any other, and its newline tells it
    // apart from an empty string.
    EXPECT_STREQ(parser.line, "\n");
    ASSERT_NE(parser.ReadLine(0), nullptr);
    EXPECT_STREQ(parser.line, "b");
}

TEST(ReadLineTest, Comments) {
    const std::string path =
        fixtures::WriteFile("parser_comments.txt", "# whole line\nabc # note\n  #indented\nlast\n");
    TextParser parser;
    ASSERT_EQ(parser.Open(path.c_str()), 1);
    // Comments are stripped before the blank test, so a line that is all comment disappears. The
    // space before the # stays because trimming was not requested, while the line end goes with
    // the comment.
    ASSERT_NE(parser.ReadLine(PARSER_SKIP_BLANK | PARSER_STRIP_COMMENTS), nullptr);
    EXPECT_STREQ(parser.line, "abc ");
    // "  #indented" is reduced to two spaces and is therefore skipped as blank.
    ASSERT_NE(parser.ReadLine(PARSER_SKIP_BLANK | PARSER_STRIP_COMMENTS | PARSER_TRIM), nullptr);
    EXPECT_STREQ(parser.line, "last");
    EXPECT_EQ(parser.num_lines, 2);
}

TEST(ReadLineTest, LongLineArrivesInPieces) {
    const std::string path =
        fixtures::WriteFile("parser_long.txt", std::string(2500, 'x') + "\nend\n");
    TextParser parser;
    ASSERT_EQ(parser.Open(path.c_str()), 1);
    std::vector<size_t> lengths;
    while (parser.ReadLine(PARSER_SKIP_BLANK | PARSER_TRIM))
        lengths.push_back(std::strlen(parser.line));
    // A single read yields at most 1023 characters, so 2500 arrives as 1023 + 1023 + 454. The
    // short last piece ends at the newline, and "end" starts afresh with 3.
    EXPECT_EQ(lengths, (std::vector<size_t>{1023, 1023, 454, 3}));
}

TEST(ReadLineTest, OpenMissingFileFails) {
    TextParser parser;
    EXPECT_EQ(parser.Open((fixtures::TempDir() + "/no_such_file.txt").c_str()), 0);
    // A failed Open leaves the parser in a state where reading returns null and the default
    // comment mark is still set.
    EXPECT_EQ(parser.ReadLine(PARSER_SKIP_BLANK), nullptr);
    EXPECT_STREQ(parser.comment, "#");
}

}  // namespace
