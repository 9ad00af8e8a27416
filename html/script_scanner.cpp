// Content of script and xfa:script elements: skips string and regular-expression literals, drops
// comments and finds the element's end tag.
#include <cstring>

#include "html/lexer_internal.h"
#include "html/script_memo.h"
#include "module/char_class.h"

namespace {

enum SubState { NORMAL, BLOCK_COMMENT, LINE_COMMENT, START_NAME, END_NAME };

// A run of more backslashes than this starts a line comment.
const i32 kMaxBackslashRun = 100;

bool is_blank(u8 b) { return char_is(b, CHAR_BLANK); }
bool is_letter(u8 b) { return char_is(b, CHAR_LETTER); }

struct Scan {
    HtmlLexContext* c;
    i32 name_offset;  // the container's tag name as held in the buffer
    i32 name_length;
    bool only_white = true;
    bool ow_last = true;  // only_white before the last byte was handled
    bool ow_prev = true;  // only_white before the byte before it (a comment's first '/')
    u8 q = 0;        // delimiter of the literal being read
    SubState sub = NORMAL;
    i32 comment_start = 0;
    i32 name_start = 0;       // buffer offset of a tag name being read
    u64 name_position = 0;    // input position of its first byte
    bool remembered = false;  // an end tag of the container met inside a literal
    i32 remembered_offset = 0;
    u64 remembered_position = 0;  // input position to cut back to
    // Input positions of the last '<' read in the normal sub-state, and of the byte before the
    // '/' of an end-tag name being read ('<' or the backslash of "<\/"). A '<' may have come
    // from a character reference, so these are kept rather than counted back.
    u64 lt_position = 0;
    u64 before_slash_position = 0;
    u64 comment_position = 0;  // input position where the open comment started
    u32 serial = 0;
    u32 written_block[HTML_MEMO_KEYS];  // block + 1 of this scan's last point per key
};

bool is_plain(u8 b) {
    if (char_is(b, CHAR_BLANK)) return false;
    switch (b) {
        case '\\': case '/': case '*': case '=': case '(': case ']': case '-': case '<':
        case '>': case '&': case '%': case '"': case '\'':
            return false;
        default:
            return true;
    }
}

u32 delimiter_index(u8 q) { return q == 0 ? 0 : q == '"' ? 1 : q == '\'' ? 2 : 3; }

// Records or meets a checkpoint before the next byte is read; true when the scan is known to run
// to the end of the input.
bool memo_step(Scan& s, bool is_script) {
    HtmlLexer* lx = s.c->lexer;
    HtmlScriptMemo* memo = lx->script_memo;
    if (!memo || s.only_white || s.ow_last) return false;
    if (s.sub != NORMAL && s.sub != LINE_COMMENT && s.sub != BLOCK_COMMENT) return false;
    const i32 last = lx->used - 1;
    if (last < lx->token_start || (s.sub != NORMAL && last < s.comment_start + 2)) return false;
    if (!is_plain(lx->buffer[last])) return false;
    const u64 position = s.c->cursor->position;
    const u32 key = static_cast<u32>(s.sub == NORMAL ? 0 : s.sub == LINE_COMMENT ? 1 : 2) * 8 +
                    delimiter_index(s.q) * 2 + (is_script ? 1 : 0);
    HtmlMemoPoint* point = html_script_memo_point(memo, position, key);
    if (!point) return false;
    if (s.remembered && point->position_plus_1 == position + 1 &&
        point->serial != (s.serial & 0x7FFFFFFFu) &&
        (s.sub == NORMAL || point->valid))
        return true;
    const u32 block = static_cast<u32>(position >> HTML_MEMO_BLOCK_SHIFT) + 1;
    if (s.written_block[key] != block) {
        s.written_block[key] = block;
        point->position_plus_1 = static_cast<u32>(position + 1);
        point->serial = s.serial & 0x7FFFFFFFu;
        point->valid = s.sub == NORMAL ? 1u : 0u;
    }
    return false;
}

// The scan ended inside a comment that lasts to the end: its points in it become valid.
void memo_validate(Scan& s, u64 end_position) {
    HtmlScriptMemo* memo = s.c->lexer->script_memo;
    if (!memo || (s.sub != LINE_COMMENT && s.sub != BLOCK_COMMENT)) return;
    const u32 sub = s.sub == LINE_COMMENT ? 1 : 2;
    for (u64 b = s.comment_position >> HTML_MEMO_BLOCK_SHIFT;
         b <= (end_position >> HTML_MEMO_BLOCK_SHIFT) && b < memo->blocks; ++b) {
        for (u32 k = sub * 8; k < sub * 8 + 8; ++k) {
            HtmlMemoPoint& p = memo->points[b * HTML_MEMO_KEYS + k];
            if (p.serial == (s.serial & 0x7FFFFFFFu) && p.position_plus_1 > s.comment_position)
                p.valid = 1;
        }
    }
}

// The bytes from the name start on begin with the container's name.
bool name_matches(const Scan& s) {
    const HtmlLexer* lx = s.c->lexer;
    const i32 have = lx->used - s.name_start;
    return have >= s.name_length &&
           std::memcmp(lx->buffer + s.name_start, lx->buffer + s.name_offset,
                       static_cast<size_t>(s.name_length)) == 0;
}

// Gives back every byte from the name start and removes them.
void give_back_name(Scan& s) {
    s.c->cursor->position = s.name_position;
    s.c->lexer->used = s.name_start;
}

// Backslashes directly before the last byte, within the content, counted up to one past the limit.
i32 backslash_run(const HtmlLexer* lx) {
    i32 count = 0;
    for (i32 i = lx->used - 2; i >= lx->token_start && lx->buffer[i] == '\\'; --i)
        if (++count > kMaxBackslashRun) break;
    return count;
}

}  // namespace

Status html_lexer_script_content(HtmlDocument* document, HtmlNode** out, HtmlNode* container) {
    if (!out) return STATUS_BAD_ARGUMENT;
    *out = nullptr;
    HtmlLexContext c;
    if (!html_lex_context(document, &c) || !container) return STATUS_BAD_ARGUMENT;
    HtmlLexer* lx = c.lexer;
    ByteSpan name;
    if (!html_lexer_resolve_span(lx, &container->name, &name)) return STATUS_BAD_ARGUMENT;
    const bool is_script = container->tag && container->tag->id == HTML_TAG_SCRIPT;

    Scan s;
    s.c = &c;
    for (u32& b : s.written_block) b = 0;
    s.serial = ++lx->script_serial;
    s.name_offset = container->name.offset;
    s.name_length = static_cast<i32>(name.length);
    lx->white = 0;
    lx->token_start = lx->token_end = lx->used;

    Status st;
    bool input_ended = false;
    u8 ch;
    for (;;) {
        if (memo_step(s, is_script)) {
            input_ended = true;
            break;
        }
        const u64 c_position = c.cursor->position;
        if (!lex_read(c, &ch)) {
            input_ended = true;
            break;
        }
        st = lex_append(c, ch);
        if (status_failed(st)) return st;
        lx->token_end = lx->used;
        if (s.q == 0 && ch == '&') {
            const i32 amp = lx->used - 1;
            i32 kind;
            st = html_lexer_read_reference(c, &kind);
            if (status_failed(st)) return st;
            lx->token_end = lx->used;
            if (lx->used <= amp) continue;  // the reference vanished
            ch = lex_last(c);
        }
        s.ow_prev = s.ow_last;
        s.ow_last = s.only_white;
        const i32 at = lx->used - 1;  // offset of ch
        auto byte_at = [&](i32 i) -> i32 { return i >= lx->token_start ? lx->buffer[i] : -1; };

        if (s.sub == NORMAL) {
            const i32 run = backslash_run(lx);
            if (run > kMaxBackslashRun) {
                s.sub = LINE_COMMENT;
                s.comment_start = at - run;
                s.comment_position = c.cursor->position;
            }
            const bool escaped = (run & 1) != 0;
            bool to_step4 = false;
            if (!escaped) {
                if (s.q == 0) {
                    if (ch == '"' || ch == '\'') {
                        s.q = ch;
                        continue;
                    }
                    if (ch == '/') {
                        // The bytes before it may be the start tag's last ones (the container's
                        // name lies in front of the content).
                        const i32 p = at >= 1 ? lx->buffer[at - 1] : -1;
                        if (p == '=' || p == '(' ||
                            (p >= 0 && is_blank(static_cast<u8>(p)) && at >= 2 &&
                             lx->buffer[at - 2] == '=')) {
                            s.q = '/';
                            continue;
                        }
                    }
                } else if (ch == s.q) {
                    s.q = 0;
                    continue;
                } else {
                    to_step4 = true;
                }
            } else if (s.q != 0) {
                to_step4 = true;
            }
            if (!to_step4 && s.q == 0 && s.sub == NORMAL) {
                // A comment's opening '/' does not count as content.
                if (ch == '/' && byte_at(at - 1) == '/') {
                    s.sub = LINE_COMMENT;
                    s.comment_start = at - 1;
                    s.comment_position = c.cursor->position;
                    s.only_white = s.ow_prev;
                    continue;
                }
                if (ch == '*' && byte_at(at - 1) == '/') {
                    u8 next;
                    if (lex_read(c, &next)) {
                        lex_back(c);
                        if (next != '@') {
                            s.sub = BLOCK_COMMENT;
                            s.comment_start = at - 1;
                            s.comment_position = c.cursor->position;
                            s.only_white = s.ow_prev;
                            continue;
                        }
                    }
                }
            }
            if (ch == '<') {
                s.lt_position = c_position;
                u8 c2;
                if (!lex_read(c, &c2)) continue;
                if (s.q == 0 && is_letter(c2)) {
                    if (s.only_white && is_script) {
                        lx->used = lx->token_start;
                        c.cursor->position = s.lt_position;  // c2 and the '<'
                        return STATUS_OK;
                    }
                    st = lex_append(c, c2);
                    if (status_failed(st)) return st;
                    s.sub = START_NAME;
                    s.name_start = lx->used - 1;
                    s.name_position = c.cursor->position - 1;
                    continue;
                }
                bool slash = c2 == '/';
                if (c2 == '\\') {
                    u8 c3;
                    if (lex_read(c, &c3)) {
                        if (c3 == '/') slash = true;
                        else lex_back(c);
                    }
                    if (slash) {
                        st = lex_append(c, c2);
                        if (status_failed(st)) return st;
                    }
                }
                if (!slash) {
                    lex_back(c);
                    continue;
                }
                st = lex_append(c, '/');
                if (status_failed(st)) return st;
                u8 n;
                if (lex_read(c, &n)) {
                    lex_back(c);
                    if (is_letter(n)) {
                        s.name_start = lx->used;
                        s.name_position = c.cursor->position;
                        s.before_slash_position =
                            c2 == '\\' ? s.name_position - 2 : s.lt_position;
                        s.sub = END_NAME;
                    }
                }
                lx->token_end = lx->used;
                continue;
            }
            if (s.only_white && !is_blank(ch)) s.only_white = false;
            continue;
        }

        switch (s.sub) {
            case BLOCK_COMMENT:
                if (ch == '/' && byte_at(at - 1) == '*') {
                    lx->used = s.comment_start;
                    s.sub = NORMAL;
                }
                break;
            case LINE_COMMENT:
                if (ch == '\n') {
                    lx->used = s.comment_start;
                    st = lex_append(c, '\n');
                    if (status_failed(st)) return st;
                    s.sub = NORMAL;
                } else if (ch == '>' && at - 1 >= s.comment_start &&
                           (lx->buffer[at - 1] == ']' ||
                            (at - 2 >= s.comment_start && lx->buffer[at - 1] == '-' &&
                             lx->buffer[at - 2] == '-'))) {
                    lx->used = s.comment_start;
                    s.sub = NORMAL;
                }
                break;
            case START_NAME: {
                if (is_letter(ch)) break;
                const bool match = name_matches(s);
                give_back_name(s);
                s.sub = NORMAL;
                if (match) {
                    c.cursor->position = s.lt_position;  // the '<'
                    --lx->used;
                    goto finish;
                }
                break;
            }
            case END_NAME: {
                if (is_letter(ch) || ch == ':') break;
                const bool match = name_matches(s);
                if (match && s.q != 0) {
                    if (!s.remembered) {
                        s.remembered = true;
                        s.remembered_offset = s.name_start;
                        s.remembered_position = s.before_slash_position;
                    }
                    s.sub = NORMAL;
                    break;
                }
                give_back_name(s);
                lex_back(c);  // the '/'
                --lx->used;
                s.sub = NORMAL;
                if (!match) {
                    if (s.only_white) {
                        c.cursor->position = s.before_slash_position;
                        --lx->used;
                        lx->token_start = lx->token_end = lx->used;
                        HtmlNode* node = nullptr;
                        st = html_lexer_make_text_node(c, &node);
                        if (status_failed(st)) return st;
                        lx->last_token = node;
                        *out = node;
                        return STATUS_OK;
                    }
                    break;
                }
                c.cursor->position = s.before_slash_position;  // the byte before the '/'
                --lx->used;
                goto finish;
            }
            default:
                break;
        }
    }

finish:
    if (s.only_white) {
        lx->token_end = lx->token_start;
    } else if (input_ended && s.remembered && s.remembered_offset - 2 <= lx->used) {
        if (!lx->script_memo && !lx->script_memo_off)
            lx->script_memo = html_script_memo_create(c.cursor->input->length, c.services);
        else
            memo_validate(s, c.cursor->position);
        lx->used = s.remembered_offset - 2;
        c.cursor->position = s.remembered_position;
        lx->token_end = lx->used;
    } else {
        lx->token_end = lx->used;
    }
    HtmlNode* node = nullptr;
    st = html_lexer_make_text_node(c, &node);
    if (status_failed(st)) return st;
    lx->last_token = node;
    *out = node;
    return STATUS_OK;
}
