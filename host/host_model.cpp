// The host's model service. Loading checks the callback table's version (1) and the blob (layout in data/model_blob.def), parses its
// rules once into a compact form and copies the callback table; evaluation runs the scripted
// behaviour a test installed when there is one, else the loaded rules through the callbacks, and the
// veto is the one the run decided (or the one a test configured).
#include <new>
#include <string>
#include <vector>

#include "host/host_state.h"

namespace {

// parse_model reads 4-byte fields from the header: format at 4, header size at 8, total size at
// 12, rule count at 16 and hash at 20, after four fixed characters. It does not look at bytes 24
// to 31.
constexpr u32 kHeaderSize = 32;
constexpr u32 kFormat = 3;        // what test_model_blob writes
constexpr u32 kOldFormat = 2;     // still loaded: sources 1..4 and at most 64 rules
constexpr u32 kMaxRules = 128;
constexpr u32 kOldMaxRules = 64;
constexpr u32 kMaxTests = 8;
// Action and test count take one byte each, then come the rule's size in two bytes, the code in
// four and the name in 32.
constexpr u32 kRuleHeadSize = 40;
// Source and operator take one byte each, then come the test's size in two bytes and id, second
// word and operand in four each. An argument follows directly.
constexpr u32 kTestHeadSize = 16;
// At least one byte has to be NUL, so a name has at most 31 characters.
constexpr u32 kNameSize = 32;

// A report rule needs a code and a name; a veto rule must have neither.
enum : u8 { ACTION_REPORT = 1, ACTION_VETO = 2 };
enum : u8 {
    SOURCE_VALUE = 1,
    // Compares the length of the byte string, not its contents.
    SOURCE_BYTES = 2,
    SOURCE_QUERY = 3,
    // 100 * one number feature / another, named by the id and the second word.
    SOURCE_PERCENT = 4,
    SOURCE_ANY = 5,            // sum of the query's answers over '|'-separated alternatives
    SOURCE_HOLDS = 6,          // 1 when a byte string holds one of the alternatives (ASCII case ignored)
    SOURCE_QUERY_PERCENT = 7,  // 100 * query answer / a number feature
};
enum : u8 { OP_GE = 1, OP_LE = 2, OP_EQ = 3, OP_NE = 4 };

struct ModelTest {
    u8 source;
    u8 op;
    u32 id;
    // Depends on the source: 0 for a value or byte length, the divisor's id for both percent
    // sources, and the argument's length for the others.
    u32 second;
    i32 operand;
    std::string argument;               // query argument
    std::vector<std::string> choices;  // its alternatives (sources 5 and 6)
};

struct ModelRule {
    u8 action;
    u32 code;
    std::string name;
    std::vector<ModelTest> tests;
};

// Owned through the handle mdl_load returns and released by mdl_free.
struct HostModel {
    u32 magic;
    TestHost* host;
    ModelCallbacks callbacks;  // copied: the module's table lives on its stack
    u32 blob_size;
    std::vector<ModelRule> rules;
};

// Borrows its model and context. The model must outlive it, because running, asking for the veto
// and freeing all go through `model`.
struct HostEvaluation {
    u32 magic;
    HostModel* model;
    ModelContext* context;
    TestObject* object;  // the scanned object, when the context handle is one
    i32 veto;            // decided by the last run of the rules
};

// Reads little-endian byte by byte, so `at` needs no alignment. There is no bounds check: the
// caller makes sure that four bytes are there.
u32 get32(const u8* b, u32 at) {
    return static_cast<u32>(b[at]) | static_cast<u32>(b[at + 1]) << 8 |
           static_cast<u32>(b[at + 2]) << 16 | static_cast<u32>(b[at + 3]) << 24;
}
u16 get16(const u8* b, u32 at) { return static_cast<u16>(b[at] | b[at + 1] << 8); }

bool number_id(u32 id) { return id >= 15002 && id <= 15046; }
// Number ids are a subset of value ids. Any of them can be compared directly, but only number ids
// may take part in a percentage.
bool value_id(u32 id) { return (id >= 10002 && id <= 10042) || number_id(id); }
bool bytes_id(u32 id) { return id >= 18002 && id <= 18015; }
bool query_id(u32 id) { return id == 19902 || (id >= 19952 && id <= 19959); }

// The argument of an argument test: `length` bytes of text, then NULs to the test's end; sources 5
// and 6 split it at '|' into alternatives, none of them empty.
bool parse_argument(const u8* text, u32 length, u32 room, ModelTest* t) {
    // The room must be exactly the text plus one NUL, rounded up to 4: length 3 needs 4 bytes, and
    // lengths 4 and 5 need 8.
    if (length == 0 || length > 255 || room != (length + 1 + 3) / 4 * 4) return false;
    for (u32 i = 0; i < length; ++i)
        if (text[i] == 0) return false;
    for (u32 i = length; i < room; ++i)
        if (text[i] != 0) return false;
    t->argument.assign(reinterpret_cast<const char*>(text), length);
    if (t->source != SOURCE_ANY && t->source != SOURCE_HOLDS) return true;
    size_t from = 0;
    for (;;) {
        const size_t bar = t->argument.find('|', from);
        const size_t end = bar == std::string::npos ? t->argument.size() : bar;
        // Refuses a leading, trailing or doubled bar. "ab|c" is cut at 2 into "ab", and the search
        // goes on at 3 and takes "c" as the last piece.
        if (end == from) return false;
        t->choices.push_back(t->argument.substr(from, end - from));
        if (bar == std::string::npos) return true;
        from = bar + 1;
    }
}

// One test at b[at], at most `room` bytes; false when malformed.
bool parse_test(const u8* b, u32 at, u32 room, u32 format, ModelTest* t, u32* size) {
    // Must come first, because the reads below use all 16 bytes of the head.
    if (room < kTestHeadSize) return false;
    t->source = b[at];
    t->op = b[at + 1];
    *size = get16(b, at + 2);
    t->id = get32(b, at + 4);
    t->second = get32(b, at + 8);
    t->operand = static_cast<i32>(get32(b, at + 12));
    if (t->op < OP_GE || t->op > OP_NE) return false;
    // The size may not pass `room`, so the caller can advance by it and stay inside the rule. On
    // failure the outputs may already be partly set and are not to be used.
    if (*size % 4 != 0 || *size > room || *size < kTestHeadSize) return false;
    switch (t->source) {
    case SOURCE_VALUE:
        return *size == kTestHeadSize && t->second == 0 && value_id(t->id);
    case SOURCE_BYTES:
        return *size == kTestHeadSize && t->second == 0 && bytes_id(t->id);
    case SOURCE_PERCENT:
        return *size == kTestHeadSize && number_id(t->id) && number_id(t->second);
    case SOURCE_QUERY:
        return query_id(t->id) &&
               parse_argument(b + at + kTestHeadSize, t->second, *size - kTestHeadSize, t);
    case SOURCE_ANY:
        // The old format does not know this source, so such a blob is refused as a whole and not
        // just this test.
        return format != kOldFormat && query_id(t->id) &&
               parse_argument(b + at + kTestHeadSize, t->second, *size - kTestHeadSize, t);
    case SOURCE_HOLDS:
        return format != kOldFormat && bytes_id(t->id) &&
               parse_argument(b + at + kTestHeadSize, t->second, *size - kTestHeadSize, t);
    case SOURCE_QUERY_PERCENT: {
        // The argument's length in the low half of the second word, the divisor's id above it.
        const u32 length = t->second & 0xFFFF;
        // From here on the word holds just the divisor's id, as test_holds expects. For example
        // 0x3A9A0005 gives length 5 and id 15002.
        t->second >>= 16;
        return format != kOldFormat && query_id(t->id) && number_id(t->second) &&
               parse_argument(b + at + kTestHeadSize, length, *size - kTestHeadSize, t);
    }
    default:
        return false;
    }
}

// Checks the blob and parses its rules; false for a malformed blob.
bool parse_model(const u8* b, u32 size, std::vector<ModelRule>* rules) {
    if (!b || size < kHeaderSize) return false;
    if (b[0] != 'G' || b[1] != 'W' || b[2] != 'F' || b[3] != 'C') return false;
    const u32 format = get32(b, 4);
    // The stored size must equal the size passed in, so a cut or extended blob is refused before
    // its rules are read.
    if ((format != kFormat && format != kOldFormat) || get32(b, 8) != kHeaderSize || get32(b, 12) != size)
        return false;
    // Covers everything after the header. test_model_blob_reseal has to compute the same hash, or
    // the blobs it seals would not load.
    u32 hash = 2166136261u;
    for (u32 i = kHeaderSize; i < size; ++i) hash = (hash ^ b[i]) * 16777619u;
    if (get32(b, 20) != hash) return false;
    const u32 count = get32(b, 16);
    if (count == 0 || count > (format == kOldFormat ? kOldMaxRules : kMaxRules)) return false;
    u32 at = kHeaderSize;
    for (u32 r = 0; r < count; ++r) {
        // `at` never passes `size`, because each rule's size is checked against the bytes left;
        // the subtraction therefore cannot wrap around.
        if (size - at < kRuleHeadSize) return false;
        ModelRule rule;
        rule.action = b[at];
        const u32 tests = b[at + 1];
        const u32 rule_size = get16(b, at + 2);
        rule.code = get32(b, at + 4);
        // With these bounds a rule with a single plain test has 40 + 16 = 56 bytes.
        if (tests == 0 || tests > kMaxTests || rule_size % 4 != 0 || rule_size > size - at ||
            rule_size < kRuleHeadSize)
            return false;
        const u8* name = b + at + 8;
        u32 name_length = 0;
        while (name_length < kNameSize && name[name_length] != 0) ++name_length;
        // A name that fills the whole field has no NUL and is refused.
        if (name_length == kNameSize) return false;
        for (u32 i = name_length; i < kNameSize; ++i)
            if (name[i] != 0) return false;
        rule.name.assign(reinterpret_cast<const char*>(name), name_length);
        if (rule.action == ACTION_REPORT) {
            if (rule.code == 0 || name_length == 0) return false;
        } else if (rule.action == ACTION_VETO) {
            if (rule.code != 0 || name_length != 0) return false;
        } else {
            return false;
        }
        u32 t_at = at + kRuleHeadSize;
        const u32 end = at + rule_size;
        for (u32 t = 0; t < tests; ++t) {
            ModelTest test;
            u32 test_size = 0;
            // A test may use only what is left of its own rule, so it cannot reach into the next
            // one.
            if (!parse_test(b, t_at, end - t_at, format, &test, &test_size)) return false;
            rule.tests.push_back(std::move(test));
            t_at += test_size;
        }
        // The tests must fill the rule exactly; bytes left over inside it make the blob malformed.
        if (t_at != end) return false;
        rules->push_back(std::move(rule));
        at = end;
    }
    // Bytes after the last rule are accepted, which lets test_model_blob pad a blob. They still
    // count in the size and the hash.
    return true;
}

// Only A to Z change, whatever the locale; bytes from 0x80 up stay as they are.
char lower(u8 c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

bool holds_text(const u8* data, i32 length, const std::string& text) {
    if (!data || length <= 0 || text.size() > static_cast<size_t>(length)) return false;
    // The last start at which the text still fits. The length check above keeps this subtraction
    // from wrapping around.
    const size_t last = static_cast<size_t>(length) - text.size();
    for (size_t at = 0; at <= last; ++at) {
        size_t k = 0;
        while (k < text.size() && lower(data[at + k]) == lower(static_cast<u8>(text[k]))) ++k;
        if (k == text.size()) return true;
    }
    return false;
}

bool compare(i64 value, u8 op, i32 operand) {
    switch (op) {
    case OP_GE: return value >= operand;
    case OP_LE: return value <= operand;
    case OP_EQ: return value == operand;
    // This is OP_NE, as parse_test lets no other operator through.
    default: return value != operand;
    }
}

// A test the module answers as missing fails, and so does one whose callback is absent.
bool test_holds(const ModelTest& t, const ModelCallbacks& cb, ModelContext* ctx) {
    // Starts as missing, so a callback that does not write the flag makes the test fail.
    i32 missing = 1;
    i64 value = 0;
    switch (t.source) {
    case SOURCE_VALUE:
        if (!cb.get_value) return false;
        value = cb.get_value(ctx, t.id, &missing);
        break;
    case SOURCE_BYTES: {
        if (!cb.get_bytes) return false;
        i32 length = 0;
        cb.get_bytes(ctx, t.id, &length, &missing);
        // The returned pointer is not needed, since only the length is compared.
        value = length;
        break;
    }
    case SOURCE_QUERY:
        if (!cb.query) return false;
        value = cb.query(ctx, t.id, t.argument.c_str(), 0, &missing);
        break;
    case SOURCE_ANY:
        // A negative answer (a word outside the vocabulary, a failed pattern) fails the test.
        if (!cb.query) return false;
        // For "a|b" with answers 2 and 1 the value is 3. A single missing or negative answer fails
        // the whole test, whatever the others gave.
        for (const std::string& choice : t.choices) {
            const i32 answer = cb.query(ctx, t.id, choice.c_str(), 0, &missing);
            if (missing || answer < 0) return false;
            value += answer;
        }
        break;
    case SOURCE_HOLDS: {
        if (!cb.get_bytes) return false;
        i32 length = 0;
        const u8* data = cb.get_bytes(ctx, t.id, &length, &missing);
        if (missing) return false;
        // The value stays 0 when no alternative is found, so comparing for equality with 0 asks
        // for absence. Missing bytes fail even that test.
        for (const std::string& choice : t.choices)
            if (holds_text(data, length, choice)) {
                value = 1;
                break;
            }
        break;
    }
    case SOURCE_QUERY_PERCENT: {
        if (!cb.query || !cb.get_value) return false;
        const i32 answer = cb.query(ctx, t.id, t.argument.c_str(), 0, &missing);
        if (missing || answer < 0) return false;
        const i64 d = cb.get_value(ctx, t.second, &missing);
        // Rules out division by zero as well as negative divisors.
        if (missing || d <= 0) return false;
        // Whole percent, rounded toward zero: an answer of 1 over 3 gives 33.
        value = static_cast<i64>(answer) * 100 / d;
        break;
    }
    // Reached for SOURCE_PERCENT, the one source parse_test accepts that has no case above. With 1
    // and 8 the value is 12, so "at least 13" fails.
    default: {
        if (!cb.get_value) return false;
        const i64 a = cb.get_value(ctx, t.id, &missing);
        if (missing) return false;
        const i64 d = cb.get_value(ctx, t.second, &missing);
        if (missing || d <= 0) return false;
        value = a * 100 / d;
        break;
    }
    }
    // For values, byte lengths and single queries this is the only place where the missing flag is
    // checked.
    return !missing && compare(value, t.op, t.operand);
}

// All tests must hold, and the first failure ends the callbacks for this rule. parse_model refuses
// rules without tests, so an empty rule cannot hold by default.
bool rule_holds(const ModelRule& rule, const ModelCallbacks& cb, ModelContext* ctx) {
    for (const ModelTest& t : rule.tests)
        if (!test_holds(t, cb, ctx)) return false;
    return true;
}

// Every veto rule is tried; report rules in order until the module answers that it is done.
i32 run_rules(HostEvaluation* ev) {
    const ModelCallbacks& cb = ev->model->callbacks;
    // Without a report callback the report rules are skipped, while veto rules are still
    // evaluated.
    bool reporting = cb.report != nullptr;
    // Reset on each run, so an evaluation that is run again does not keep an older veto.
    ev->veto = 0;
    for (const ModelRule& rule : ev->model->rules) {
        if (rule.action == ACTION_VETO) {
            // Once one veto rule has held, the later ones are no longer evaluated.
            if (!ev->veto && rule_holds(rule, cb, ev->context)) ev->veto = 1;
        } else if (reporting && rule_holds(rule, cb, ev->context)) {
            // A zero answer ends the reports only. The loop goes on, because veto rules may still
            // follow.
            reporting = cb.report(ev->context, rule.code, rule.name.c_str()) != 0;
        }
    }
    return 0;
}

// Zero or a wrong magic gives null; mdl_free and mdl_eval_create report that as a protocol error.
HostModel* model_from(uintptr_t handle) {
    auto* model = reinterpret_cast<HostModel*>(handle);
    if (!model || model->magic != MODEL_MAGIC) return nullptr;
    return model;
}

HostEvaluation* eval_from(void* p) {
    auto* ev = static_cast<HostEvaluation*>(p);
    if (!ev || ev->magic != EVAL_MAGIC) return nullptr;
    return ev;
}

// Returns 0 on success, 1 for a refusal the test asked for, 2 for a wrong callback version or a
// malformed blob, and -1 for null arguments or a failed allocation. The handle is written only on
// success.
i32 mdl_load(HostInterface* iface, HostContext ctx, const ModelCallbacks* callbacks,
             const void* blob, u32 blob_size, uintptr_t* model_handle) {
    TestHost* host = host_from_interface(iface);
    if (!host) return -1;
    host_node_from(host, ctx, "model_load");
    if (!callbacks || !model_handle || (!blob && blob_size)) {
        host_protocol_error(host, "model_load: null callbacks, blob or handle");
        return -1;
    }
    // Each refused load uses up one refusal. A failed exchange reloads `refuse`, and the loop ends
    // once another thread has taken the last one.
    u32 refuse = host->refuse_model_loads.load();
    while (refuse > 0) {
        if (host->refuse_model_loads.compare_exchange_weak(refuse, refuse - 1)) {
            std::lock_guard<std::mutex> lock(host->mutex);
            host->model_stats.refused_loads++;
            return 1;
        }
    }
    std::vector<ModelRule> rules;
    // The version is checked first, so with an unknown callback table the blob is not even parsed.
    if (callbacks->version != 1 || !parse_model(static_cast<const u8*>(blob), blob_size, &rules)) {
        std::lock_guard<std::mutex> lock(host->mutex);
        host->model_stats.refused_loads++;
        return 2;
    }
    auto* model = new (std::nothrow) HostModel{};
    if (!model) return -1;
    model->rules = std::move(rules);
    model->magic = MODEL_MAGIC;
    model->host = host;
    model->callbacks = *callbacks;
    model->blob_size = blob_size;
    host->live_models.fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(host->mutex);
        TestModelStats& s = host->model_stats;
        s.loads++;
        s.last_blob_size = blob_size;
        const u8* b = static_cast<const u8*>(blob);
        // At most the first 32 bytes are copied for the statistics. The model keeps no pointer to
        // the blob, so the caller may release it after the load.
        s.last_blob_head.assign(b, b + (blob_size < 32 ? blob_size : 32));
        s.callbacks_version = callbacks->version;
    }
    *model_handle = reinterpret_cast<uintptr_t>(model);
    return 0;
}

// A zero handle is ignored. Free the model's evaluations first, as they keep a plain pointer to
// it.
void mdl_free(HostInterface* iface, HostContext ctx, uintptr_t model_handle) {
    TestHost* host = host_from_interface(iface);
    if (!host || !model_handle) return;
    host_node_from(host, ctx, "model_free");
    HostModel* model = model_from(model_handle);
    if (!model) {
        host_protocol_error(host, "model_free: not a model");
        return;
    }
    model->magic = 0;
    host->live_models.fetch_sub(1);
    delete model;
}

void* mdl_eval_create(HostInterface* iface, HostContext ctx, uintptr_t model_handle,
                      ModelContext* context) {
    TestHost* host = host_from_interface(iface);
    if (!host) return nullptr;
    HostNode* node = host_node_from(host, ctx, "eval_create");
    HostModel* model = model_from(model_handle);
    if (!model) {
        host_protocol_error(host, "eval_create: not a model");
        return nullptr;
    }
    if (host->refuse_eval_create.load()) return nullptr;
    auto* ev = new (std::nothrow) HostEvaluation{};
    if (!ev) return nullptr;
    ev->magic = EVAL_MAGIC;
    ev->model = model;
    ev->context = context;
    // Stays null when the node is not an object; the evaluation then keeps no per-object counts
    // and uses only the host's script and veto.
    ev->object = node && node->kind == NodeKind::Object ? node->object : nullptr;
    host->live_evaluations.fetch_add(1);
    return ev;
}

void mdl_eval_free(void* p) {
    HostEvaluation* ev = eval_from(p);
    if (!ev) return;
    ev->magic = 0;
    // Goes through the model, which must therefore still exist when its evaluation is freed.
    ev->model->host->live_evaluations.fetch_sub(1);
    delete ev;
}

// An object's own script comes first, then the host's, and the parsed rules run only when neither
// gives one. A null or stale handle returns -1.
i32 mdl_eval_run(void* p) {
    HostEvaluation* ev = eval_from(p);
    if (!ev) return -1;
    TestModelScript script;
    if (ev->object) {
        ev->object->eval_runs.fetch_add(1);
        // The script is copied under the lock and called after its release. Its callbacks may lead
        // back into is_suppressed, which takes the same mutexes and would otherwise block forever.
        std::lock_guard<std::mutex> lock(ev->object->mutex);
        if (ev->object->has_script) script = ev->object->script;
    }
    if (!script && ev->model->host->has_model_script.load()) {
        std::lock_guard<std::mutex> lock(ev->model->host->mutex);
        script = ev->model->host->model_script;
    }
    if (!script) return run_rules(ev);
    // A script does not touch ev->veto, which keeps the result of the last rule run, or 0 when
    // there was none.
    return script(ev->model->callbacks, ev->context);
}

// The object's setting comes first, then the host's, then the result of the rules.
i32 mdl_eval_veto(void* p) {
    HostEvaluation* ev = eval_from(p);
    if (!ev) return 0;
    if (ev->object) {
        ev->object->veto_queries.fetch_add(1);
        std::lock_guard<std::mutex> lock(ev->object->mutex);
        // The separate flag lets an object's veto of 0 override both the host's setting and the
        // rules.
        if (ev->object->has_veto) return ev->object->veto;
    }
    const i32 host_veto = ev->model->host->model_veto.load();
    // For the host, 0 means that nothing is set, so it can force a veto but not prevent one.
    if (host_veto != 0) return host_veto;
    return ev->veto;
}

}  // namespace

void host_fill_model_slots(HostEngineTable* engine) {
    engine->model_load = mdl_load;
    engine->model_free = mdl_free;
    engine->eval_create = mdl_eval_create;
    engine->eval_free = mdl_eval_free;
    engine->eval_run = mdl_eval_run;
    engine->eval_veto = mdl_eval_veto;
}

namespace {

// Writes little-endian, the counterpart of get32. The four bytes must already exist, as the vector
// is not grown.
void put32(std::vector<u8>& b, size_t at, u32 v) {
    for (u32 i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
}
void put16(std::vector<u8>& b, size_t at, u32 v) {
    b[at] = static_cast<u8>(v);
    b[at + 1] = static_cast<u8>(v >> 8);
}

}  // namespace

// Lets a test change bytes after the header and still pass the hash check. Only the hash is
// renewed: after a change of length the size field at 12 must be set separately. A blob shorter
// than the header is left alone.
void test_model_blob_reseal(std::vector<u8>& blob) {
    if (blob.size() < kHeaderSize) return;
    u32 hash = 2166136261u;
    for (size_t i = kHeaderSize; i < blob.size(); ++i) hash = (hash ^ blob[i]) * 16777619u;
    put32(blob, 20, hash);
}

// `size` is a minimum: a larger value pads with zeros, a smaller one has no effect. The rules are
// written without checks, so malformed blobs can be built as well.
std::vector<u8> test_model_blob(const std::vector<TestModelRule>& rules, u32 size) {
    std::vector<u8> b(kHeaderSize, 0);
    b[0] = 'G', b[1] = 'W', b[2] = 'F', b[3] = 'C';
    put32(b, 4, kFormat);
    put32(b, 8, kHeaderSize);
    put32(b, 16, static_cast<u32>(rules.size()));
    for (const TestModelRule& r : rules) {
        const size_t at = b.size();
        b.resize(at + kRuleHeadSize, 0);
        b[at] = r.action;
        b[at + 1] = static_cast<u8>(r.tests.size());
        put32(b, at + 4, r.code);
        // A name of 32 or more characters fills the field without a NUL, which parse_model
        // refuses.
        for (size_t i = 0; i < r.name.size() && i < kNameSize; ++i) b[at + 8 + i] = static_cast<u8>(r.name[i]);
        for (const TestModelTest& t : r.tests) {
            const size_t t_at = b.size();
            // These sources carry an argument. Numbers above the known sources count too, and
            // parse_test refuses them.
            const bool query = t.source == SOURCE_QUERY || t.source >= SOURCE_ANY;
            // An argument of 4 characters takes 8 bytes with its NUL and padding, so the test has
            // 24; without an argument it has 16.
            const u32 t_size =
                kTestHeadSize + (query ? (static_cast<u32>(t.argument.size()) + 1 + 3) / 4 * 4 : 0);
            b.resize(t_at + t_size, 0);
            b[t_at] = t.source;
            b[t_at + 1] = t.op;
            put16(b, t_at + 2, t_size);
            put32(b, t_at + 4, t.id);
            // For an argument test this word holds the length. SOURCE_QUERY_PERCENT also puts the
            // divisor's id in the upper half, which parse_test splits off again.
            put32(b, t_at + 8,
                  !query ? t.second
                         : static_cast<u32>(t.argument.size()) |
                               (t.source == SOURCE_QUERY_PERCENT ? t.second << 16 : 0));
            put32(b, t_at + 12, static_cast<u32>(t.operand));
            for (size_t i = 0; query && i < t.argument.size(); ++i)
                b[t_at + kTestHeadSize + i] = static_cast<u8>(t.argument[i]);
        }
        // Filled in last, because the rule's size is known only once its tests are appended.
        put16(b, at + 2, static_cast<u32>(b.size() - at));
    }
    // Padding comes before the size and the hash, since both have to cover it.
    if (size > b.size()) b.resize(size, 0);
    put32(b, 12, static_cast<u32>(b.size()));
    test_model_blob_reseal(b);
    return b;
}
