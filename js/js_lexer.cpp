// JavaScript lexer. Reads and advances the scanning fields of JsParser; never reads a byte at or
// past the source length.
#include "js/js_lexer.h"

#include <cstring>

#include "js/js_parser.h"

namespace {

// The byte at offset i, or 0 at and past the end (so lookahead tests never read past the text).
inline u8 byte_at(const JsParser* p, u32 i) { return i < p->length ? p->source[i] : 0; }

// The first test keeps the subtraction from wrapping when at lies past the end, and the second
// lets memcmp run only when n bytes remain.
inline bool has_bytes(const JsParser* p, u32 at, const char* text, u32 n) {
    return at <= p->length && p->length - at >= n && std::memcmp(p->source + at, text, n) == 0;
}

// The precondition shared by the scan functions that fill a token; each of them answers
// JS_STATUS_BAD_STATE when it does not hold.
inline bool scanner_ready(const JsParser* p, const JsToken* out) {
    return js_parser_is_usable(p) && out;
}

// Steps over a line break at the position (CR LF as one) and counts it.
void pass_line_break(JsParser* p, bool move_line_start) {
    u8 c = p->source[p->position];
    p->position++;
    // The position is already past the CR here. At the end of the source byte_at gives 0, so a
    // lone final CR still counts as one line.
    if (c == '\r' && byte_at(p, p->position) == '\n') p->position++;
    p->line++;
    // Strings pass false for a backslash line break: the line count grows, but line_start stays
    // with the line the string began on.
    if (move_line_start) p->line_start = p->position;
}

// The words of a table all have the span's length, or are tested by length first.
bool words_contain(const char* const* words, u32 count, const ByteSpan* w) {
    if (!w || !w->data) return false;
    for (u32 i = 0; i < count; ++i) {
        // The first byte is read before any length is compared, so the span must hold at least one
        // byte; the callers' length checks see to that.
        if (words[i][0] != w->data[0]) continue;
        u32 n = static_cast<u32>(std::strlen(words[i]));
        if (n == w->length && std::memcmp(words[i], w->data, n) == 0) return true;
    }
    return false;
}

// Keywords grouped by length: index = length - 2.
const char* const kKeywords2[] = {"if", "in", "do"};
const char* const kKeywords3[] = {"var", "for", "new", "try", "let"};
// A new word must go into the table of its own length, and the matching count in js_is_keyword
// must grow with it, or the word is not found.
const char* const kKeywords4[] = {"this", "else", "case", "void", "with", "enum"};
const char* const kKeywords5[] = {"while", "break", "catch", "throw",
                                  "const", "yield", "class", "super"};
const char* const kKeywords6[] = {"return", "typeof", "delete", "switch", "export", "import"};
const char* const kKeywords7[] = {"default", "finally", "extends"};
const char* const kKeywords8[] = {"function", "continue", "debugger"};
const char* const kKeywords10[] = {"instanceof"};

const char* const kFutureReserved[] = {"enum", "class", "super", "export", "import", "extends"};
// "let" and "yield" also stand in the keyword tables, so the scanner types them as keywords
// whether or not the code is strict.
const char* const kStrictReserved[] = {"let",     "yield",     "static",    "public",    "private",
                                       "package", "protected", "interface", "implements"};

Status finish_identifier(JsParser* p, JsToken* out, u32 start, i32 escape) {
    u8* text = p->source + start;
    u32 length = p->position - start;
    i32 type = JS_TOKEN_IDENTIFIER;
    ByteSpan w{text, length};
    // The shortest word in the tables has two bytes, so a single byte needs no lookup.
    if (length == 1) {
        type = JS_TOKEN_IDENTIFIER;
    } else if (js_is_keyword(&w)) {
        type = JS_TOKEN_KEYWORD;
    } else if (length == 4 && std::memcmp(text, "null", 4) == 0) {
        type = JS_TOKEN_NULL;
    } else if ((length == 4 && std::memcmp(text, "true", 4) == 0) ||
               (length == 5 && std::memcmp(text, "false", 5) == 0)) {
        type = JS_TOKEN_BOOLEAN;
    }
    js_token_set(out, type, text, length, escape, p->line, p->line_start, start, p->position);
    return 0;
}

// A backslash at the position must begin "\u" and four hex digits; moves over them.
bool pass_identifier_escape(JsParser* p) {
    if (byte_at(p, p->position + 1) != 'u') return false;
    u32 saved = p->position;
    p->position += 2;
    if (js_scan_hex_digits(p, 'u') != 4) {
        p->position = saved;
        return false;
    }
    return true;
}

}  // namespace

// ---- Byte classes and word tables ------------------------------------------------------------

bool js_is_identifier_start(u8 c) {
    return c == '$' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\\';
}
bool js_is_identifier_part(u8 c) {
    return c == '$' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= '0' && c <= '9');
}
bool js_is_decimal_digit(u8 c) { return c >= '0' && c <= '9'; }
bool js_is_octal_digit(u8 c) { return c >= '0' && c <= '7'; }
bool js_is_hex_digit(u8 c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// 11 and 12 are the vertical tab and form feed of ASCII, and 0xA0 is the no-break space of
// Latin-1. The test looks at one byte at a time and decodes no multi-byte characters.
bool js_is_blank(u8 c) { return c == ' ' || c == '\t' || c == 11 || c == 12 || c == 0xA0; }
bool js_is_line_break(u8 c) { return c == '\n' || c == '\r'; }

bool js_is_keyword(const ByteSpan* w) {
    if (!w || !w->data) return false;
    // Each count must equal the size of its table, since words_contain reads exactly that many
    // entries. Length 9 has no keyword and falls to the default.
    switch (w->length) {
        case 2: return words_contain(kKeywords2, 3, w);
        case 3: return words_contain(kKeywords3, 5, w);
        case 4: return words_contain(kKeywords4, 6, w);
        case 5: return words_contain(kKeywords5, 8, w);
        case 6: return words_contain(kKeywords6, 6, w);
        case 7: return words_contain(kKeywords7, 3, w);
        case 8: return words_contain(kKeywords8, 3, w);
        case 10: return words_contain(kKeywords10, 1, w);
        default: return false;
    }
}

bool js_is_future_reserved(const ByteSpan* w) {
    // The bounds are the shortest and longest words of the table, "enum" and "extends"; they also
    // keep an empty span away from words_contain.
    if (!w || !w->data || w->length < 4 || w->length > 7) return false;
    return words_contain(kFutureReserved, 6, w);
}

bool js_is_strict_reserved(const ByteSpan* w) {
    if (!w || !w->data || w->length < 3 || w->length > 10) return false;
    return words_contain(kStrictReserved, 9, w);
}

// Accepts reserved words as well as plain identifiers, for places where any name-like word will
// do.
bool js_is_identifier_name_token(const JsToken* t) {
    return t && (t->type == JS_TOKEN_BOOLEAN || t->type == JS_TOKEN_IDENTIFIER ||
                 t->type == JS_TOKEN_KEYWORD || t->type == JS_TOKEN_NULL);
}

void js_token_set(JsToken* t, i32 type, u8* text, u32 length, i32 escape, i32 line,
                  u32 line_start, u32 start, u32 end) {
    if (!t) return;
    t->type = type;
    t->text = text;
    // A token without text gets length 0 whatever was passed, so a null text is not paired with a
    // readable length.
    t->length = text ? length : 0;
    t->escape = escape;
    t->line = line;
    t->line_start = line_start;
    t->start = start;
    t->end = end;
}

// ---- Blank space ---------------------------------------------------------------------------

Status js_skip_line(JsParser* p) {
    // Consumes the line break too, so the position ends at the start of the next line, or at the
    // end of the source when no break follows.
    if (!js_parser_is_usable(p)) return JS_STATUS_BAD_STATE;
    while (p->position < p->length) {
        if (js_is_line_break(p->source[p->position])) {
            pass_line_break(p, true);
            break;
        }
        p->position++;
    }
    return 0;
}

// Moves to the first byte that can belong to a token, passing blanks, line breaks, comments and
// the HTML and CDATA markers. Each round removes one such piece and looks again, so they may
// follow one another in any mix. Reaching the end of the source is a success, except inside a
// block comment.
Status js_skip_space(JsParser* p) {
    if (!js_parser_is_usable(p)) return JS_STATUS_BAD_STATE;
    while (p->position < p->length) {
        u32 at = p->position;
        u8 c = p->source[at];
        if (js_is_blank(c)) {
            p->position++;
        } else if (js_is_line_break(c)) {
            pass_line_break(p, true);
        } else if (c == '/' && byte_at(p, at + 1) == '/') {
            p->position += 2;
            js_skip_line(p);
        } else if (c == '/' && byte_at(p, at + 1) == '*') {
            p->position += 2;
            for (;;) {
                if (p->position >= p->length) {
                    p->position = p->length;
                    return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN);
                }
                u8 d = p->source[p->position];
                if (d == '*' && byte_at(p, p->position + 1) == '/') {
                    p->position += 2;
                    break;
                }
                if (js_is_line_break(d)) {
                    // Breaks inside the comment must be counted here, or the tokens after it would
                    // carry the wrong line and line_start.
                    pass_line_break(p, true);
                } else {
                    p->position++;
                }
            }
        } else if (has_bytes(p, at, "<!--", 4)) {
            // This test must come before the one for "<!", which would take two bytes and leave
            // "--" to be scanned as an operator. The rest of the line is dropped like a //
            // comment.
            p->position += 4;
            js_skip_line(p);
        } else if (has_bytes(p, at, "<![cdata[", 9)) {
            // Only the marker is passed; what follows it is scanned as ordinary code.
            p->position += 9;
        } else if (has_bytes(p, at, "<!", 2)) {
            p->position += 2;
        } else if (has_bytes(p, at, "]]>", 3) || has_bytes(p, at, "-->", 3)) {
            p->position += 3;
        } else {
            break;
        }
    }
    return 0;
}

// ---- Tokens ----------------------------------------------------------------------------------

Status js_scan_token(JsParser* p, JsToken* out) {
    if (!scanner_ready(p, out)) return JS_STATUS_BAD_STATE;
    Status s = js_skip_space(p);
    if (s) return s;
    u32 at = p->position;
    u8 c = byte_at(p, at);
    // A zero byte where a token would begin ends the input just like the real end. The position
    // stays put, so a further call gives the end token again.
    if (at >= p->length || c == 0) {
        js_token_set(out, JS_TOKEN_EOF, nullptr, 0, 0, p->line, p->line_start, at, at);
        return 0;
    }
    if (c == '(' || c == ')' || c == ';') return js_scan_punctuator(p, out);
    if (c == '\'' || c == '"') return js_scan_string(p, out);
    // Handles source whose quotes are themselves escaped. This must precede the identifier test,
    // which also accepts a backslash. For \"abc\" the opening backslash is passed, the flag lets
    // js_scan_string close at the second \", and the token text is the six bytes "abc\".
    if (c == '\\' && byte_at(p, at + 1) == '"') {
        p->escaped_quote = 1;
        p->position++;
        return js_scan_string(p, out);
    }
    if (js_is_identifier_start(c)) return js_scan_identifier(p, out);
    // A point starts a number only when a digit follows: ".5" is a number, while the point in
    // "a.b" goes to the punctuators.
    if (js_is_decimal_digit(c) || (c == '.' && js_is_decimal_digit(byte_at(p, at + 1)))) {
        return js_scan_number(p, out);
    }
    return js_scan_punctuator(p, out);
}

// Takes four digits after 'u' and two after any other letter. It is all or nothing: the digits are
// checked first, and on a miss the result is 0 and the position has not moved.
i32 js_scan_hex_digits(JsParser* p, u8 escape_letter) {
    if (!js_parser_is_usable(p)) return 0;
    u32 want = escape_letter == 'u' ? 4 : 2;
    for (u32 i = 0; i < want; ++i) {
        if (!js_is_hex_digit(byte_at(p, p->position + i)) || p->position + i >= p->length) {
            return 0;
        }
    }
    p->position += want;
    return static_cast<i32>(want);
}

// The quick path for names without escapes. The first byte is passed unchecked, as js_scan_token
// has already tested it. At a backslash the scan returns to the start and
// js_scan_escaped_identifier reads the whole name again, so the escape flag is set for it.
Status js_scan_identifier(JsParser* p, JsToken* out) {
    if (!scanner_ready(p, out)) return JS_STATUS_BAD_STATE;
    u32 start = p->position;
    if (byte_at(p, start) == '\\') return js_scan_escaped_identifier(p, out);
    p->position++;
    while (p->position < p->length) {
        u8 c = p->source[p->position];
        if (c == '\\') {
            p->position = start;
            return js_scan_escaped_identifier(p, out);
        }
        if (!js_is_identifier_part(c)) break;
        p->position++;
    }
    return finish_identifier(p, out, start, 0);
}

Status js_scan_escaped_identifier(JsParser* p, JsToken* out) {
    if (!scanner_ready(p, out)) return JS_STATUS_BAD_STATE;
    u32 start = p->position;
    if (byte_at(p, start) == '\\') {
        // A malformed escape is an error here, unlike in strings, where it is read on as plain
        // characters.
        if (!pass_identifier_escape(p)) return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN);
    } else {
        p->position++;
    }
    while (p->position < p->length) {
        u8 c = p->source[p->position];
        if (c == '\\') {
            if (!pass_identifier_escape(p)) {
                return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN);
            }
            continue;
        }
        if (!js_is_identifier_part(c)) break;
        p->position++;
    }
    return finish_identifier(p, out, start, 1);
}

// Finds the extent of a number and checks its form; the value is not computed. A wrong first byte
// gives JS_STATUS_WRONG_START without raising an error, while a malformed number raises one.
Status js_scan_number(JsParser* p, JsToken* out) {
    if (!scanner_ready(p, out)) return JS_STATUS_BAD_STATE;
    u32 start = p->position;
    u8 c = byte_at(p, start);
    if (!js_is_decimal_digit(c) && c != '.') return JS_STATUS_WRONG_START;
    u8 next = byte_at(p, start + 1);
    auto fail = [p]() { return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN); };
    bool decimal = true;
    if (c == '.') {
        // Does not check that a digit follows the point; it relies on js_scan_token having looked.
        p->position++;
        while (js_is_decimal_digit(byte_at(p, p->position))) p->position++;
    } else if (c == '0' && (next == 'x' || next == 'X')) {
        decimal = false;
        p->position += 2;
        u32 digits = p->position;
        while (js_is_hex_digit(byte_at(p, p->position))) p->position++;
        if (p->position == digits) return fail();
        // Rejects a name run onto the digits, as in "0x1g", rather than splitting it into two
        // tokens.
        if (js_is_identifier_start(byte_at(p, p->position))) return fail();
    } else if (c == '0' && js_is_octal_digit(next)) {
        // With decimal off no fraction or exponent is read, so "017.5" ends its first token after
        // "017". A digit outside the octal range, as in "0178", is an error.
        decimal = false;
        p->position++;
        while (js_is_octal_digit(byte_at(p, p->position))) p->position++;
        u8 after = byte_at(p, p->position);
        if (js_is_identifier_start(after) || js_is_decimal_digit(after)) return fail();
    } else if (c == '0' && (next == '8' || next == '9')) {
        p->position++;
        return fail();
    } else {
        while (js_is_decimal_digit(byte_at(p, p->position))) p->position++;
        if (byte_at(p, p->position) == '.') {
            p->position++;
            while (js_is_decimal_digit(byte_at(p, p->position))) p->position++;
        }
    }
    if (decimal) {
        // Both decimal forms meet here. "1.5e+3" passes "1", the point, "5", then "e", the sign
        // and "3", giving a six-byte token; "1e+" fails for want of a digit.
        u8 e = byte_at(p, p->position);
        if (e == 'e' || e == 'E') {
            p->position++;
            u8 sign = byte_at(p, p->position);
            if (sign == '+' || sign == '-') p->position++;
            if (!js_is_decimal_digit(byte_at(p, p->position))) return fail();
            while (js_is_decimal_digit(byte_at(p, p->position))) p->position++;
        }
        if (js_is_identifier_start(byte_at(p, p->position))) return fail();
    }
    js_token_set(out, JS_TOKEN_NUMBER, p->source + start, p->position - start, 0, p->line,
                 p->line_start, start, p->position);
    return 0;
}

// Takes the longest operator that fits, so the order of the tests matters. A slash is read as
// division or "/=" here; a caller that expects a regular expression must call js_scan_regexp
// itself.
Status js_scan_punctuator(JsParser* p, JsToken* out) {
    if (!scanner_ready(p, out)) return JS_STATUS_BAD_STATE;
    u32 start = p->position;
    u8 c = byte_at(p, start);
    u8 c2 = byte_at(p, start + 1);
    u8 c3 = byte_at(p, start + 2);
    u8 c4 = byte_at(p, start + 3);
    u32 n = 0;
    // strchr also finds the terminating zero of its list, so a zero byte has to be excluded by
    // hand.
    if (start < p->length && std::strchr("(),.:;?[]{}~", c) && c != 0) {
        n = 1;
    } else if (c2 == '=' && (c == '!' || c == '=')) {
        // "===" and "!==" take three bytes, "==" and "!=" two.
        n = c3 == '=' ? 3 : 2;
    } else if (c2 == '=' && c != 0 && std::strchr("%&*+-/<>^|", c)) {
        n = 2;
    } else if (c == '>' && c2 == '>' && c3 == '>' && c4 == '=') {
        // Must be tested before the three-byte case, which would match the ">>>" of ">>>=" and
        // leave the "=" behind.
        n = 4;
    } else if ((c == '>' && c2 == '>' && c3 == '>') || (c == '<' && c2 == '<' && c3 == '=') ||
               (c == '>' && c2 == '>' && c3 == '=')) {
        n = 3;
    } else if (c == 0) {
        return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN);
    } else if (c == c2 && std::strchr("+-<>&|", c)) {
        n = 2;
    } else if (std::strchr("<>=!+-*%&|^/", c)) {
        // By now the longer forms have been ruled out, and so has a zero byte, so strchr needs no
        // extra guard.
        n = 1;
    } else {
        return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN);
    }
    p->position = start + n;
    js_token_set(out, JS_TOKEN_PUNCTUATOR, p->source + start, n, 0, p->line, p->line_start, start,
                 p->position);
    return 0;
}

Status js_scan_string(JsParser* p, JsToken* out) {
    if (!scanner_ready(p, out)) return JS_STATUS_BAD_STATE;
    u32 start = p->position;
    u8 quote = byte_at(p, start);
    if (start >= p->length || (quote != '\'' && quote != '"')) return JS_STATUS_WRONG_START;
    i32 escape = 0;
    p->position++;
    for (;;) {
        if (p->position >= p->length) return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN);
        u8 c = p->source[p->position];
        if (c == quote) {
            p->position++;
            break;
        }
        if (js_is_line_break(c)) {
            // Unterminated: the error stands just after the line break.
            p->position++;
            if (c == '\r' && byte_at(p, p->position) == '\n') p->position++;
            return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN);
        }
        if (c != '\\') {
            p->position++;
            continue;
        }
        p->position++;
        if (p->position >= p->length) return js_raise_error(p, nullptr, JS_ERR_UNEXPECTED_TOKEN);
        u8 d = p->source[p->position];
        // In a string opened by \" this pair is the closing quote. Without the flag the same two
        // bytes are an escaped quote and fall through to the last branch.
        if (d == quote && p->escaped_quote) {
            p->escaped_quote = 0;
            p->position++;
            break;
        }
        if (js_is_line_break(d)) {
            // A backslash before a line break continues the string. The token later takes the
            // parser's current line, so its line is the one the string ends on, while start and
            // line_start belong to where it began.
            pass_line_break(p, false);
        } else if (d == 'u' || d == 'x') {
            p->position++;
            // With too few hex digits the position stays just after the letter, and the bytes that
            // follow are read as ordinary characters.
            if (js_scan_hex_digits(p, d)) escape = 1;
        } else if (js_is_octal_digit(d)) {
            if (d != '0' || js_is_octal_digit(byte_at(p, p->position + 1))) escape = 1;
            p->position++;
            // Keeps an octal escape within one byte: \377 takes three digits, while \477 takes
            // only "47" and leaves the last 7 as a plain character.
            u32 more = d <= '3' ? 2 : 1;
            while (more-- && js_is_octal_digit(byte_at(p, p->position))) p->position++;
        } else {
            p->position++;
        }
    }
    js_token_set(out, JS_TOKEN_STRING, p->source + start, p->position - start, escape, p->line,
                 p->line_start, start, p->position);
    return 0;
}

Status js_scan_regexp(JsParser* p, JsToken* out) {
    if (!scanner_ready(p, out)) return JS_STATUS_BAD_STATE;
    // The lookahead was scanned as a punctuator, so it is discarded. The literal is read from the
    // position, which must still stand at its slash, or at blank space before it.
    p->lookahead.type = JS_TOKEN_NONE;
    Status s = js_skip_space(p);
    if (s) return s;
    u32 start = p->position;
    if (byte_at(p, start) != '/' || start >= p->length) return JS_STATUS_WRONG_START;
    p->position++;
    // Inside brackets a slash does not end the literal, so /[/]/ is one token of five bytes.
    // Escapes are handled before this state is looked at, so "\]" does not close the class.
    bool in_class = false;
    for (;;) {
        if (p->position >= p->length) return js_raise_error(p, nullptr, JS_ERR_UNTERMINATED_REGEXP);
        u8 c = p->source[p->position];
        if (c == '\\') {
            p->position++;
            // An escape may not hide a line break: unlike a string, the literal has to end on its
            // own line.
            if (p->position >= p->length || js_is_line_break(p->source[p->position])) {
                return js_raise_error(p, nullptr, JS_ERR_UNTERMINATED_REGEXP);
            }
            p->position++;
            continue;
        }
        if (in_class) {
            if (c == ']') in_class = false;
            p->position++;
            continue;
        }
        if (c == '/') {
            p->position++;
            break;
        }
        if (js_is_line_break(c)) return js_raise_error(p, nullptr, JS_ERR_UNTERMINATED_REGEXP);
        if (c == '[') in_class = true;
        p->position++;
    }
    // Takes the flags as a run of identifier bytes without checking which letters they are. A
    // backslash is passed with an optional "u" and up to four hex digits; an incomplete escape
    // raises no error here.
    while (p->position < p->length) {
        u8 c = p->source[p->position];
        if (c == '\\') {
            p->position++;
            if (byte_at(p, p->position) == 'u') {
                p->position++;
                for (u32 i = 0; i < 4 && js_is_hex_digit(byte_at(p, p->position)); ++i) {
                    p->position++;
                }
            }
            continue;
        }
        if (!js_is_identifier_part(c)) break;
        p->position++;
    }
    // The end is saved before js_peek fetches the next lookahead, so the literal's range does not
    // depend on where that leaves the position.
    u32 end = p->position;
    s = js_peek(p);
    if (s) return s;
    // Only the text and the range are filled in; type, escape, line and line_start of the output
    // token are not set here. If js_peek fails, its status is returned and these four fields are
    // not written either.
    out->text = p->source + start;
    out->length = end - start;
    out->start = start;
    out->end = end;
    return 0;
}
