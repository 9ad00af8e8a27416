// Character references: &name;, &#ddd; and &#xhh; read after an appended '&' and replaced in the
// buffer by the byte they stand for.
#include <cstring>

#include "html/lexer_internal.h"
#include "module/char_class.h"
#include "text/text_helpers.h"

// Decodes the reference bytes (from the '&'); false when they do not form a reference.
static bool html_decode_reference(const u8* bytes, i32 length, i32 kind, u32* value) {
    // Two bytes such as "&a" or "&#" hold too little to be a reference.
    if (length < 3) return false;
    if (kind == HTML_DECODE_DECIMAL) {
        *value = text_parse_uint(bytes + 2, length - 2, 10);
        return true;
    }
    if (kind == HTML_DECODE_HEX) {
        *value = text_parse_uint(bytes + 3, length - 3, 16);
        return true;
    }
    // A row matches when the bytes after the '&' begin with its name, so the first such row in
    // table order wins.
    for (const HtmlKeywordRow* row = html_entity_table; row->name; ++row) {
        if (row->name_length <= length - 1 &&
            std::memcmp(bytes + 1, row->name, static_cast<size_t>(row->name_length)) == 0) {
            *value = static_cast<u32>(row->id);
            return true;
        }
    }
    return false;
}

Status html_lexer_read_reference(HtmlLexContext& c, i32* kind_out) {
    *kind_out = -1;
    HtmlLexer* lx = c.lexer;
    // The index of the '&', where a decoded byte will replace the whole reference.
    const i32 amp = lx->used - 1;
    i32 kind = HTML_DECODE_NAMED;
    i32 count = 0;
    bool semicolon = false;
    u8 b;
    while (lex_read(c, &b)) {
        bool accept;
        // The first two bytes settle the kind: "&#" is decimal until an 'x' follows directly and
        // makes it hexadecimal.
        if (count == 0 && b == '#') {
            kind = HTML_DECODE_DECIMAL;
            accept = true;
        } else if (count == 1 && kind == HTML_DECODE_DECIMAL && b == 'x') {
            kind = HTML_DECODE_HEX;
            accept = true;
        } else if (kind == HTML_DECODE_NAMED) {
            accept = char_is(b, CHAR_NAME);
        } else if (kind == HTML_DECODE_DECIMAL) {
            accept = char_is(b, CHAR_DIGIT);
        } else {
            accept = char_is(b, CHAR_HEX);
        }
        if (accept) {
            Status st = lex_append(c, b);
            if (status_failed(st)) return st;
            ++count;
            continue;
        }
        // A ';' belongs to the reference and is consumed, while another byte is ordinary input and
        // is given back.
        if (b == ';') semicolon = true;
        else lex_back(c);
        break;
    }
    u32 value = 0;
    bool decoded = html_decode_reference(lx->buffer + amp, lx->used - amp, kind, &value);
    if (decoded && value >= 128 && value <= 159) decoded = false;
    // Values above 255 count only with the closing ';', and then just their low byte is kept: 321
    // gives 65.
    if (decoded && value >= 256 && !semicolon) decoded = false;
    if (!decoded) {
        if (count > 0) {
            if (value >= 128 && value <= 159) {
                lx->used = amp;  // C1 control references vanish entirely
            } else if (semicolon) {
                // The ';' was consumed without being stored, so it is put back to leave the text
                // as it was read.
                Status st = lex_append(c, ';');
                if (status_failed(st)) return st;
            }
        }
        return STATUS_OK;  // "&;" keeps just the '&'
    }
    u8 byte = static_cast<u8>(value & 0xFF);
    // "&#65;" gives 65, which is lowered to 97, an 'a'.
    if (value >= 'A' && value <= 'Z') byte = static_cast<u8>(byte + 32);
    lx->used = amp;
    Status st = lex_append(c, byte);
    if (status_failed(st)) return st;
    *kind_out = kind;
    return STATUS_OK;
}
