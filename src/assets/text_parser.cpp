/*
 * Reads a text file line by line into a fixed buffer and tests text against small word patterns.
 * ReadLine fills the parser's line; MatchPattern compiles the pattern anew on each call and slides
 * it over the text a word at a time, while MatchToken converts and stores each word that fits.
 * ParseInt and ParseFloat check and convert in one go, reporting failure through a reserved value
 * that MatchToken looks for. The results live in the parser and are overwritten by later matches,
 * so they must be read before the next one.
 */
#include "assets/text_parser.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class TokenKind { kLiteral, kFloat, kInt, kStringEqual, kStringLess, kStringGreater };

struct Token {
    TokenKind kind;
    // Stays unset for kFloat and kInt tokens; MatchToken does not read it for them.
    int32_t length;  // literal length, or N of a string token
    char literal[kParserStringSize];
};

// Returns the number of tokens, or -1 for a malformed pattern.
int CompilePattern(const char* pattern, Token* tokens) {
    int count = 0;
    const char* p = pattern;
    for (;;) {
        while (IsSpace(*p)) ++p;
        if (*p == '\0') return count;
        // The end of the pattern is tested first, so 32 tokens followed by spaces still compile,
        // while a 33rd is refused before anything is written past the array.
        if (*p != '[' || count == kParserMaxTokens) return -1;
        ++p;
        Token& token = tokens[count];
        if (*p == '\'') {
            ++p;
            const char* end = std::strchr(p, '\'');
            // The first quote after the opening one ends the literal, and ']' must follow at once.
            // When that quote is the last character, end[1] is the terminator, so the read stays
            // inside the string. An empty literal compiles but matches nothing, since a word has
            // at least one character.
            if (!end || end[1] != ']' || end - p >= kParserStringSize) return -1;
            token.kind = TokenKind::kLiteral;
            token.length = static_cast<int32_t>(end - p);
            std::memcpy(token.literal, p, static_cast<size_t>(token.length));
            token.literal[token.length] = '\0';
            p = end + 2;
        } else if ((*p == 'f' || *p == 'i') && p[1] == ']') {
            token.kind = *p == 'f' ? TokenKind::kFloat : TokenKind::kInt;
            p += 2;
        } else if (*p == 's') {
            ++p;
            if (*p == '=') {
                token.kind = TokenKind::kStringEqual;
            } else if (*p == '<') {
                token.kind = TokenKind::kStringLess;
            } else if (*p == '>') {
                token.kind = TokenKind::kStringGreater;
            } else {
                return -1;
            }
            ++p;
            int32_t n = 0;
            int digits = 0;
            for (; IsDigit(*p); ++p) {
                // Six digits keep n at 999999 or less, so the sum below cannot overflow.
                if (++digits > 6) return -1;
                n = n * 10 + (*p - '0');
            }
            if (digits == 0 || *p != ']') return -1;
            token.length = n;
            ++p;
        } else {
            return -1;
        }
        ++count;
    }
}

// There is no check on num_strings here, nor on the number counters in MatchToken. Each token
// stores at most one result and MatchPattern zeroes the counters before every attempt, so the
// arrays suffice as long as kParserMaxResults is not below kParserMaxTokens.
bool StoreString(TextParser* parser, const char* word, size_t length) {
    if (length >= static_cast<size_t>(kParserStringSize)) return false;
    char* out = parser->strings[parser->num_strings++];
    std::memcpy(out, word, length);
    out[length] = '\0';
    return true;
}

// Tests one word against one token, storing the result on success.
bool MatchToken(TextParser* parser, const Token& token, const char* word, size_t length) {
    switch (token.kind) {
        case TokenKind::kLiteral:
            return length == static_cast<size_t>(token.length) &&
                   std::memcmp(word, token.literal, length) == 0 &&
                   StoreString(parser, word, length);
        case TokenKind::kFloat: {
            const float value = ParseFloat(word);
            // The failure value is reserved: a word that converts to exactly this number does not
            // match either. The same goes for kParseIntFailed below.
            if (value == kParseFloatFailed) return false;
            parser->floats[parser->num_floats++] = value;
            return true;
        }
        case TokenKind::kInt: {
            const int32_t value = ParseInt(word);
            if (value == kParseIntFailed) return false;
            parser->ints[parser->num_ints++] = value;
            return true;
        }
        case TokenKind::kStringEqual:
            return length == static_cast<size_t>(token.length) && StoreString(parser, word, length);
        case TokenKind::kStringLess:
            return length < static_cast<size_t>(token.length) && StoreString(parser, word, length);
        case TokenKind::kStringGreater:
            return length > static_cast<size_t>(token.length) && StoreString(parser, word, length);
    }
    return false;
}

}  // namespace

// file must be null before Reset runs, because Reset closes whatever non-null pointer it finds.
TextParser::TextParser() : file(nullptr) { Reset(); }

TextParser::~TextParser() { Reset(); }

int TextParser::Reset() {
    if (file) std::fclose(file);
    file = nullptr;
    std::memset(line, 0, sizeof line);
    length = 0;
    num_lines = 0;
    // Open goes through Reset too, so a caller that wants another comment marker has to set it
    // after Open.
    std::strcpy(comment, "#");
    return 1;
}

// The previous file is closed first, even when the new path is null or cannot be opened.
int TextParser::Open(const char* path) {
    Reset();
    if (!path) return 0;
    file = std::fopen(path, "r");
    return file ? 1 : 0;
}

// PARSER_STRIP_COMMENTS acts only together with PARSER_SKIP_BLANK. A line of more than 1023
// characters comes back in pieces over several calls, each counted in num_lines; skipped lines are
// not counted.
char* TextParser::ReadLine(uint32_t options) {
    if (!file) return nullptr;
    if (!(options & PARSER_SKIP_BLANK)) {
        if (!std::fgets(line, kParserLineSize, file)) return nullptr;
    } else {
        for (;;) {
            if (!std::fgets(line, kParserLineSize, file)) return nullptr;
            size_t lead = 0;
            while (IsSpace(line[lead])) ++lead;
            if (line[lead] == '\0') continue;  // blank
            std::memmove(line, line + lead, std::strlen(line + lead) + 1);
            if (!(options & PARSER_STRIP_COMMENTS)) break;
            // strstr finds an empty marker at the start of any string, which would drop every
            // line, so an empty marker turns stripping off.
            char* marker = comment[0] ? std::strstr(line, comment) : nullptr;
            if (!marker) break;
            // This works for indented comments because the leading spaces are already gone.
            if (marker == line) continue;  // the whole line is a comment
            *marker = '\0';
            break;
        }
    }
    ++num_lines;
    // Trimming follows the comment cut, so "v 1 # x" becomes "v 1 " and then "v 1". Without
    // PARSER_TRIM the newline stays on a line that had no comment.
    if (options & PARSER_TRIM) {
        TrimLeft(line);
        TrimRight(line);
    }
    length = static_cast<int32_t>(std::strlen(line));
    return line;
}

int MatchPattern(TextParser* parser, const char* text, const char* pattern) {
    if (!parser || !text || !pattern || !text[0] || !pattern[0]) return 0;
    Token tokens[kParserMaxTokens];
    const int num_tokens = CompilePattern(pattern, tokens);
    // Covers a malformed pattern (-1) and one of spaces only (0), before the old results are
    // cleared.
    if (num_tokens <= 0) return 0;

    parser->num_strings = parser->num_floats = parser->num_ints = 0;
    char word[kParserLineSize];
    const size_t text_length = std::strlen(text);
    size_t start = 0;
    for (;;) {  // one attempt per starting word; each attempt moves on by a word
        size_t pos = start;
        size_t next_start = start;
        for (int t = 0; t < num_tokens; ++t) {
            while (pos < text_length && IsSpace(text[pos])) ++pos;
            const size_t word_start = pos;
            while (pos < text_length && !IsSpace(text[pos])) ++pos;
            const size_t length = pos - word_start;
            // A later start would have even fewer words left. Tokens matched so far remain in the
            // arrays, so the results mean something only after a return of 1.
            if (length == 0) return 0;  // text exhausted before the tokens
            // The next attempt starts after this attempt's first word, not after the failing one.
            // With [f] [f] on "a 1 2", the first attempt fails at "a" and the second matches 1 and
            // 2.
            if (t == 0) next_start = pos;
            // A word longer than a line matches no token (texts other than the
            // parser's own line can hold one).
            const bool fits = length < sizeof word;
            if (fits) {
                std::memcpy(word, text + word_start, length);
                word[length] = '\0';
            }
            if (!fits || !MatchToken(parser, tokens[t], word, length)) {
                if (pos >= text_length) return 0;
                parser->num_strings = parser->num_floats = parser->num_ints = 0;
                break;
            }
            if (t == num_tokens - 1) return 1;
        }
        start = next_start;
    }
}

int ReplaceChars(const char* src, char* dst, const char* set, char replacement, int exact) {
    if (!src || !dst || !src[0]) return 0;
    if (!set || !set[0]) {
        if (dst != src) std::memmove(dst, src, std::strlen(src) + 1);
        return 0;
    }
    int replaced = 0;
    size_t i = 0;
    for (; src[i]; ++i) {
        // The character is read before dst[i] is written, which is what lets dst be src.
        const char c = src[i];
        bool hit = false;
        for (const char* s = set; *s; ++s) {
            if (exact == 1 ? c == *s
                           : std::toupper(static_cast<unsigned char>(c)) ==
                                 std::toupper(static_cast<unsigned char>(*s))) {
                hit = true;
                break;
            }
        }
        if (hit) ++replaced;
        dst[i] = hit ? replacement : c;
    }
    dst[i] = '\0';
    return replaced;
}

int32_t ParseInt(const char* word) {
    if (!word) return kParseIntFailed;
    const char* p = word;
    while (IsSpace(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    while (IsDigit(*p)) ++p;
    if (*p != '\0') return kParseIntFailed;
    // atoi's value without its undefined behaviour on overflow: the low 32 bits.
    return static_cast<int32_t>(std::strtol(word, nullptr, 10));
}

float ParseFloat(const char* word) {
    if (!word) return kParseFloatFailed;
    const char* p = word;
    while (IsSpace(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    while (IsDigit(*p)) ++p;
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) ++p;
    }
    if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        while (IsDigit(*p)) ++p;
    }
    // Only a word consumed to its end reaches atof, so spellings atof itself accepts, such as inf,
    // nan or 0x10, fail here.
    if (*p != '\0') return kParseFloatFailed;
    // The conversion to float follows the rounding mode: toward zero, a number
    // beyond the range becomes the largest float; to nearest, the largest float
    // is what every number from half a step below it becomes. Past that point
    // the word reads as an infinity, so that no mode lets it through as a number.
    constexpr double kLargestBelowTop = 0x1.fffffdp+127;  // largest float - half a step
    const double value = std::atof(word);
    if (value > kLargestBelowTop) return std::numeric_limits<float>::infinity();
    if (value < -kLargestBelowTop) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

char* TrimLeft(char* s) {
    if (!s || !s[0]) return s;
    size_t lead = 0;
    while (IsSpace(s[lead])) ++lead;
    // The text moves to the front of the buffer, so the pointer returned is s itself.
    if (lead) std::memmove(s, s + lead, std::strlen(s + lead) + 1);
    return s;
}

char* TrimRight(char* s) {
    if (!s || !s[0]) return s;
    size_t n = std::strlen(s);
    while (n > 0 && IsSpace(s[n - 1])) --n;
    s[n] = '\0';
    return s;
}
