// Tag names and attributes of start tags: attribute names, "<%" and "<?" blocks standing in for
// attributes, and values with their %XX and character-reference decoding.
#include "html/lexer_internal.h"
#include "module/char_class.h"

// Turns the inside of a tag into a name and a list of attribute records.
// html_lexer_read_attributes takes one attribute per round: it creates the record, has the name
// and then the value read, dispatches it, and attaches or destroys it. Bytes go from the input
// cursor into the lexer buffer, and the records keep offsets into that buffer instead of pointers,
// since it can move when it grows. A reader that takes a byte belonging to a later step gives it
// back with lex_back, so the order of reads and give-backs must stay in step.
static bool is_blank(u8 b) { return char_is(b, CHAR_BLANK); }
static bool is_quote(u8 b) { return b == '"' || b == '\''; }

// The stop byte is not stored, so a caller that still needs it in the input must give it back, as
// read_start_tag does for a '/'.
Status html_lexer_read_tag_name(HtmlLexContext& c, bool* has_next, u8* next) {
    *has_next = false;
    u8 b;
    while (lex_read(c, &b)) {
        if (!char_is(b, CHAR_NAME)) {
            *has_next = true;
            *next = b;
            break;
        }
        Status st = lex_append(c, b);
        if (status_failed(st)) return st;
    }
    // The caller has set token_start; the two marks now span the name for
    // html_lexer_make_tag_node.
    c.lexer->token_end = c.lexer->used;
    return STATUS_OK;
}

// Appends bytes up to the closing pair ("%>" or "?>", dropped) or the end; a node over them when
// anything was appended.
static Status html_lexer_read_server_block(HtmlLexContext& c, i32 type, HtmlNode** block) {
    *block = nullptr;
    const u8 closer = type == HTML_NODE_ASP_BLOCK ? '%' : '?';
    const i32 start = c.lexer->used;
    u8 b;
    while (lex_read(c, &b)) {
        if (b == closer) {
            u8 d;
            if (lex_read(c, &d)) {
                if (d == '>') break;
                // The byte after a lone closer may itself be the closer: in "a%%>" the second '%'
                // is read again and ends the block, leaving "a%".
                lex_back(c);
            }
        }
        Status st = lex_append(c, b);
        if (status_failed(st)) return st;
    }
    // An empty block makes no node, so html_lexer_read_attributes sees neither a name nor a block
    // and stops reading the tag.
    if (c.lexer->used == start) return STATUS_OK;
    HtmlNode* node = nullptr;
    Status st = html_document_node_create(c.document, &node);
    if (status_failed(st)) return st;
    node->type = type;
    node->text = {start, c.lexer->used - start};
    *block = node;
    return STATUS_OK;
}

// There are three outcomes: a name, a server block in its place, or neither, which tells the
// caller that the attribute list is over. A closing '>' is consumed here, while a '<' that opens
// other markup is left in the input for the token loop.
Status html_lexer_read_attribute_name(HtmlLexContext& c, HtmlAttribute* attribute, bool* has_name,
                                      bool* slash_gt, HtmlNode** block) {
    *has_name = false;
    *block = nullptr;
    HtmlLexer* lx = c.lexer;
    u8 b;
    // Skip to the first byte of the name.
    for (;;) {
        if (!lex_read(c, &b)) return STATUS_OK;
        // Leftovers of a broken attribute are passed over, so the name in '= "b' is "b".
        if (b == '=' || is_quote(b) || is_blank(b)) continue;
        if (b == '>') return STATUS_OK;
        if (b == '/') {
            u8 d;
            if (lex_read(c, &d)) {
                if (d == '>') {
                    *slash_gt = true;
                    return STATUS_OK;
                }
                lex_back(c);
            }
            break;  // the name starts with the '/'
        }
        if (b == '<') {
            u8 d;
            if (!lex_read(c, &d)) {
                lex_back(c);
                return STATUS_OK;
            }
            if (d == '%') return html_lexer_read_server_block(c, HTML_NODE_ASP_BLOCK, block);
            if (d == '?') return html_lexer_read_server_block(c, HTML_NODE_PHP_BLOCK, block);
            lex_back(c);
            lex_back(c);
            return STATUS_OK;
        }
        break;
    }
    const i32 start = lx->used;
    for (;;) {
        // A quote straight after a '-' ends the name. The '-' is taken back out and the quote
        // stays in the input, where html_lexer_read_value accepts it in the place of an '='.
        if (is_quote(b) && lx->used > start && lx->buffer[lx->used - 1] == '-') {
            --lx->used;
            lex_back(c);
            break;
        }
        Status st = lex_append(c, b);
        if (status_failed(st)) return st;
        if (!lex_read(c, &b)) break;
        // These bytes mean something to the next reader: '=' announces a value, and '>' or '<'
        // ends the tag. A blank carries no meaning there and is simply dropped.
        if (b == '>' || b == '<' || b == '=') {
            lex_back(c);
            break;
        }
        if (is_blank(b)) break;
    }
    attribute->name = {start, lx->used - start};
    *has_name = attribute->name.length > 0;
    return STATUS_OK;
}

// A value that begins with '<': server values ("<%", "<?", "<@") run to their '>'.
static Status html_lexer_read_server_value(HtmlLexContext& c, HtmlAttribute* attribute) {
    // The second byte decides how the value ends. "<%=a b>" is kept whole with its '>', while in
    // "<b c>" the value is "<b" because a blank or '>' ends it.
    HtmlLexer* lx = c.lexer;
    const i32 start = lx->used;
    Status st = lex_append(c, '<');
    if (status_failed(st)) return st;
    bool server = false;
    u8 b;
    if (lex_read(c, &b)) {
        st = lex_append(c, b);
        if (status_failed(st)) return st;
        server = b == '%' || b == '?' || b == '@';
        while (lex_read(c, &b)) {
            if (b == '>') {
                if (server) {
                    st = lex_append(c, b);
                    if (status_failed(st)) return st;
                } else {
                    // The '>' closes the tag, so it must remain for the attribute name reader.
                    lex_back(c);
                }
                break;
            }
            if (is_blank(b) && !server) break;
            st = lex_append(c, b);
            if (status_failed(st)) return st;
            // Inside quotes a blank does not end the value, even one without a server opener. A
            // '>' still does, and it is given back, so it closes the tag.
            if (is_quote(b)) {
                const u8 quote = b;
                bool ended = false;
                while (lex_read(c, &b)) {
                    if (b == '>') {
                        lex_back(c);
                        ended = true;
                        break;
                    }
                    st = lex_append(c, b);
                    if (status_failed(st)) return st;
                    if (b == quote) break;
                }
                if (ended) break;
            }
        }
    }
    attribute->value = {start, lx->used - start};
    return STATUS_OK;
}

static Status add_event(HtmlLexContext& c, HtmlAttribute* attribute, i32 kind, i32 position) {
    HtmlDecodeEvent* event = nullptr;
    Status st = html_attribute_add_decode_event(attribute, &event, c.services);
    if (status_failed(st)) return st;
    event->kind = kind;
    event->position = position;
    return STATUS_OK;
}

// An attribute without '=' returns with *has_value false and its next byte given back, so that
// byte can start the following name. The value is cleaned while it is copied: references and %XX
// are decoded, runs of blanks collapse to one space, and the attribute's kind adjusts some of the
// rules.
Status html_lexer_read_value(HtmlLexContext& c, HtmlAttribute* attribute, bool* has_value,
                             bool* slash_gt) {
    *has_value = false;
    HtmlLexer* lx = c.lexer;
    HtmlDocument* doc = c.document;
    u8 b;
    do {
        if (!lex_read(c, &b)) return STATUS_OK;
    } while (is_blank(b));
    if (b != '=' && !is_quote(b)) {
        lex_back(c);
        return STATUS_OK;
    }
    do {
        if (!lex_read(c, &b)) return STATUS_OK;
    } while (is_blank(b));

    // Zero means an unquoted value, which a blank, '<' or '>' ends.
    u8 delimiter = 0;
    if (is_quote(b)) {
        delimiter = b;
    } else if (b == '<') {
        Status st = html_lexer_read_server_value(c, attribute);
        if (status_failed(st)) return st;
        *has_value = attribute->value.length > 0;
        return STATUS_OK;
    } else {
        lex_back(c);
    }

    // The kinds of the attribute, from one lookup of its row.
    const HtmlAttributeRow* row = html_attribute_lookup_row(doc, &attribute->name);
    // An unknown name, or a row with id 0, gets no handler and so none of the three special
    // treatments below.
    const HtmlAttributeHandler handler = row && row->id != 0 ? row->handler : nullptr;
    const bool is_url = handler == &html_on_url_attribute;
    const bool is_event = handler == &html_on_event_attribute;
    const bool is_style = handler == &html_on_style_attribute;
    const i32 start = lx->used;
    // The last byte as the blank rules see it; it is also set for bytes that are dropped, so it
    // can differ from the last byte in the buffer.
    u8 prev = 0;
    Status st = STATUS_OK;
    while (lex_read(c, &b)) {
        u8 d;
        if (!delimiter) {
            if (b == '>' || b == '<') {
                lex_back(c);
                break;
            }
            if (is_quote(b)) {
                if (lex_read(c, &d)) {
                    // In a=x"> the quote is kept as part of the value and the '>' is left to close
                    // the tag.
                    if (d == '>') {
                        lex_back(c);
                        st = lex_append(c, b);
                        if (status_failed(st)) return st;
                        break;
                    }
                    lex_back(c);
                }
            } else if (b == '/') {
                if (lex_read(c, &d)) {
                    lex_back(c);
                    // The '/' is consumed and the '>' stays, so the next name read finds the end
                    // of the tag with *slash_gt already set. A URL may end in '/', so href=a/>
                    // gives "a/" and no self-closing mark.
                    if (d == '>' && !is_url) {
                        *slash_gt = true;
                        break;
                    }
                }
            }
        } else {
            // A delimiter after a backslash is part of the value, and the backslash is kept with
            // it.
            if (b == delimiter && prev != '\\') break;
            if (b == '/' && prev == '<' && !is_event) {
                // "</name>" inside a quoted value ends it before the '<'.
                bool ended = false;
                for (;;) {
                    if (!lex_read(c, &d)) break;
                    if (char_is(d, CHAR_NAME)) continue;
                    if (d == '>') {
                        lex_back(c);
                        ended = true;
                    }
                    break;
                }
                // The name has been read past and the '>' given back, so "a</b> leaves the value
                // "a" and the '>' then closes the start tag.
                if (ended) {
                    --lx->used;  // the '<'
                    break;
                }
                st = lex_append(c, '/');
                if (status_failed(st)) return st;
                prev = '/';
                continue;
            }
        }
        if (b == '&') {
            // html_lexer_read_reference expects the '&' to be the last byte of the buffer.
            st = lex_append(c, b);
            if (status_failed(st)) return st;
            i32 kind;
            st = html_lexer_read_reference(c, &kind);
            if (status_failed(st)) return st;
            if (kind >= 0) {
                // The decoded byte is already stored, so it sits at used - 1; the position counts
                // from the start of the value, not of the buffer.
                st = add_event(c, attribute, kind, lx->used - 1 - start);
                if (status_failed(st)) return st;
                if (lx->buffer[lx->used - 1] == '\n') lx->buffer[lx->used - 1] = ' ';
            }
            prev = lex_last(c);
            // A decoded byte skips the delimiter test, so &#34; puts a double quote into a
            // double-quoted value without ending it.
            continue;
        }
        if (b == '%') {
            u8 d1 = 0, d2 = 0;
            bool have1 = lex_read(c, &d1);
            // The second digit is read only after a first digit of 1 to 7, which limits the result
            // to 0x10 through 0x7F. The two flags also tell how many bytes to give back when the
            // sequence is not decoded.
            bool have2 = have1 && d1 >= '1' && d1 <= '7' && lex_read(c, &d2);
            if (have2 && char_is(d2, CHAR_HEX)) {
                // For "%2F", 'F' becomes 'f' and then 15, so b is 16 * 2 + 15 = 47, a '/'. For
                // "%41" b is 65 and the next step lowers it to 97, an 'a'.
                u32 hex = d2 <= '9' ? d2 - '0' : (d2 | 0x20) - 'a' + 10;
                b = static_cast<u8>(16 * (d1 - '0') + hex);
                if (b >= 'A' && b <= 'Z') b = static_cast<u8>(b + 32);
                // The byte is not stored yet, so its position is used itself, one more than used -
                // 1 above.
                st = add_event(c, attribute, HTML_DECODE_PERCENT, lx->used - start);
                if (status_failed(st)) return st;
                // The decoded byte goes on as if it had been read.
            } else {
                if (have2) lex_back(c);
                if (have1) lex_back(c);
                st = lex_append(c, '%');
                if (status_failed(st)) return st;
                prev = '%';
                continue;
            }
        }
        if (b == '\\') {
            if (lex_read(c, &d)) {
                if (d == '\n') b = '\n';  // the backslash is dropped
                else lex_back(c);
            }
        }
        if (is_blank(b)) {
            if (!delimiter) break;
            // A newline in a URL is dropped, not turned into a space, so an address broken over
            // two lines joins up.
            if (b == '\n' && is_url) {
                prev = b;
                continue;
            }
            // A run of blanks leaves one space, and in a style value blanks after a ':' leave
            // none: "color: red" becomes "color:red". Setting prev to a space makes the rest of
            // the run go as well.
            if (prev == ' ' || (is_style && prev == ':')) {
                prev = ' ';
                continue;
            }
            b = ' ';
        }
        st = lex_append(c, b);
        if (status_failed(st)) return st;
        prev = b;
    }
    // Trimming moves only the ends of the span; the blanks stay in the buffer.
    i32 s = start, e = lx->used;
    while (s < e && is_blank(lx->buffer[s])) ++s;
    while (e > s && is_blank(lx->buffer[e - 1])) --e;
    attribute->value = {s, e - s};
    *has_value = e > s;
    return STATUS_OK;
}

Status html_lexer_read_attributes(HtmlLexContext& c, HtmlNode* element, bool* slash_gt) {
    *slash_gt = false;
    // Each round makes one record, which is either handed to the element, followed by continue, or
    // destroyed before the round ends.
    while (!lex_at_end(c)) {
        HtmlAttribute* attribute = nullptr;
        Status st = html_document_attribute_create(c.document, &attribute);
        if (status_failed(st)) return st;
        bool has_name = false;
        HtmlNode* block = nullptr;
        st = html_lexer_read_attribute_name(c, attribute, &has_name, slash_gt, &block);
        if (!status_failed(st) && has_name) {
            bool has_value = false;
            st = html_lexer_read_value(c, attribute, &has_value, slash_gt);
            i32 row_id = 0;
            if (!status_failed(st)) st = html_attribute_dispatch(c.document, element, attribute, &row_id);
            if (!status_failed(st)) {
                // Attributes that dispatch gives no row id are not kept on the element.
                if (row_id != 0) {
                    st = html_element_add_attribute(c.document, element, attribute);
                    if (!status_failed(st)) continue;
                } else {
                    html_attribute_destroy(attribute, c.services);
                    continue;
                }
            }
        } else if (!status_failed(st) && block) {
            if (block->type == HTML_NODE_ASP_BLOCK) attribute->asp_block = block;
            else attribute->php_block = block;
            st = html_element_add_attribute(c.document, element, attribute);
            if (!status_failed(st)) continue;
        } else if (!status_failed(st)) {
            html_attribute_destroy(attribute, c.services);
            break;
        }
        // Reached only after a failure, when the element has not taken the record.
        html_attribute_destroy(attribute, c.services);
        return st;
    }
    return STATUS_OK;
}
