// Line reader with a word-pattern matcher, used by the model loader.
//
// A pattern is a list of bracketed tokens: ['word'] a literal word (matched
// case-sensitively and stored in strings), [f] a float, [i] an integer,
// [s=N] / [s<N] / [s>N] a word by its length (stored in strings). A pattern
// matches when its tokens match consecutive words anywhere in the text; the
// first such place wins.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

inline constexpr uint32_t PARSER_SKIP_BLANK = 0x1;
inline constexpr uint32_t PARSER_TRIM = 0x4;
inline constexpr uint32_t PARSER_STRIP_COMMENTS = 0x10;

inline constexpr int kParserLineSize = 1024;  // 1023 characters and the terminator
inline constexpr int kParserMaxTokens = 32;
inline constexpr int kParserMaxResults = 32;
inline constexpr int kParserStringSize = 80;  // 79 characters and the terminator
inline constexpr int kParserCommentSize = 64;

inline constexpr int32_t kParseIntFailed = INT32_MIN;
inline constexpr float kParseFloatFailed = 1.1754944e-38f;  // smallest positive normal float

class TextParser {
public:
    TextParser();
    ~TextParser();
    TextParser(const TextParser&) = delete;
    TextParser& operator=(const TextParser&) = delete;

    // Closes the file and clears the line state; the match results stay.
    int Reset();
    int Open(const char* path);
    // Returns line on success, null at end of file or with no file open.
    char* ReadLine(uint32_t options);

    FILE* file;
    char line[kParserLineSize];
    int32_t length;
    int32_t num_lines;
    char comment[kParserCommentSize];

    char strings[kParserMaxResults][kParserStringSize];
    int32_t num_strings;
    float floats[kParserMaxResults];
    int32_t num_floats;
    int32_t ints[kParserMaxResults];
    int32_t num_ints;
};

// 1 when the text matches the pattern; the results go to the parser's arrays.
// A malformed pattern fails at once and leaves the results untouched. A word
// too long for a strings entry does not match a string token.
int MatchPattern(TextParser* parser, const char* text, const char* pattern);

// Copies src to dst (dst may be src), replacing each character of set by
// replacement; exact = 1 compares exactly, anything else ignores case.
// Returns the number of characters replaced.
int ReplaceChars(const char* src, char* dst, const char* set, char replacement, int exact);

int32_t ParseInt(const char* word);  // kParseIntFailed when not an integer
// kParseFloatFailed when not a number; an infinity when beyond the float range,
// in every rounding mode.
float ParseFloat(const char* word);

// True for a number inside the float range: not nan, not infinite and below
// the largest float, which is what an overflow gives when results round toward
// zero (to nearest it gives an infinity).
inline bool IsInFloatRange(float value) {
    return std::fabs(value) < std::numeric_limits<float>::max();
}

char* TrimLeft(char* s);
char* TrimRight(char* s);
