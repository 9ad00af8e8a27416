// The token loop of the lexer: text, tags, comments, declarations, processing instructions,
// sections, CDATA and server blocks.
#include <cstring>

#include "html/lexer_internal.h"
#include "module/char_class.h"

namespace {

// Splits the input into tokens with a state machine, one token per call of html_lexer_next_token.
// Each byte it reads is appended to the lexer buffer first, and the state's case then keeps it,
// takes it back or looks further ahead. The state lives in the lexer and outlasts a call: text in
// front of markup is returned with the markup's state already set, and the next call goes on from
// there. Tags have their own readers, which use the shared name and attribute readers, while emit
// makes the other markup nodes and returns the state to text.
bool is_blank(u8 b) { return char_is(b, CHAR_BLANK); }

// Bytes that end a run of plain text: blanks, '<' and '&'.
struct TextStops {
    bool stop[256];
    constexpr TextStops() : stop() {
        for (unsigned b = 0; b < 256; ++b)
            stop[b] = b == '<' || b == '&' || (charclass::classify(b) & CHAR_BLANK) != 0;
    }
};
constexpr TextStops kTextStops{};

// In the text state, after a plain byte: the plain bytes that follow it are appended at once, as
// the state would append them one by one (as far as the buffer holds them without growing).
void append_plain_run(HtmlLexContext& c) {
    HtmlInputCursor* cursor = c.cursor;
    HtmlLexer* lx = c.lexer;
    const u8* data = cursor->input->data;
    const u64 length = cursor->input->length;
    // With no room left the copy is skipped, and the normal append path grows the buffer.
    if (!data || cursor->position >= length || lx->capacity - lx->used < 2) return;
    // One byte is held back, as lex_append also leaves one free: capacity 100 and used 90 allow a
    // run of 9.
    const u64 room = static_cast<u64>(lx->capacity - lx->used - 1);
    const u64 at = cursor->position;
    const u64 end = length - at > room ? at + room : length;
    u64 k = at;
    while (k < end && !kTextStops.stop[data[k]]) ++k;
    if (k == at) return;
    std::memcpy(lx->buffer + lx->used, data + at, static_cast<size_t>(k - at));
    lx->used += static_cast<i32>(k - at);
    // The byte that stopped the run is not consumed, so the token loop reads it next.
    cursor->position = k;
}
bool is_letter(u8 b) { return char_is(b, CHAR_LETTER); }

// Makes a node over token start .. token end, stores it as the last token and returns to text.
Status emit(HtmlLexContext& c, i32 type, HtmlNode** out) {
    HtmlNode* node = nullptr;
    Status st = html_lexer_make_node(c, type, &node);
    if (status_failed(st)) return st;
    c.lexer->last_token = node;
    c.lexer->state = HTML_LEX_TEXT;
    c.lexer->white = 0;
    *out = node;
    return STATUS_OK;
}

// Unlike emit, this leaves the state alone, because a caller that met markup has just set the
// state in which the next call must continue.
Status return_text(HtmlLexContext& c, HtmlNode** out) {
    HtmlNode* node = nullptr;
    Status st = html_lexer_make_text_node(c, &node);
    if (status_failed(st)) return st;
    c.lexer->last_token = node;
    *out = node;
    return STATUS_OK;
}

// After a memory failure in a start tag: script records and URL-attribute entries that point to
// the tag (always the newest ones) are taken back before it is freed.
void forget_tag(HtmlDocument* doc, HtmlNode* node) {
    const HostServices* s = doc->services;
    // Entries are taken from the tail until one has another owner, which works because those of
    // this tag are the newest.
    while (doc->scripts && doc->scripts->last &&
           static_cast<HtmlScript*>(doc->scripts->last->data)->owner == node) {
        auto* script = static_cast<HtmlScript*>(doc->scripts->last->data);
        // The length must be taken off the total before the script record is destroyed.
        doc->script_length -= script->text.length;
        html_script_destroy(script, s);
        plist_remove_last(doc->scripts, s);
    }
    while (doc->url_attributes && doc->url_attributes->last &&
           static_cast<HtmlAttribute*>(doc->url_attributes->last->data)->owner == node)
        plist_remove_last(doc->url_attributes, s);
}

// Reads and drops bytes up to and including the next '>'.
void skip_past_gt(HtmlLexContext& c) {
    u8 b;
    while (lex_read(c, &b))
        if (b == '>') return;
}

// An end tag is made only when its '>' is found. Whatever stands between the name and the '>' is
// read and dropped, so "</b x>" has the same text as "</b>".
Status read_end_tag(HtmlLexContext& c, HtmlNode** out) {
    HtmlLexer* lx = c.lexer;
    // The token loop has just appended the first letter of the name, so the token starts on it.
    lx->token_start = lx->used - 1;
    bool has_next = false;
    u8 next = 0;
    Status st = html_lexer_read_tag_name(c, &has_next, &next);
    if (status_failed(st)) return st;
    HtmlNode* node = nullptr;
    st = html_lexer_make_tag_node(c, HTML_NODE_END_TAG, &node);
    if (status_failed(st)) return st;
    bool closed = has_next && next == '>';
    if (has_next && !closed) {
        u8 b;
        while (lex_read(c, &b))
            if (b == '>') {
                closed = true;
                break;
            }
    }
    if (!closed) {
        // The input ran out inside the tag, so the node is freed and *out stays null, which the
        // caller sees as the end of the input.
        html_node_free_chain(node, c.services);
        return STATUS_OK;
    }
    node->text.length = lx->used - lx->token_start;
    lx->last_token = node;
    lx->state = HTML_LEX_TEXT;
    lx->white = 0;
    *out = node;
    return STATUS_OK;
}

// Entered with the '<' given back; *restart when a second '<' abandons the name.
Status read_start_tag(HtmlLexContext& c, HtmlNode** out, bool* restart) {
    HtmlLexer* lx = c.lexer;
    *restart = false;
    --lx->used;  // the '<'
    u8 b;
    // The first letter is stored here and not by the name reader, so that token_start can be set
    // on it.
    if (!lex_read(c, &b)) return STATUS_OK;
    Status st = lex_append(c, b);
    if (status_failed(st)) return st;
    lx->token_start = lx->used - 1;
    bool has_t = false;
    u8 t = 0;
    st = html_lexer_read_tag_name(c, &has_t, &t);
    if (status_failed(st)) return st;
    if (has_t && t == '<') {
        u8 n;
        if (lex_read(c, &n)) {
            // In "<a<b>" the name "a" is given up: the second '<' and its letter go back to the
            // input, the stored name is cut off, and the unchanged state makes the token loop
            // enter here again for "b".
            if (is_letter(n)) {
                lex_back(c);
                lex_back(c);
                lx->used = lx->token_start;
                *restart = true;
                return STATUS_OK;
            }
            // The extra '<' is dropped and the byte after it takes over as the stop byte, so
            // "<a<>" ends like "<a>".
            t = n;
        } else {
            has_t = false;
        }
    }
    HtmlNode* node = nullptr;
    st = html_lexer_make_tag_node(c, HTML_NODE_START_TAG, &node);
    if (status_failed(st)) return st;
    if (!(has_t && t == '>')) {
        // The attribute reader must see the '/' itself to recognise "/>".
        if (has_t && t == '/') lex_back(c);
        bool slash_gt = false;
        st = html_lexer_read_attributes(c, node, &slash_gt);
        if (status_failed(st)) {
            // The document's lists must let go of the tag before it is freed, or they would point
            // to released memory.
            forget_tag(c.document, node);
            html_node_free_chain(node, c.services);
            return st;
        }
        if (slash_gt) node->type = HTML_NODE_START_END_TAG;
    }
    const bool empty = node->tag && (node->tag->flags & HTML_TAG_FLAG_EMPTY);
    // One newline or form feed right after a start tag that can have content is swallowed, so
    // "<p>\nText" starts its text at 'T'. An HR tag gets the same treatment whatever its flags or
    // type.
    if ((node->type == HTML_NODE_START_TAG && !empty) ||
        (node->tag && node->tag->id == HTML_TAG_HR)) {
        u8 n;
        if (lex_read(c, &n) && n != '\n' && n != '\f') lex_back(c);
    }
    // The text span takes in the name and the attribute bytes stored after it, while the name span
    // keeps its length.
    node->text.length = lx->used - lx->token_start;
    lx->last_token = node;
    lx->state = HTML_LEX_TEXT;
    lx->white = 0;
    *out = node;
    return STATUS_OK;
}

// Declaration body: up to a '>' outside quotes and brackets (or right after a quote), or the end.
void skip_doctype(HtmlLexContext& c, u8 first) {
    bool dq = false, sq = false;
    i32 brackets = 0;
    u8 prev = 0;
    // The token loop has already read the first byte, so the scan starts with that one before
    // reading on.
    u8 b = first;
    for (;;) {
        if (b == '"') dq = !dq;
        else if (b == '\'') sq = !sq;
        else if (b == '[') ++brackets;
        else if (b == ']' && brackets > 0) --brackets;
        else if (b == '>' && brackets == 0 && ((!dq && !sq) || prev == '"' || prev == '\''))
            return;
        prev = b;
        if (!lex_read(c, &b)) return;
    }
}

// The length is compared first, so memcmp stays within the bytes of the token.
bool token_is(const HtmlLexContext& c, const char* text, i32 length) {
    const HtmlLexer* lx = c.lexer;
    return lx->used - lx->token_start == length &&
           std::memcmp(lx->buffer + lx->token_start, text, static_cast<size_t>(length)) == 0;
}

// The token must be longer than the ending, so at least one byte stands before it.
bool token_ends_with(const HtmlLexContext& c, const char* text, i32 length) {
    const HtmlLexer* lx = c.lexer;
    return lx->used - lx->token_start > length &&
           std::memcmp(lx->buffer + lx->used - length, text, static_cast<size_t>(length)) == 0;
}

// An unclosed comment inside a container: "<name>" or "</name>" just read ends it before the tag.
bool comment_meets_container(const HtmlLexContext& c, const HtmlNode* container) {
    if (!container || container->type != HTML_NODE_START_TAG || !container->tag) return false;
    const HtmlLexer* lx = c.lexer;
    const i32 len = container->tag->name_length;
    // The '>' was appended last, so the name must end just before it. With container "b" and
    // "x</b>" from index 0, used is 5, gt is 4 and name_at is 3; the '/' at 2 and the '<' at 1
    // make it a match.
    const i32 gt = lx->used - 1;
    const i32 name_at = gt - len;
    // These bounds keep the comparison and the look at the byte before the name inside the token.
    if (len >= lx->used - lx->token_start || name_at - 1 < lx->token_start) return false;
    if (std::memcmp(lx->buffer + name_at, container->tag->name, static_cast<size_t>(len)) != 0)
        return false;
    const u8 before = lx->buffer[name_at - 1];
    if (before == '<') return true;
    return before == '/' && name_at - 2 >= lx->token_start && lx->buffer[name_at - 2] == '<';
}

}  // namespace

// A null *out with STATUS_OK means the input ran out before another token was complete. The mode
// is a local copy: steps below change it for the rest of this call, and the next call starts with
// what its caller passes.
Status html_lexer_next_token(HtmlDocument* document, HtmlNode** out, HtmlNode* container,
                             i32 mode) {
    if (!out) return STATUS_BAD_ARGUMENT;
    *out = nullptr;
    HtmlLexContext c;
    if (!html_lex_context(document, &c)) return STATUS_BAD_ARGUMENT;
    HtmlLexer* lx = c.lexer;
    lx->last_token = nullptr;
    // The token marks start afresh at the end of the buffer, but the state is kept, since the call
    // before may have stopped at the edge of markup.
    lx->token_start = lx->token_end = lx->used;
    lx->white = 0;
    Status st;
    u8 ch;
    while (lex_read(c, &ch)) {
        // The byte is stored before it is judged, so in each case below it sits at used - 1, and
        // dropping it means lowering used by one.
        st = lex_append(c, ch);
        if (status_failed(st)) return st;
        switch (lx->state) {
            case HTML_LEX_TEXT: {
                const bool blank = is_blank(ch);
                // Blanks are removed as long as the token is still empty.
                if (blank && mode == HTML_MODE_SKIP_WHITE && lx->used - 1 == lx->token_start) {
                    --lx->used;
                    lx->white = 0;
                } else if (ch == '<') {
                    // The '<' stays in the buffer until the next byte shows whether it opens
                    // markup or is plain text.
                    lx->state = HTML_LEX_AFTER_LT;
                } else if (!blank) {
                    if (ch == '&' && mode != HTML_MODE_RAW_TEXT) {
                        i32 kind;
                        st = html_lexer_read_reference(c, &kind);
                        if (status_failed(st)) return st;
                    }
                    // The first other byte ends the skipping, so later blanks in the same text are
                    // kept.
                    if (mode == HTML_MODE_SKIP_WHITE) mode = HTML_MODE_MIXED;
                    lx->white = 0;
                    if (lx->state == HTML_LEX_TEXT) append_plain_run(c);
                } else if (!lx->white) {
                    // The first blank of a run is stored as a space and the following ones are
                    // removed, so "a \n b" becomes "a b". Raw text keeps its blanks as they are.
                    lx->white = 1;
                    if (mode != HTML_MODE_RAW_TEXT) lx->buffer[lx->used - 1] = ' ';
                } else if (mode != HTML_MODE_RAW_TEXT) {
                    --lx->used;
                }
                break;
            }
            case HTML_LEX_AFTER_LT: {
                i32 entered = -1;  // the markup state entered, if any
                if (ch == '/') {
                    u8 c2;
                    if (!lex_read(c, &c2)) break;
                    st = lex_append(c, c2);
                    if (status_failed(st)) return st;
                    // The letter is given back so that the end tag state reads it as the first
                    // byte of the name. Text gathered so far is returned first, and the next call
                    // then starts in that state.
                    if (is_letter(c2)) {
                        lx->used -= 3;  // "</" and the letter
                        lx->token_end = lx->used;
                        lex_back(c);
                        lx->state = HTML_LEX_IN_END_TAG;
                        if (lx->token_start < lx->token_end) {
                            // A space in front of the end tag is cut in this mode, and when that
                            // leaves nothing no text node is made.
                            if (mode == HTML_MODE_SKIP_WHITE &&
                                lx->buffer[lx->token_end - 1] == ' ') {
                                --lx->used;
                                --lx->token_end;
                            }
                            if (lx->token_start < lx->token_end) return return_text(c, out);
                        }
                    } else if (c2 != '<') {
                        lx->state = HTML_LEX_TEXT;
                        lx->white = 0;
                    }
                    break;
                }
                // In raw text nothing but an end tag is markup, so the '<' and this byte remain as
                // text.
                if (mode == HTML_MODE_RAW_TEXT) {
                    lx->state = HTML_LEX_TEXT;
                    lx->white = 0;
                    break;
                }
                if (ch == '!') {
                    u8 c2 = 0, c3 = 0, c4 = 0;
                    bool h2 = lex_read(c, &c2);
                    if (h2 && c2 == '-') {
                        bool h3 = lex_read(c, &c3);
                        if (h3 && c3 == '-') {
                            bool h4 = lex_read(c, &c4);
                            if (h4 && c4 == '[') {
                                entered = HTML_LEX_IN_SECTION;
                            } else {
                                // The fourth byte is already part of the comment, which may end
                                // right there, so it must be read again.
                                if (h4) lex_back(c);
                                entered = HTML_LEX_IN_COMMENT;
                            }
                        } else if (!(h3 && c3 == '>')) {
                            skip_past_gt(c);
                        }
                    } else if (h2 && (c2 == 'd' || c2 == 'D')) {
                        entered = HTML_LEX_IN_DOCTYPE;
                        // Blanks after the declaration are skipped for as long as this call lasts.
                        mode = HTML_MODE_SKIP_WHITE;
                        u8 b;
                        bool seen_white = false;
                        // Passes the rest of the keyword and the blanks after it, and stops before
                        // the first byte of the body or the '>'.
                        while (lex_read(c, &b)) {
                            if (b == '>') {
                                lex_back(c);
                                break;
                            }
                            if (is_blank(b)) {
                                seen_white = true;
                            } else if (seen_white) {
                                lex_back(c);
                                break;
                            }
                        }
                    } else if (h2 && c2 == '[') {
                        entered = HTML_LEX_IN_SECTION;
                    } else if (!(h2 && c2 == '>')) {
                        skip_past_gt(c);
                    }
                    // The bytes looked at after the "<!" were read without being appended, so two
                    // is the right number to take back.
                    lx->used -= 2;  // "<!"
                    // A dropped declaration does not split the text around it: "a<!x>b" gives the
                    // single text "ab". The blank flag is left as it was, so "a <!x> b" still has
                    // one space.
                    if (entered < 0) {
                        lx->state = HTML_LEX_TEXT;
                        break;
                    }
                } else if (ch == '?') {
                    lx->used -= 2;
                    entered = HTML_LEX_IN_PI;
                } else if (ch == '%') {
                    u8 c2;
                    if (lex_read(c, &c2)) {
                        // strchr also finds the terminating zero of the string, so a zero byte has
                        // to be ruled out first.
                        if (c2 != 0 && std::strchr(" $@=#:-", c2)) {
                            lex_back(c);
                            lx->used -= 2;
                            entered = HTML_LEX_IN_ASP;
                        } else {
                            lex_back(c);
                        }
                    }
                    // Without one of those bytes the '<' stays as text and the '%' is read again
                    // in the text state.
                    if (entered < 0) {
                        lex_back(c);
                        --lx->used;
                        lx->state = HTML_LEX_TEXT;
                        lx->white = 0;
                        break;
                    }
                } else if (ch == '#') {
                    lx->used -= 2;
                    entered = HTML_LEX_IN_HASH;
                } else if (is_letter(ch)) {
                    // Both bytes go back because read_start_tag expects to be entered on the '<',
                    // just as it is after a restart.
                    lex_back(c);
                    lex_back(c);
                    lx->used -= 2;
                    entered = HTML_LEX_IN_START_TAG;
                } else {
                    // A '<' before some other byte, as in "a < b", is plain text; that byte is
                    // given back for the text state to handle.
                    lex_back(c);
                    --lx->used;
                    lx->state = HTML_LEX_TEXT;
                    lx->white = 0;
                    break;
                }
                // The new state must be stored before the text is returned, because the next call
                // relies on it to go on with the markup.
                lx->state = entered;
                lx->token_end = lx->used;
                if (lx->token_start < lx->token_end) return return_text(c, out);
                lx->token_start = lx->used;
                break;
            }
            case HTML_LEX_IN_END_TAG:
                return read_end_tag(c, out);
            case HTML_LEX_IN_START_TAG: {
                bool restart = false;
                st = read_start_tag(c, out, &restart);
                // Only a restart stays in the loop; a null node without one means the input ended
                // after the '<'.
                if (status_failed(st) || *out || !restart) return st;
                break;
            }
            case HTML_LEX_IN_COMMENT:
                if (ch == '>' && comment_meets_container(c, container)) {
                    // Each byte is removed from the buffer and given back to the input together,
                    // as far as the '<', so the tag is read again as markup. "x</b>" leaves the
                    // comment "x".
                    while (lx->used > lx->token_start && lex_last(c) != '<') {
                        lex_back(c);
                        --lx->used;
                    }
                    lex_back(c);
                    --lx->used;
                    lx->token_end = lx->used;
                    return emit(c, HTML_NODE_COMMENT, out);
                }
                if (ch == '-') {
                    u8 c2;
                    if (!lex_read(c, &c2)) break;
                    st = lex_append(c, c2);
                    if (status_failed(st)) return st;
                    if (c2 != '-') break;
                    u8 d;
                    // After "--" a '>' ends the comment, further dashes are stored, and a '!' is
                    // skipped, so "--!>" ends it as well. "a--->" leaves "a-", as just the last
                    // two dashes are taken off.
                    while (lex_read(c, &d)) {
                        if (d == '>') {
                            lx->used -= 2;
                            lx->token_end = lx->used;
                            return emit(c, HTML_NODE_COMMENT, out);
                        }
                        if (d == '-') {
                            st = lex_append(c, d);
                            if (status_failed(st)) return st;
                            continue;
                        }
                        if (d == '!') continue;
                        // Dashes that do not end the comment have the last one replaced: "a--b" is
                        // stored as "a-=b".
                        lx->buffer[lx->used - 1] = '=';
                        st = lex_append(c, d);
                        if (status_failed(st)) return st;
                        break;
                    }
                }
                break;
            case HTML_LEX_IN_DOCTYPE:
                skip_doctype(c, ch);
                // skip_doctype stores nothing, so removing this one byte leaves no trace of the
                // declaration. No node is made, and the loop goes on with the text after it.
                --lx->used;
                lx->state = HTML_LEX_TEXT;
                break;
            case HTML_LEX_IN_PI: {
                // The token start does not move, so the text of the block begins with "php".
                if (token_is(c, "php", 3)) {
                    lx->state = HTML_LEX_IN_PHP;
                    break;
                }
                // The blank after "xml" is required, so "<?xml-stylesheet" stays a processing
                // instruction.
                if (lx->used - lx->token_start == 4 &&
                    std::memcmp(lx->buffer + lx->token_start, "xml", 3) == 0 && is_blank(ch)) {
                    lx->state = HTML_LEX_IN_XML_DECL;
                    break;
                }
                if (ch != '>') break;
                --lx->used;
                // The '?' of a closing "?>" is not part of the instruction, but a bare '>' ends it
                // too.
                if (lx->used > lx->token_start && lex_last(c) == '?') --lx->used;
                // The first blank separates the target from the rest: "<?a b?>" gets the name "a"
                // and the text " b", with the blank.
                i32 target_end = lx->token_start;
                while (target_end < lx->used && !is_blank(lx->buffer[target_end])) ++target_end;
                lx->token_end = lx->used;
                st = emit(c, HTML_NODE_PROC_INSTR, out);
                if (status_failed(st)) return st;
                (*out)->name = {lx->token_start, target_end - lx->token_start};
                (*out)->text = {target_end, lx->used - target_end};
                return STATUS_OK;
            }
            case HTML_LEX_IN_SECTION:
                if (ch == '[' && token_is(c, "cdata[", 6)) {
                    // The keyword is removed so that the node holds only the content.
                    lx->used -= 6;
                    lx->state = HTML_LEX_IN_CDATA;
                } else if (ch == '>') {
                    // Either ending closes the section and is cut off: "<![if x]>" gives the text
                    // "if x".
                    if (token_ends_with(c, "]>", 2)) {
                        lx->used -= 2;
                    } else if (token_ends_with(c, "-->", 3)) {
                        lx->used -= 3;
                    } else {
                        break;
                    }
                    lx->token_end = lx->used;
                    return emit(c, HTML_NODE_SECTION, out);
                }
                break;
            case HTML_LEX_IN_CDATA:
                if (ch == ']') {
                    u8 d, e;
                    if (lex_read(c, &d)) {
                        if (d == ']') {
                            // Bytes that do not complete "]]>" go back, so in "]]]>" the first ']'
                            // is content and the other two end the section.
                            if (lex_read(c, &e)) {
                                if (e == '>') {
                                    // Just the first ']' was appended; the two bytes after it were
                                    // only read.
                                    --lx->used;
                                    lx->token_end = lx->used;
                                    return emit(c, HTML_NODE_CDATA, out);
                                }
                                lex_back(c);
                            }
                        }
                        lex_back(c);
                    }
                }
                break;
            case HTML_LEX_IN_ASP:
            case HTML_LEX_IN_HASH:
            case HTML_LEX_IN_PHP: {
                const u8 closer = lx->state == HTML_LEX_IN_ASP    ? '%'
                                  : lx->state == HTML_LEX_IN_HASH ? '#'
                                                                  : '?';
                if (ch != closer) break;
                u8 d;
                if (!lex_read(c, &d)) break;
                if (d != '>') {
                    // The byte may be the closer again, as in "%%>", so it must be read once more.
                    lex_back(c);
                    break;
                }
                --lx->used;
                lx->token_end = lx->used;
                // The type comes from the state, so it has to be chosen before emit sets the state
                // back to text.
                const i32 type = lx->state == HTML_LEX_IN_ASP    ? HTML_NODE_ASP_BLOCK
                                 : lx->state == HTML_LEX_IN_HASH ? HTML_NODE_HASH_BLOCK
                                                                 : HTML_NODE_PHP_BLOCK;
                return emit(c, type, out);
            }
            case HTML_LEX_IN_XML_DECL: {
                if (is_blank(ch)) {
                    --lx->used;
                    break;
                }
                --lx->used;
                if (ch != '?') {
                    // The byte starts an attribute. The shared readers are used to find where it
                    // ends, and the record is then thrown away, as the node for this declaration
                    // carries no attributes.
                    lex_back(c);
                    HtmlAttribute* attribute = nullptr;
                    st = html_document_attribute_create(c.document, &attribute);
                    if (status_failed(st)) return st;
                    bool has_name = false, slash_gt = false;
                    HtmlNode* block = nullptr;
                    st = html_lexer_read_attribute_name(c, attribute, &has_name, &slash_gt, &block);
                    if (!status_failed(st) && has_name) {
                        bool has_value = false;
                        st = html_lexer_read_value(c, attribute, &has_value, &slash_gt);
                    }
                    // The block and the record are freed before the status is looked at, so a
                    // failure does not leak them.
                    html_node_free_chain(block, c.services);
                    html_attribute_destroy(attribute, c.services);
                    if (status_failed(st)) return st;
                    if (!has_name) {
                        // Cutting back to the token start removes "xml" and the attribute bytes,
                        // so the node has an empty text.
                        lx->used = lx->token_end = lx->token_start;
                        return emit(c, HTML_NODE_XML_DECL, out);
                    }
                }
                u8 d;
                // Reached after a '?' and also after an attribute. The second matters for an
                // unquoted value such as a=1?>, which takes in the '?' and leaves just the '>'.
                if (lex_read(c, &d)) {
                    if (d == '>') {
                        lx->used = lx->token_end = lx->token_start;
                        return emit(c, HTML_NODE_XML_DECL, out);
                    }
                    lex_back(c);
                }
                break;
            }
            default:
                lx->state = HTML_LEX_TEXT;
                break;
        }
    }
    // End of the input.
    if (lx->state == HTML_LEX_TEXT) {
        // Blanks have been collapsed outside raw text, so removing one space clears the end of
        // such a text.
        if (lx->token_start < lx->used && lex_last(c) == ' ') --lx->used;
        if (lx->token_start < lx->used) {
            lx->token_end = lx->used;
            return return_text(c, out);
        }
    } else if (lx->state == HTML_LEX_IN_COMMENT) {
        // A comment that is never closed still becomes a node, with what was read up to the end.
        lx->token_end = lx->used;
        return emit(c, HTML_NODE_COMMENT, out);
    }
    // Other markup cut off by the end of the input gives no token.
    return STATUS_OK;
}
