// The script model: creation, the post-order tree walk that fills it, and its getters.
//
// The walk keeps its own stack of frames instead of recursing: member and call chains such as
// "a.b.b.b..." are built by a loop in the parser, so a tree can be as deep as the script is long.
#include "js/script_model.h"

#include <cstring>

#include "text/name_set.h"

namespace {

// The low byte of a kind picks its list among the 43 kind lists, so both the code that adds a node
// and the getter test this range before they index. Another range would need another
// JS_MODEL_KIND_LISTS.
bool kind_in_range(u32 kind) { return kind >= JS_ASSIGNMENT_EXPRESSION && kind <= JS_BINARY_CHAIN; }

// These three kinds may come with a null payload. For every other kind check_node refuses a null
// payload, because the walk goes on to read it.
bool kind_has_payload(u32 kind) {
    return kind != JS_DEBUGGER_STATEMENT && kind != JS_EMPTY_STATEMENT && kind != JS_THIS_EXPRESSION;
}

// How a child is walked: skip empty (absent or JS_EMPTY), skip absent, as is, or as is with the
// child's result not used (the catch clause's parameter).
enum ChildPolicy : u8 { SKIP_EMPTY, SKIP_ABSENT, AS_IS, AS_IS_IGNORED };

// A node slot gives at most one child, while a list or chain slot can give many, so js_child_next
// stays on such a slot over several calls. SLOT_END stops the iteration.
enum SlotType : u8 { SLOT_END, SLOT_NODE, SLOT_LIST, SLOT_CHAIN };

// Which field counts depends on the type: node for SLOT_NODE, list for SLOT_LIST. A chain slot
// carries neither, since js_child_next reads the chain from the node's own payload.
struct Slot {
    SlotType type;
    ChildPolicy policy;
    JsNode* node;
    JsNodeList* list;
};

Slot node_slot(JsNode* n, ChildPolicy p) { return {SLOT_NODE, p, n, nullptr}; }
Slot list_slot(JsNodeList* l) { return {SLOT_LIST, AS_IS, nullptr, l}; }
constexpr Slot kEnd = {SLOT_END, AS_IS, nullptr, nullptr};

// Child slot `i` of a node, in walk order.
Slot child_slot(const JsNode* n, u32 i) {
    // The kind alone decides what this pointer is cast to, so the node must have passed check_node
    // first. It may be null for debugger, empty and this nodes, which reach the default case
    // without reading it.
    void* p = n->payload;
    switch (n->kind) {
        case JS_ASSIGNMENT_EXPRESSION:
        case JS_BINARY_EXPRESSION: {
            auto* a = static_cast<JsAssignmentPayload*>(p);
            if (i == 0) return node_slot(a->left, SKIP_EMPTY);
            if (i == 1) return node_slot(a->right, SKIP_EMPTY);
            return kEnd;
        }
        case JS_ARRAY_EXPRESSION:
        case JS_BLOCK_STATEMENT:
        case JS_OBJECT_EXPRESSION:
        case JS_PROGRAM:
        case JS_SEQUENCE_EXPRESSION:
            return i == 0 ? list_slot(static_cast<JsListPayload*>(p)->list) : kEnd;
        case JS_VARIABLE_DECLARATION:
            return i == 0 ? list_slot(static_cast<JsVariableDeclarationPayload*>(p)->declarations)
                          : kEnd;
        case JS_BREAK_STATEMENT:
        case JS_CONTINUE_STATEMENT:
            return i == 0 ? node_slot(static_cast<JsJumpPayload*>(p)->label, SKIP_ABSENT) : kEnd;
        case JS_CALL_EXPRESSION:
        case JS_NEW_EXPRESSION: {
            auto* c = static_cast<JsCallPayload*>(p);
            if (i == 0) return node_slot(c->callee, SKIP_EMPTY);
            if (i == 1) return list_slot(c->arguments);
            return kEnd;
        }
        case JS_CATCH_CLAUSE: {
            auto* c = static_cast<JsCatchPayload*>(p);
            // The parameter is handed out even when null. A null one fails check_node, the walk
            // drops that frame because its failure is ignored, and then goes on with slot 1, the
            // body. A null body, walked as is, fails the clause.
            if (i == 0) return node_slot(c->param, AS_IS_IGNORED);
            if (i == 1) return node_slot(c->body, AS_IS);
            return kEnd;
        }
        case JS_CONDITIONAL_EXPRESSION:
        case JS_IF_STATEMENT: {
            auto* c = static_cast<JsConditionalPayload*>(p);
            if (i == 0) return node_slot(c->test, SKIP_EMPTY);
            if (i == 1) return node_slot(c->consequent, SKIP_EMPTY);
            if (i == 2) return node_slot(c->alternate, SKIP_EMPTY);
            return kEnd;
        }
        case JS_DO_WHILE_STATEMENT: {
            auto* d = static_cast<JsDoWhilePayload*>(p);
            // Body and test are not skipped when absent, so a loop lacking either one fails the
            // walk instead of being indexed in part.
            if (i == 0) return node_slot(d->body, AS_IS);
            if (i == 1) return node_slot(d->test, AS_IS);
            return kEnd;
        }
        case JS_WHILE_STATEMENT: {
            auto* w = static_cast<JsWhilePayload*>(p);
            if (i == 0) return node_slot(w->body, AS_IS);
            if (i == 1) return node_slot(w->test, AS_IS);
            return kEnd;
        }
        case JS_EXPRESSION_STATEMENT:
        case JS_RETURN_STATEMENT:
        case JS_THROW_STATEMENT:
            return i == 0 ? node_slot(static_cast<JsExpressionPayload*>(p)->expression, SKIP_EMPTY)
                          : kEnd;
        case JS_UNARY_EXPRESSION:
        case JS_UPDATE_EXPRESSION:
            return i == 0 ? node_slot(static_cast<JsUnaryPayload*>(p)->argument, SKIP_EMPTY) : kEnd;
        case JS_FOR_STATEMENT: {
            auto* f = static_cast<JsForPayload*>(p);
            JsNode* parts[4] = {f->init, f->test, f->update, f->body};
            // Absent parts are passed over, so "for (;;)" does not fail for its missing header
            // parts. A part that is present with kind JS_EMPTY is still visited, unlike under
            // SKIP_EMPTY.
            return i < 4 ? node_slot(parts[i], SKIP_ABSENT) : kEnd;
        }
        case JS_FOR_IN_STATEMENT: {
            auto* f = static_cast<JsForInPayload*>(p);
            JsNode* parts[3] = {f->left, f->right, f->body};
            return i < 3 ? node_slot(parts[i], SKIP_ABSENT) : kEnd;
        }
        case JS_FUNCTION_DECLARATION:
        case JS_FUNCTION_EXPRESSION: {
            auto* f = static_cast<JsFunctionPayload*>(p);
            if (i == 0) return node_slot(f->name, SKIP_ABSENT);
            if (i == 1) return list_slot(f->params);
            // All parameters are walked before the first default value, so the words of the two
            // lists are recorded in that order, not in pairs.
            if (i == 2) return list_slot(f->defaults);
            if (i == 3) return node_slot(f->body, SKIP_ABSENT);
            return kEnd;
        }
        case JS_LABELED_STATEMENT: {
            auto* l = static_cast<JsLabeledPayload*>(p);
            if (i == 0) return node_slot(l->label, SKIP_EMPTY);
            if (i == 1) return node_slot(l->body, SKIP_EMPTY);
            return kEnd;
        }
        case JS_LOGICAL_EXPRESSION:
        case JS_BINARY_CHAIN:
            // The whole chain is one slot. Its operands come out one after another in
            // js_child_next, so a long chain adds no depth to the walk.
            return i == 0 ? Slot{SLOT_CHAIN, AS_IS, nullptr, nullptr} : kEnd;
        case JS_MEMBER_EXPRESSION: {
            auto* m = static_cast<JsMemberPayload*>(p);
            if (i == 0) return node_slot(m->object, SKIP_EMPTY);
            if (i == 1) return node_slot(m->property, SKIP_EMPTY);
            return kEnd;
        }
        case JS_PROPERTY: {
            auto* q = static_cast<JsPropertyPayload*>(p);
            if (i == 0) return node_slot(q->key, SKIP_EMPTY);
            if (i == 1) return node_slot(q->value, SKIP_EMPTY);
            return kEnd;
        }
        case JS_VARIABLE_DECLARATOR: {
            auto* v = static_cast<JsVariableDeclaratorPayload*>(p);
            if (i == 0) return node_slot(v->name, SKIP_EMPTY);
            if (i == 1) return node_slot(v->init, SKIP_EMPTY);
            return kEnd;
        }
        case JS_WITH_STATEMENT: {
            auto* w = static_cast<JsWithPayload*>(p);
            if (i == 0) return node_slot(w->object, SKIP_EMPTY);
            if (i == 1) return node_slot(w->body, SKIP_EMPTY);
            return kEnd;
        }
        case JS_SWITCH_STATEMENT: {
            auto* s = static_cast<JsSwitchPayload*>(p);
            if (i == 0) return node_slot(s->discriminant, SKIP_EMPTY);
            if (i == 1) return list_slot(s->cases);
            return kEnd;
        }
        case JS_SWITCH_CASE: {
            auto* s = static_cast<JsSwitchCasePayload*>(p);
            if (i == 0) return node_slot(s->test, SKIP_EMPTY);
            if (i == 1) return list_slot(s->consequent);
            return kEnd;
        }
        case JS_TRY_STATEMENT: {
            auto* t = static_cast<JsTryPayload*>(p);
            if (i == 0) return node_slot(t->block, SKIP_EMPTY);
            if (i == 1) return list_slot(t->guarded_handlers);
            if (i == 2) return list_slot(t->handlers);
            if (i == 3) return node_slot(t->finalizer, SKIP_EMPTY);
            return kEnd;
        }
        default:
            return kEnd;  // no children (identifiers, literals, debugger, empty, this)
    }
}

bool skipped(const JsNode* child, ChildPolicy policy) {
    if (policy == SKIP_EMPTY) return !child || child->kind == JS_EMPTY;
    if (policy == SKIP_ABSENT) return !child;
    return false;
}

// One frame stands for one node under way. The cursor remembers where to resume among its
// children, as a recursive call's local variables would.
struct WalkFrame {
    JsChildCursor children;
    u8 ignore_failure;  // this subtree's failure does not end the walk
};

struct WalkStack {
    WalkFrame* frames = nullptr;
    u32 count = 0;
    u32 capacity = 0;
    const HostServices* services = nullptr;

    // Frees the frames on every way out of the walk, including the early returns on failure.
    ~WalkStack() {
        if (frames) host_free(frames, services);
    }
    bool push(JsNode* node, bool ignore) {
        if (count == capacity) {
            u32 grown = capacity ? capacity * 2 : 64;
            // The capacity runs 64, 128, 256 and so on, and the block may not pass 64 MiB. The
            // test divides instead of multiplying, so the byte size computed below cannot overflow
            // 32 bits. A tree deeper than that ends the walk with the no-memory status.
            if (grown > 0x4000000u / sizeof(WalkFrame)) return false;
            void* p = host_realloc(frames, grown * static_cast<u32>(sizeof(WalkFrame)),
                                   capacity * static_cast<u32>(sizeof(WalkFrame)), services);
            if (!p) return false;
            // The pointer and capacity change only after the allocation succeeded, so on failure
            // the destructor still holds the earlier block.
            frames = static_cast<WalkFrame*>(p);
            capacity = grown;
        }
        frames[count++] = WalkFrame{JsChildCursor{node, 0, nullptr, nullptr, nullptr, 0},
                                    ignore ? u8(1) : u8(0)};
        return true;
    }
};

// Checks a node on its first visit.
Status check_node(const JsNode* n) {
    // A null child gets a different status from a malformed node, but neither is a memory status,
    // so both can be absorbed by an ignored subtree.
    if (!n) return JS_STATUS_BAD_STATE;
    if (!kind_in_range(n->kind) || n->kind == JS_CHAIN_HEAD) return JS_STATUS_NOT_APPLICABLE;
    if (kind_has_payload(n->kind) && !n->payload) return JS_STATUS_NOT_APPLICABLE;
    return 0;
}

// The word step of an identifier or literal.
Status word_step(JsNode* n, JsScriptModel* m) {
    auto* t = static_cast<JsTextPayload*>(n->payload);
    if (!t->text) return 0;
    // Strips one pair of matching quotes by moving the payload's view: "eval" with its quotes has
    // length 6 and becomes eval with length 4. The node's start and end stay as they were. A
    // second walk over the same tree could strip a further pair and would record its words again.
    if (n->kind == JS_LITERAL && t->length >= 3) {
        u8 q = t->text[0];
        if ((q == '"' || q == '\'') && t->text[t->length - 1] == q) {
            t->text += 1;
            t->length -= 2;
        }
    }
    // The length is tested again after stripping: a quoted single letter has length 3 before and 1
    // now, so it is not looked up.
    if (t->length < 3) return 0;
    // Lower-casing must come before the lookup, so that Eval and eval are looked up as the same
    // bytes. It changes the text in place, and later readers of the payload see the lowered form.
    js_lowercase_prefix(t->text, t->length);
    ByteSpan span{t->text, t->length};
    u16 id = nameset_lookup(m->word_table, &span);
    if (!nameset_found(id)) return 0;
    t->word_id = id;
    // The offset recorded is the node's start, which for a string literal is the position of its
    // opening quote, not of the word.
    return js_model_record_word(id, m, n->start);
}

// What is done for a node once its children are walked.
Status finish_node(JsNode* n, JsScriptModel* m) {
    // The word step runs first, so if it fails the node enters neither the kind list nor the text
    // list.
    if (n->kind == JS_IDENTIFIER || n->kind == JS_LITERAL) {
        Status s = word_step(n, m);
        if (s) return s;
    }
    Status s = js_model_add_kind_node(m, n);
    if (s) return s;
    // This measures the source extent, not the payload. A quoted single letter spans 3 source
    // bytes and is listed here, although its stripped text has length 1 and was not looked up.
    if ((n->kind == JS_IDENTIFIER || n->kind == JS_LITERAL) && n->end - n->start >= 3)
        return js_model_add_text_node(m, n);
    return 0;
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------

Status js_model_create(JsScriptModel** out, const WordTable* word_table, WordMatcher* matcher,
                       HostServices* services) {
    if (!out) return STATUS_BAD_ARGUMENT;
    *out = nullptr;
    if (!word_table || !matcher || !services) return STATUS_BAD_ARGUMENT;
    // The zeroed block matters for the joint test below: if the pool cannot be made, the member
    // pointers are still null and read as failed allocations.
    auto* m = static_cast<JsScriptModel*>(host_alloc_zeroed(1, sizeof(JsScriptModel), services));
    if (!m) return STATUS_NO_MEMORY;
    m->pool = host_pool_create(JS_MODEL_POOL_FIRST_BLOCK, JS_MODEL_POOL_NEXT_BLOCK, 1, services);
    if (m->pool) {
        m->kind_lists = static_cast<JsNodeList*>(
            host_pool_alloc(m->pool, JS_MODEL_KIND_LISTS * sizeof(JsNodeList), services));
        // A zeroed list has no first cell and count 0, which js_model_kind_list reports as null
        // for a kind that was not met.
        if (m->kind_lists) std::memset(m->kind_lists, 0, JS_MODEL_KIND_LISTS * sizeof(JsNodeList));
        m->text_nodes = js_list_new(m->pool, services);
        m->words = static_cast<JsWordOccurrences*>(
            host_pool_alloc(m->pool, JS_MODEL_WORD_SLOTS * sizeof(JsWordOccurrences), services));
        m->tails = static_cast<JsWordOccurrences**>(
            host_pool_alloc(m->pool, JS_MODEL_WORD_SLOTS * sizeof(JsWordOccurrences*), services));
    }
    // One test covers every allocation above. What was taken from the pool is released with the
    // pool, so only the pool and the model itself are freed here.
    if (!m->pool || !m->kind_lists || !m->text_nodes || !m->words || !m->tails) {
        if (m->pool) host_pool_destroy(m->pool, services);
        host_free(m, services);
        return STATUS_NO_MEMORY;
    }
    m->word_table = word_table;
    m->services = services;
    m->matcher = matcher;
    *out = m;
    return 0;
}

// The word table and matcher are borrowed and stay untouched. Lists, occurrence chunks and all
// else taken from the pool end with it, so no pointer got from the getters for them may be used
// afterwards. The pool goes first because its handle is stored in the model.
Status js_model_destroy(JsScriptModel* model, HostServices* services) {
    if (!model || !services) return STATUS_BAD_ARGUMENT;
    if (model->pool) host_pool_destroy(model->pool, services);
    host_free(model, services);
    return 0;
}

// ---- Children -----------------------------------------------------------------------------------

bool js_child_next(JsChildCursor* cursor, bool match_children, JsNode** out, bool* ignore) {
    JsChildCursor& f = *cursor;
    *ignore = false;
    *out = nullptr;
    for (;;) {
        // The slot is worked out afresh on each pass from the node and slot number. At SLOT_END
        // the number does not advance, so further calls keep returning false.
        Slot s = child_slot(f.node, f.slot);
        switch (s.type) {
            case SLOT_END:
                return false;
            case SLOT_NODE:
                // The cursor moves on before the child is returned, so the next call resumes after
                // it. The list and chain cases below advance their positions early for the same
                // reason.
                f.slot++;
                if (skipped(s.node, match_children ? SKIP_EMPTY : s.policy)) continue;
                if (match_children) {
                    *out = s.node;
                    return true;
                }
                *ignore = s.policy == AS_IS_IGNORED;
                *out = s.node;
                return true;
            case SLOT_LIST:
                // in_slot tells a list just reached from one being resumed. Without it each call
                // would start again at the first cell. It is cleared when the list runs out, so
                // that the next list or chain slot starts afresh.
                if (!f.in_slot) {
                    f.in_slot = 1;
                    f.cell = s.list ? s.list->first : nullptr;
                }
                while (f.cell) {
                    JsNode* child = f.cell->node;
                    f.cell = f.cell->next;
                    if (js_node_not_empty(child)) {
                        *out = child;
                        return true;
                    }
                }
                f.in_slot = 0;
                f.slot++;
                continue;
            case SLOT_CHAIN: {
                auto* chain = static_cast<JsChainPayload*>(f.node->payload);
                if (!f.in_slot) {
                    f.in_slot = 1;
                    f.item = chain->first;
                    f.run = chain->runs;
                }
                while (f.item && f.item->operand) {
                    JsChainItem* item = f.item;
                    // A folded run replaces its items by one literal. With items a, "b", "c", d
                    // and a run from "b" to "c", the children are a, the run's literal, and d.
                    // Only the next run is compared, so runs must be stored in chain order. A run
                    // without a last item ends the chain.
                    if (f.run && item == f.run->first_item) {
                        JsNode* literal = f.run->literal;
                        f.item = f.run->last_item ? f.run->last_item->next : nullptr;
                        f.run = f.run->next;
                        // While matching, an empty literal is passed over and the chain goes on
                        // after the run. In the walk it is handed out, and a null one then fails
                        // check_node.
                        if (match_children && !js_node_not_empty(literal)) continue;
                        *out = literal;
                        return true;
                    }
                    f.item = item->next;
                    if (item->operand->kind != JS_EMPTY) {
                        *out = item->operand;
                        return true;
                    }
                }
                f.in_slot = 0;
                f.slot++;
                continue;
            }
        }
    }
}

// ---- Walk --------------------------------------------------------------------------------------

Status js_model_walk(JsNode* node, JsScriptModel* model) {
    if (!node || !model) return JS_STATUS_BAD_STATE;
    WalkStack stack;
    stack.services = model->services;
    if (!stack.push(node, false)) return JS_STATUS_NO_MEMORY;
    bool fresh = true;  // the top frame has not been checked yet
    while (stack.count) {
        // This reference points into the frame array, which push may move. It must not be used
        // after the push below, hence the immediate continue.
        WalkFrame& f = stack.frames[stack.count - 1];
        JsNode* node = f.children.node;
        Status s = 0;
        bool done = false;
        // A node is checked once, when its frame is new. Coming back to a parent after a child
        // leaves fresh false, so the parent resumes at its cursor.
        if (fresh) {
            s = check_node(node);
            fresh = false;
        }
        if (!s) {
            bool ignore = false;
            JsNode* child = nullptr;
            if (js_child_next(&f.children, false, &child, &ignore)) {
                if (!stack.push(child, ignore)) return JS_STATUS_NO_MEMORY;
                fresh = true;
                continue;
            }
            // Reached when no children are left, which makes the order post-order: for a call, the
            // callee and arguments are indexed before the call itself.
            s = finish_node(node, model);
            done = true;
        }
        if (!s && done) {
            stack.count--;
            continue;
        }
        // A failure ends the walk, unless it happened inside a subtree whose result is not used;
        // a failed allocation always ends it.
        if (js_status_is_memory(s)) return s;
        // Drops frames up to and including the nearest one marked ignored, then its parent
        // continues with its next child. If none is marked, the stack empties and the failure is
        // returned. Entries already made in the model for the dropped subtree stay there.
        for (;;) {
            WalkFrame popped = stack.frames[--stack.count];
            if (popped.ignore_failure) break;
            if (!stack.count) return s;
        }
    }
    return 0;
}

// Walks the nodes in list order into the same model and stops at the first failure, keeping what
// was indexed before it. An empty list succeeds.
Status js_model_walk_list(JsNodeList* list, JsScriptModel* model) {
    if (!list || !model) return JS_STATUS_BAD_STATE;
    for (JsNodeListCell* c = list->first; c; c = c->next) {
        if (!js_node_not_empty(c->node)) continue;
        Status s = js_model_walk(c->node, model);
        if (s) return s;
    }
    return 0;
}

Status js_model_record_word(u32 word_id, JsScriptModel* model, i32 offset) {
    if (!model || !model->words || word_id == 0 || word_id >= JS_MODEL_WORD_SLOTS)
        return JS_STATUS_BAD_STATE;
    JsWordOccurrences* head = &model->words[word_id];
    // The first occurrence sets up the head chunk. Its slots must become -1, since 0 is a valid
    // offset and would read as taken.
    if (head->count == 0) {
        for (i32& o : head->offsets) o = -1;
        head->first = static_cast<u32>(offset);
    }
    // The count saturates: a count that wrapped to 0 would make a recorded word vanish.
    if (head->count < 0x7FFF) head->count++;
    head->last = static_cast<u32>(offset);
    if (!model->pool || !model->services || !model->tails) return JS_STATUS_NOT_APPLICABLE;
    // Until a word has a stored tail, its head chunk in the array is the tail.
    JsWordOccurrences* tail = model->tails[word_id] ? model->tails[word_id] : head;
    // Slots fill from the front, so a taken last slot means a full chunk. The first five offsets
    // go to the head, the sixth finds slot 4 taken and opens a pool chunk, and the seventh goes
    // straight to that chunk through tails.
    if (tail->offsets[JS_OCCURRENCE_SLOTS - 1] != -1) {
        auto* chunk = static_cast<JsWordOccurrences*>(
            host_pool_alloc(model->pool, sizeof(JsWordOccurrences), model->services));
        if (!chunk) return JS_STATUS_NO_MEMORY;
        for (i32& o : chunk->offsets) o = -1;
        chunk->next = nullptr;
        tail->next = chunk;
        tail = chunk;
    }
    model->tails[word_id] = tail;
    for (i32& o : tail->offsets) {
        if (o == -1) {
            o = offset;
            break;
        }
    }
    return 0;
}

Status js_model_add_kind_node(JsScriptModel* model, JsNode* node) {
    if (!model || !node || !model->kind_lists) return JS_STATUS_BAD_STATE;
    if (!kind_in_range(node->kind)) return JS_STATUS_NOT_APPLICABLE;
    // Kind 0x10000005, for example, goes to list 5.
    return js_list_insert(&model->kind_lists[node->kind & 0xFFu], node, model->pool,
                          model->services);
}

Status js_model_add_text_node(JsScriptModel* model, JsNode* node) {
    if (!model || !node) return JS_STATUS_BAD_STATE;
    // Other kinds are passed over without an error. The minimum of 3 source bytes is not tested
    // here but by finish_node, so a direct caller has to apply it.
    if (node->kind != JS_IDENTIFIER && node->kind != JS_LITERAL) return 0;
    return js_list_insert(model->text_nodes, node, model->pool, model->services);
}

bool js_lowercase_prefix(u8* text, u32 length) {
    if (!text || length == 0) return false;
    // In a 40-byte text the last 8 bytes keep their case, so a comparison beyond the prefix has to
    // allow for capitals.
    u32 n = length < JS_LOWERCASE_PREFIX ? length : JS_LOWERCASE_PREFIX;
    for (u32 i = 0; i < n; i++) {
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<u8>(text[i] + ('a' - 'A'));
    }
    return true;
}

// ---- Getters -----------------------------------------------------------------------------------

JsNodeList* js_model_kind_list(const JsScriptModel* model, u32 kind) {
    if (!model || !model->kind_lists || !kind_in_range(kind)) return nullptr;
    JsNodeList* list = &model->kind_lists[kind & 0xFFu];
    // Null stands for a bad kind as well as for a kind with no nodes, so a caller that gets a list
    // can read its first cell without a further test.
    return list->first && list->count ? list : nullptr;
}

JsWordOccurrences* js_model_word_occurrences(const JsScriptModel* model, u32 word_id) {
    if (!model || !model->words || word_id >= JS_MODEL_WORD_SLOTS) return nullptr;
    // A word that was not met still yields its record, so callers must look at the count and not
    // just at the pointer. Id 0 is accepted here, although js_model_record_word refuses it.
    return &model->words[word_id];
}

JsNodeListCell* js_model_text_nodes(const JsScriptModel* model) {
    // Null means either no model or no text nodes, so a loop over the cells needs no separate
    // test.
    return model && model->text_nodes ? model->text_nodes->first : nullptr;
}

WordMatcher* js_model_matcher(const JsScriptModel* model) {
    return model ? model->matcher : nullptr;
}
