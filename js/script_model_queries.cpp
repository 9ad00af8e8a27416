// Queries over a filled script model.
#include "js/script_model_queries.h"

namespace {

// Stands in for an upper bound of 0. The word searches also use it as a ceiling, so js_find_word
// returns no offset beyond it whatever `to` is given.
constexpr u32 kMaxOffset = JS_MODEL_MAX_OFFSET;
// Words and kinds of one list that keep a resume position; longer lists rescan for the rest.
constexpr u32 kResumeSlots = 32;

// Pattern lists mix node kinds with word ids, and take_item makes this test first to tell them
// apart.
bool kind_in_range(u32 kind) { return kind >= JS_ASSIGNMENT_EXPRESSION && kind <= JS_BINARY_CHAIN; }
// Guards the index into m->words. Id 0, negative ids and the list end 1725 all fall outside, so an
// end marker cannot be looked up as a word.
bool word_in_range(i32 word) { return word >= 1 && word <= 1724; }

// A position in a word's chain of offsets.
struct OccurrenceCursor {
    // Null both before first use and once the chain has run out. find_word_from takes null as a
    // fresh start, so a cursor that ran out must not be used to continue a scan; the sequence
    // search returns on its first miss for that reason too.
    const JsWordOccurrences* chunk;
    u32 slot;
};

// The offset at the cursor, or false at the end (the first free slot ends the offsets).
bool occurrence_at(OccurrenceCursor* c, i32* out) {
    // A slot past the chunk moves the cursor to slot 0 of the next one and reads there. A full
    // last chunk has no free slot, so its null `next` ends the chain instead.
    while (c->chunk) {
        if (c->slot < JS_OCCURRENCE_SLOTS) {
            i32 v = c->chunk->offsets[c->slot];
            if (v == -1) return false;
            *out = v;
            return true;
        }
        c->chunk = c->chunk->next;
        c->slot = 0;
    }
    return false;
}

// May leave the slot equal to JS_OCCURRENCE_SLOTS; occurrence_at does the step into the next
// chunk.
void occurrence_next(OccurrenceCursor* c) { c->slot++; }

const JsWordOccurrences* occurring(const JsScriptModel* m, i32 word) {
    if (!m || !m->words || !word_in_range(word)) return nullptr;
    const JsWordOccurrences* head = &m->words[word];
    return head->count != 0 ? head : nullptr;
}

// js_find_word; with `resume`, the scan starts there and the cursor is left on the offset found.
// Resuming is exact when each call's `from` is at least the previous one's: every offset passed
// over lay below the earlier bound.
i32 find_word_from(const JsScriptModel* m, i32 word, i32 from, i32 to, OccurrenceCursor* resume) {
    const JsWordOccurrences* head = occurring(m, word);
    if (!head) return -1;
    // A negative `to` becomes a huge unsigned value and is cut to kMaxOffset below, so it acts as
    // an open end. A negative `from` also turns huge but then exceeds t and gives -1.
    u32 t = to == 0 ? kMaxOffset : static_cast<u32>(to);
    if (t > kMaxOffset) t = kMaxOffset;
    const u32 f = static_cast<u32>(from);
    // The recorded first and last offsets settle hopeless ranges without walking the chain: with a
    // last offset of 420, a search from 500 ends here.
    if (f > t || head->last < f || head->first > t) return -1;
    OccurrenceCursor local{head, 0};
    OccurrenceCursor* c = resume ? resume : &local;
    if (!c->chunk) *c = local;
    // Returning before occurrence_next runs is what leaves the cursor on the hit. An offset above
    // t is passed over and does not end the scan, so the chain need not be ascending for the
    // result to hold.
    for (i32 e; occurrence_at(c, &e); occurrence_next(c)) {
        if (static_cast<u32>(e) >= f && static_cast<u32>(e) <= t) return e;
    }
    return -1;
}

// Signed counterpart of the bound handling in find_word_from: only 0 is replaced, and larger or
// negative bounds pass through unchanged.
i32 upper(i32 to) { return to == 0 ? static_cast<i32>(kMaxOffset) : to; }

// Whether the kind list is in start order, found once per list.
bool list_sorted(JsScriptModel* m, u32 kind) {
    // 0 means not examined yet, 1 in order, 2 out of order. The answer is kept, so it holds only
    // while the list stays as it was at the first call.
    u8& known = m->kind_order[kind & 0xFFu];
    if (known == 0) {
        known = 1;
        const JsNodeList* list = &m->kind_lists[kind & 0xFFu];
        // Starting from the lowest i32 lets the first node pass whatever its start. Equal starts
        // count as ordered: 5, 5, 9 gives 1, while 5, 4 gives 2, as does a cell without a node. An
        // empty list stays at 1.
        i32 previous = -0x7FFFFFFF - 1;
        for (const JsNodeListCell* c = list->first; c; c = c->next) {
            if (!c->node || c->node->start < previous) {
                known = 2;
                break;
            }
            previous = c->node->start;
        }
    }
    return known == 1;
}

// A negative min matches nothing. With min 2 and max 4, a node from 10 to 13 has length 3 and
// passes.
bool satisfies_length(const JsNode* n, i32 min, i32 max) {
    i32 length = n->end - n->start;
    return min >= 0 && length >= min && (max == 0 || length <= max);
}

}  // namespace

// ---- Words ---------------------------------------------------------------------------------------

i32 js_find_word(const JsScriptModel* model, i32 word, i32 from, i32 to) {
    // Without a cursor each call walks from the head of the chain.
    return find_word_from(model, word, from, to, nullptr);
}

bool js_has_word(const JsScriptModel* model, i32 word, i32 from, i32 to) {
    return js_find_word(model, word, from, to) != -1;
}

i32 js_count_word(const JsScriptModel* model, i32 word, i32 from, i32 to) {
    const JsWordOccurrences* head = occurring(model, word);
    if (!head) return 0;
    const i32 t = upper(to);
    // A `from` equal to the upper bound is still a valid range of one offset, unlike in the node
    // queries, which treat it as empty.
    if (from > t || from < 0) return 0;
    i32 n = 0;
    OccurrenceCursor c{head, 0};
    for (i32 e; occurrence_at(&c, &e); occurrence_next(&c)) {
        // Offsets 5, 90, 40 with `to` 50 count as 1, because the scan ends at 90; js_find_word
        // would go on to 40.
        if (e > t) break;
        if (e >= from) n++;
    }
    return n;
}

// Tries each offset d of the first word in turn and takes the nearest later offset of each further
// word. With the first word at 10 and 100, the second at 60 and 105, and window 20, the chain 10,
// 60 spans 50 and is dropped; the retry from 11 finds 100, 105 and returns 105. A list of one word
// returns that word's own offset.
i32 js_find_word_sequence_list(const JsScriptModel* model, i32 window, i32 from,
                               const i32* words) {
    if (!words) return -1;
    // An empty list has the end marker as its first item, which occurring refuses, so the result
    // is -1.
    const JsWordOccurrences* head = occurring(model, words[0]);
    if (!head || head->first > kMaxOffset) return -1;
    // The first word's offsets and each further word's: every retry starts after the previous
    // chain's first offset, so no bound ever goes down and each scan resumes where it stood.
    OccurrenceCursor first{head, 0};
    // Zeroed cursors have a null chunk, so each starts at its word's head on first use. They
    // belong to list positions, not words, so a word listed twice does not share one.
    OccurrenceCursor further[kResumeSlots] = {};
    i32 start = from;
    for (;;) {
        // The unsigned comparison also turns away a negative `from`.
        if (static_cast<u32>(start) > kMaxOffset || head->last < static_cast<u32>(start)) return -1;
        i32 d = -1;
        for (i32 e; occurrence_at(&first, &e); occurrence_next(&first)) {
            if (static_cast<u32>(e) >= static_cast<u32>(start) &&
                static_cast<u32>(e) <= kMaxOffset) {
                d = e;
                break;
            }
        }
        if (d == -1) return -1;
        i32 r = d;
        bool retry = false;
        for (u32 i = 1; words[i] != static_cast<i32>(JS_WORD_LIST_END); i++) {
            // Searching from r + 1 forces each word to start after the one before it. Item 32 uses
            // the last cursor, and from item 33 on each search starts at the chain's head.
            r = find_word_from(model, words[i], r + 1, 0, i <= kResumeSlots ? &further[i - 1] : nullptr);
            // A miss ends the whole search, since a later first word would only raise this lower
            // bound.
            if (r == -1) return -1;
            // The distance is taken from the first word, not the previous one, so the window
            // limits the whole chain.
            if (r - d > window) {
                retry = true;
                break;
            }
        }
        if (!retry) return r;
        start = d + 1;
    }
}

// ---- Nodes ---------------------------------------------------------------------------------------

JsTextPayload* js_node_text(const JsNode* node) {
    // The kind decides how the payload may be read, so it has to be tested before the cast.
    if (!node || (node->kind != JS_IDENTIFIER && node->kind != JS_LITERAL)) return nullptr;
    return static_cast<JsTextPayload*>(node->payload);
}

i32 js_count_kind(const JsScriptModel* model, u32 kind) {
    const JsNodeList* list = js_model_kind_list(model, kind);
    return list ? list->count : 0;
}

i32 js_count_kind_in_range(const JsScriptModel* model, u32 kind, i32 from, i32 to) {
    const i32 t = upper(to);
    const JsNodeList* list = js_model_kind_list(model, kind);
    // A range whose ends are equal is empty here.
    if (!list || from >= t) return 0;
    i32 n = 0;
    for (const JsNodeListCell* c = list->first; c && c->node; c = c->next) {
        const i32 s = c->node->start;
        // Ends the count at the first start above the bound, so later cells are not looked at even
        // if they start lower.
        if (s > t) break;
        if (s >= from) n++;
    }
    return n;
}

JsNodeListCell* js_first_kind_in_range(const JsScriptModel* model, i32 from, i32 to, u32 kind) {
    const JsNodeList* list = js_model_kind_list(model, kind);
    if (!list || from >= upper(to)) return nullptr;
    // Hands back the cell, not the node, so the caller can walk on from it.
    return js_list_find_in_range(list->first, from, to);
}

JsNodeListCell* js_list_find_in_range(JsNodeListCell* cell, i32 from, i32 to) {
    const i32 t = upper(to);
    if (from >= t || from < 0) return nullptr;
    // Can start from a cell in the middle of a list. Starts above the bound are skipped, not taken
    // as the end, so the list need not be ordered.
    for (JsNodeListCell* c = cell; c && c->node; c = c->next) {
        const i32 s = c->node->start;
        if (s >= from && s <= t) return c;
    }
    return nullptr;
}

// For each node of the first kind, looks for one node of each further kind starting in [s, s +
// window]. Distances run from that first node, so the further kinds may come in either order: with
// window 50, a first node at 100, the second kind at 140 and the third at 120, the result is 120.
// One missing kind moves the search to the next first node.
i32 js_find_kinds_near_list(JsScriptModel* model, i32 from, i32 window, const u32* kinds) {
    if (!kinds) return -1;
    const JsNodeList* list1 = js_model_kind_list(model, kinds[0]);
    if (!list1) return -1;
    // Per further kind, the first cell whose node starts at or after the current candidate's
    // start: candidates come in start order, so it only moves on (and starts over should a
    // candidate start before the one before it).
    JsNodeListCell* cursor[kResumeSlots] = {};
    i32 previous = -0x7FFFFFFF - 1;
    for (const JsNodeListCell* c = list1->first; c; c = c->next) {
        if (!c->node) return -1;
        const i32 s = c->node->start;
        // A negative `from` skips every candidate, so the query returns -1.
        if (from < 0 || s < from) continue;
        if (s < previous) {
            for (JsNodeListCell*& k : cursor) k = nullptr;
        }
        previous = s;
        // Added as unsigned because a signed overflow would be undefined; a sum that wraps to a
        // negative value fails the `limit <= s` test below. A sum of 0 is treated as an open
        // bound.
        i32 limit = static_cast<i32>(static_cast<u32>(s) + static_cast<u32>(window));
        if (limit == 0) limit = static_cast<i32>(kMaxOffset);
        JsNode* found = c->node;
        bool all = true;
        for (u32 k = 1; kinds[k] != JS_KIND_LIST_END; k++) {
            const JsNodeList* list = js_model_kind_list(model, kinds[k]);
            // No candidate can do without this kind, so the whole query ends.
            if (!list) return -1;
            if (limit <= s) {
                all = false;
                break;
            }
            JsNodeListCell* local = list->first;
            JsNodeListCell*& at = k <= kResumeSlots ? cursor[k - 1] : local;
            // A cursor that ran off the end is null as well and starts over; it passes the same
            // low starts again and reaches the same result.
            if (!at) at = list->first;
            while (at && at->node && at->node->start < s) at = at->next;
            // Only an ordered list may be left at the first start beyond the limit; otherwise the
            // rest must be searched.
            const bool sorted = list_sorted(model, kinds[k]);
            JsNode* hit = nullptr;
            for (JsNodeListCell* x = at; x && x->node; x = x->next) {
                const i32 xs = x->node->start;
                if (xs >= s && xs <= limit) {
                    hit = x->node;
                    break;
                }
                if (sorted && xs > limit) break;
            }
            if (!hit) {
                all = false;
                break;
            }
            found = hit;
        }
        if (all) {
            // Written only on success, so a failed query keeps the previous matched node.
            model->matched_node = found;
            return found->start;
        }
    }
    return -1;
}

JsTextPayload* js_find_text_by_length(JsScriptModel* model, i32 from, i32 min, i32 max) {
    if (!model || min > max) return nullptr;
    // Walks the whole text list without relying on its order. A negative `from` excludes nothing
    // here, whereas js_find_kind_by_length refuses it.
    for (JsNodeListCell* c = js_model_text_nodes(model); c && c->node; c = c->next) {
        if (c->node->start >= from && satisfies_length(c->node, min, max)) {
            model->matched_node = c->node;
            return js_node_text(c->node);
        }
    }
    return nullptr;
}

i32 js_find_kind_by_length(JsScriptModel* model, u32 kind, i32 from, i32 min, i32 max) {
    if (!model || min > max || from >= static_cast<i32>(kMaxOffset) || from < 0) return -1;
    const JsNodeList* list = js_model_kind_list(model, kind);
    if (!list) return -1;
    JsNodeListCell* c = js_list_find_in_range(list->first, from, static_cast<i32>(kMaxOffset));
    for (; c && c->node; c = c->next) {
        // The start is tested again because the range search vouches only for the first cell, and
        // a later one in an unordered list may start lower.
        if (c->node->start >= from && satisfies_length(c->node, min, max)) {
            model->matched_node = c->node;
            // The result is a length, so 0 is a valid hit; the node itself is read through
            // js_model_matched_node.
            return c->node->end - c->node->start;
        }
    }
    return -1;
}

// ---- Tree patterns -------------------------------------------------------------------------------

bool js_model_query_begin(JsScriptModel* model, const u32* pattern, u8 mode, i32 budget,
                          u32 first_kind) {
    // The budget is kept in an i16, where bit 15 is the sign: 0x7FFF passes and 0x8000 is refused.
    if (!model || (budget & 0x8000)) return false;
    // Only the pointer is kept, and take_item advances it, so the caller's array must outlive the
    // query.
    model->pattern = pattern;
    model->match_mode = mode;
    model->step_budget = static_cast<i16>(budget);
    model->expected_kind = first_kind;
    model->expected_word = 0;
    model->step_count = 0;
    model->matched_node = nullptr;
    return true;
}

bool js_model_set_query_mode(JsScriptModel* model, u8 mode) {
    if (!model) return false;
    // Changes the mode alone; the expected item and the step count of a query under way stay as
    // they are.
    model->match_mode = mode;
    return true;
}

bool js_model_set_query_budget(JsScriptModel* model, i32 budget) {
    if (!model || (budget & 0x8000)) return false;
    model->step_budget = static_cast<i16>(budget);
    return true;
}

namespace {

// Takes the next pattern item for node n: JS_MATCH_FOUND when the pattern ends there.
u32 take_item(JsScriptModel* m, JsNode* n) {
    // A null pattern acts as an empty one, which the candidate node itself completes.
    const u32 item = m->pattern ? *m->pattern : JS_WORD_LIST_END;
    if (item == JS_WORD_LIST_END) {
        m->expected_kind = 0;
        m->expected_word = 0;
        // This is the node that completed the pattern, not the candidate the match began at.
        m->matched_node = n;
        return JS_MATCH_FOUND;
    }
    m->pattern++;
    if (kind_in_range(item)) {
        m->expected_kind = item;
        m->expected_word = 0;
    } else if (item >= 1 && item <= 1724) {
        // Sets a kind meant not to match, so that the word comparison in js_match_subtree decides.
        m->expected_kind = JS_EMPTY;
        m->expected_word = item;
    }
    return JS_MATCH_NONE;
}

}  // namespace

// Pre-order; the depth is bounded by the step budget (at most 0x7FFF + 1 nodes per candidate).
u32 js_match_subtree(JsNode* n, JsScriptModel* m) {
    if (!n || !m) return JS_MATCH_FAILED;
    // The count is tested before it is raised, so a budget of 2 lets three nodes through and fails
    // at the fourth.
    if (m->step_count > m->step_budget) return JS_MATCH_FAILED;
    m->step_count++;
    // One node can meet two items: an identifier that meets a kind item goes on to the word test
    // below and may take the word item that follows. In strict mode each visited node must have
    // the expected kind, while loose mode descends with the expectation unchanged.
    if (n->kind == m->expected_kind) {
        if (take_item(m, n) == JS_MATCH_FOUND) return JS_MATCH_FOUND;
    } else if (m->match_mode == JS_MATCH_STRICT) {
        return JS_MATCH_FAILED;
    }
    if (!kind_in_range(n->kind) || n->kind == JS_CHAIN_HEAD) return JS_MATCH_FAILED;
    if (n->kind == JS_IDENTIFIER || n->kind == JS_LITERAL) {
        const JsTextPayload* t = js_node_text(n);
        if (t && m->expected_word >= 1 && m->expected_word <= 1724 &&
            m->expected_word == t->word_id) {
            return take_item(m, n);
        }
        // An unmatched leaf is no failure; the search goes on with its siblings.
        return JS_MATCH_NONE;
    }
    if (n->kind != JS_DEBUGGER_STATEMENT && n->kind != JS_EMPTY_STATEMENT &&
        n->kind != JS_THIS_EXPRESSION && !n->payload)
        return JS_MATCH_NONE;
    JsChildCursor children{n, 0, nullptr, nullptr, nullptr, 0};
    JsNode* child = nullptr;
    bool ignore = false;
    while (js_child_next(&children, true, &child, &ignore)) {
        u32 r = js_match_subtree(child, m);
        // Both FOUND and FAILED are nonzero and pass straight up, ending the candidate. Progress
        // through the pattern lives in the model and is not undone on leaving a child, so one
        // sibling can meet an item and the next sibling the item after it.
        if (r) return r;
    }
    return JS_MATCH_NONE;
}

i32 js_find_pattern_list(JsScriptModel* model, i32 window, i32 from, i32 budget, u8 mode,
                         u32 kind, const u32* items) {
    if (!kind_in_range(kind)) return -1;
    const JsNodeList* list = js_model_kind_list(model, kind);
    if (!list) return -1;
    // A negative `from` moves past every cell, so nothing is found.
    JsNodeListCell* c = list->first;
    while (c && c->node && (from < 0 || c->node->start < from)) c = c->next;
    // Each candidate's match starts by clearing the matched node; a query that finds nothing
    // leaves the one before it in place.
    JsNode* before = model->matched_node;
    // Checking the budget here makes a refused one fail before any candidate clears the matched
    // node.
    if (!js_model_set_query_mode(model, mode) || !js_model_set_query_budget(model, budget))
        return -1;
    for (; c && c->node; c = c->next) {
        // Needed for each candidate, since the last match moved the pattern pointer and used up
        // steps; the budget is therefore per candidate.
        if (!js_model_query_begin(model, items, mode, budget, kind)) return -1;
        // With window 100 and a candidate at 40, a pattern completed at 150 is 110 bytes away, so
        // the next candidate is tried.
        if (js_match_subtree(c->node, model) == JS_MATCH_FOUND && model->matched_node &&
            model->matched_node->start - c->node->start <= window)
            return model->matched_node->start;
    }
    model->matched_node = before;
    return -1;
}

JsNode* js_model_matched_node(const JsScriptModel* model) {
    return model ? model->matched_node : nullptr;
}

bool js_model_set_matched_node(JsScriptModel* model, JsNode* node) {
    // A null node is refused, so this cannot clear the matched node; js_model_query_begin does
    // that.
    if (!model || !node) return false;
    model->matched_node = node;
    return true;
}
