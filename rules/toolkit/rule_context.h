// The per-call context of a rule function: views of the scan state (texts, word index and stream,
// matcher, histogram, punctuation counters, features, document, services), the input guards, the
// report protocol, the terms that need the scan's matcher or services, and work buffers from the
// host.
//
// A rule function reads like this:
//
//     RuleContext r(state, list);
//     if (Status s = r.require(RULE_NEEDS_COMMON)) return s;
//     i32 p;
//     // 1.
//     if (in(len(r.W), 501, 3999) && found(p = r.seq(600, 0, {1685, 1146})) && r.has(524, p, 0) &&
//         r.report(10153, 38))
//         return r.status;
//     ...
//     return r.status;
//
// r.report follows the report protocol: it adds the detection and answers true when the rule
// function must return r.status now (a failure status, or 0 once the head detection is definite).
// A suppressed code, or a suspicious class, lets the function go on.
//
// The terms as the rules write them, and what makes them (r the context, X and V spans, w a
// dictionary-1 id, k a dictionary-2 id):
//   has(w), has(w, a, b), has(w, a..), no(w)     r.has(w), r.has(w, a, b), r.has_from(w, a), r.no(w)
//   count / cnt / c (w, a, b), c(w, a..)         r.count(w, a, b) (r.cnt, r.c), r.count_from(w, a)
//   countb / cntb / cb (w, a, b, lo, hi)         r.countb(w, a, b, lo, hi) (r.cntb, r.cb)
//   cnt(w, a..b) in m..n (bounded, never 0)      r.count_in(w, a, b, m, n)
//   next / nx (w, a), last(w, lim)               r.next(w, a) (r.nx), r.last(w, lim)
//   seq(win, a: w1 .. wn), seqn(...)             r.seq(win, a, {w1, .., wn}), r.seqn(...)
//   within / inorder_within (win, a: ..)         r.within(win, a, {..})
//   inorder(w1 .. wn)                            r.inorder({..})
//   delim / delimited (w, a, f) over W           r.delim(w, a, f); over X: r.dl(w, a, X, f)
//   wholewords(a b) over W, cww(X: ..)           r.wholewords({a, b}), r.cww(X, {..})
//   c843_70(X), c1561_298(X), total, distinct    r.c843_70(X), r.c1561_298(X), r.total(), ...
//   a term on stream 2                           r.on(2).count(w), r.on(2).next(w, p), ...
//   x in a..b (signed), x in [a, b] (unsigned)   in(x, a, b), in_u(x, a, b)
//   a position found (not -1)                    found(p)
//   X[i], X[a..b), X[a..+n), X[a..], X[..n)      byte_at(X, i), slice(X, a, b, &V), slice_n,
//                                                slice_from, slice_head, slice_tail
//   a span cut to its text                       slice_clipped(X, a, b, &V)
//   find(X, w), wfind(X, w), contains(X, w)      r.find_word(X, w) (offset or -1), r.contains
//   seek(X, w), wseek(X, w), seek(V: a b c)      r.seek_word(&X, w), r.seek_words(&V, {a, b, c})
//   find(X, "literal"), bytes(X, "literal")      r.find_bytes(X, "literal") (offset or -1)
//   d2in(k, X), contains2(k, X)                  r.d2in(k, X)
//   pre1 / d1starts, pre2 / d2starts, startswith pre1(X, w), pre2(X, k), starts_with(X, d, id)
//   d1find(w, m, X), d2find(k, m, X)             r.d1find(w, m, X), r.d2find(k, m, X)
//   hash(X), host_hash(X)                        r.hash(X)
//   entropy, digits, letters, others, pct, pm    entropy(X), digits(X), ..., pct(a, b), per_mille
//   line(X), name(X)                             line(X), name(X, &V)
//   H[c], P[k], Pfill, F(n), F15013              r.H[c], r.P(k), r.Pfill(), r.F(n), r.F(15013)
//   topbyte, topcount, stats_ functions          r.topbyte(), r.topcount(), stats_...(r.histogram)
//   elements, scripts, tags / tagcount, present, first    r.elements(), r.tags(t), r.first(t), ...
//   enext, eprev, tnext, tprev, type, tag        r.enext(E), ..., r.node_type(E), r.tag(E)
//   off, tlen, end, attr, val                    r.off(E), ..., r.attr(E, a), r.val(E, a, &V)
//   other document queries                       doc_<query>(r.D, ...)
//   block(min, max: ..), block_inorder(...)      r.block(min, max, {..}), r.block_inorder(...)
//   a walk over script blocks, first block       ScriptWalk, r.first_block()
//   has(w) for each / for one / for none of ...  r.has_all({..}), r.has_any({..}), r.has_none({..})
//   text(E) (the first child's text)             r.text(E, &V)
//   url(E, a).scheme                             r.url_scheme(E, a)
//   a work buffer                                WorkBuffer (given back on every path)
//   a 1024-byte work histogram (T256, H'[c])     WorkHistogram (counts(), get() for stats_)
//   -> code (class)                              r.report(code, class)
//   graded: -> a when ..., else b                r.report(cond ? Outcome{..} : Outcome{..})
//   X[a..b) holds no byte c (fits X)             lacks(X, a, b, c)
//   first offset in a..b passing a byte test     first_byte(X, a, b, test) (-1: none)
//   same(X, a, Y, b, n): equal n-byte spans      same(X, a, Y, b, n)
//   text_parse_command_options(X)                command_options(X, &options)
//   a line-break byte                            is_line_break(b)
//   ident(X, &V): the identifier heading X       ident(X, &V)
//   a private word index (made, scanned, freed)  PrivateIndex (create, scan, on(stream))
//   the base-10 number read at X[i], unsigned    decimal_u32(X, i)
#pragma once

#include "module/scan_state.h"
#include "rules/toolkit/rule_document.h"
#include "rules/toolkit/rule_terms.h"

// What a rule function needs of the scan state; a missing one is a bad argument.
enum : u32 {
    RULE_NEEDS_LIST = 0x1,
    RULE_NEEDS_SCAN_TEXT = 0x2,     // the scan text span and its bytes
    RULE_NEEDS_WORKING_TEXT = 0x4,  // the working text span and its bytes
    RULE_NEEDS_INDEX = 0x8,
    RULE_NEEDS_MATCHER = 0x10,      // the matcher bound to the word index
    RULE_NEEDS_SERVICES = 0x20,
    RULE_NEEDS_PUNCTUATION = 0x40,  // the punctuation-pattern block
    RULE_NEEDS_FEATURES = 0x80,
    RULE_NEEDS_RAW_TEXT = 0x100,    // the raw text span and its bytes
    // The common guard set of the rule functions.
    RULE_NEEDS_COMMON = RULE_NEEDS_LIST | RULE_NEEDS_SCAN_TEXT | RULE_NEEDS_WORKING_TEXT |
                        RULE_NEEDS_INDEX | RULE_NEEDS_MATCHER | RULE_NEEDS_SERVICES,
};

// One possible report of a graded rule: a code with its name class. The empty outcome reports
// nothing.
struct Outcome {
    u32 code;
    i32 name_class;
};
constexpr Outcome kNoOutcome{0, 0};

// Counts of the byte histogram read by byte value: H['='] reads the count of '='.
struct HistogramView {
    const i32* counts;
    i32 operator[](u8 byte) const { return counts[byte]; }
};

// The parts of a URL as the rules read them: url.text, .host, .path, .file (last path segment
// without extension), .query, and the scheme, extension and top-level-domain ids.
struct UrlView {
    ByteSpan text, host, path, file, query;
    i32 scheme, ext, tld;
};

struct RuleContext : WordTerms {
    // Views of the scan state; every missing part reads as empty (null pointers, empty spans,
    // a histogram of zeros), so the guards decide what is required.
    RuleContext(ScanState* state, DetectionList* list, i32 stream = WORD_STREAM_MAIN);

    // STATUS_BAD_ARGUMENT when the state or one of the needed parts is missing, else 0.
    Status require(u32 needs) const;

    // ---- Reports ----
    // findings_add, then the protocol: true when the rule function must return `status` now.
    bool report(u32 code, i32 name_class);
    // A graded rule's chosen outcome; the empty outcome reports nothing and answers false.
    bool report(Outcome outcome);

    // ---- Scan facts ----
    ScanState* state;
    DetectionList* list;
    const HostServices* services;
    const WordMatcher* matcher;  // the one bound to the word index
    HtmlDocument* D;
    ByteSpan W;    // working text after clean-up
    ByteSpan T;    // scan text (the notations also call it S)
    ByteSpan R;    // raw text
    HistogramView H;  // byte histogram of the working text before clean-up: H['='], H[0x22]
    const ByteHistogram* histogram;
    i32 N;         // object size, low 32 bits
    i32 L0;        // working length before clean-up
    i32 lenI;      // working length recorded when the scan state was made
    i32 K;         // container value, low 32 bits
    i32 type;
    i32 subtype;
    i32 sig;
    // The status of the last report (0 when the function goes on); what a rule function returns.
    Status status;

    // The boundary terms over the working text: delim(w, a, f) and delimited(w, F, flags), the
    // first position >= a whose neighbours in W pass the flag tests; wholewords(a b), the
    // occurrences of the words with no ASCII letter right before or after them in W.
    using WordTerms::delimited;
    i32 delimited(i32 w, i32 from, u32 flags) const { return WordTerms::delimited(w, from, W, flags); }
    i32 delim(i32 w, i32 from, u32 flags) const { return WordTerms::delimited(w, from, W, flags); }
    i32 wholewords(WordList words) const { return whole_words(W, words); }

    // The word-index terms on another stream (queries only).
    WordTerms on(i32 other_stream) const { return WordTerms{index, other_stream}; }

    // ---- Statistics and features ----
    // P[k]: punctuation-pattern counter k, filled on first use; 0 when the block is missing or
    // cannot be filled, or k is outside 0..52.
    i32 P(i32 k);
    // Pfill: the counters are filled (now or before).
    bool Pfill();
    i32 topbyte() const;
    i32 topcount() const;
    // F(n): a number feature (15002..15046) or a flag feature (10002..10042); 0 when never set.
    i32 F(u32 id) const;
    // A byte-string feature (18002..18015); empty when never set.
    ByteSpan F_bytes(u32 id) const;

    // ---- Text searches over spans (with the scan's matcher and services) ----
    // The offset in X of the first occurrence of dictionary-1 word w, or -1.
    i32 find_word(const ByteSpan& x, i32 w) const;
    // seek: X moves to start at the word found (and keeps its end); false, X unchanged, when the
    // word does not occur.
    bool seek_word(ByteSpan* x, i32 w) const;
    // seek(X: a b c): each word found at or after the previous word's match start.
    bool seek_words(ByteSpan* x, WordList words) const;
    // The offset in X of the first occurrence of the literal bytes, or -1.
    i32 find_bytes(const ByteSpan& x, const void* literal, i32 literal_length) const;
    template <size_t N>
    i32 find_bytes(const ByteSpan& x, const char (&literal)[N]) const {
        return find_bytes(x, literal, static_cast<i32>(N - 1));
    }
    // d2in(k, X): dictionary-2 word k occurs in X.
    bool d2in(i32 k, const ByteSpan& x) const;
    // d1find(w, m, X), d2find(k, m, X): the offset in X of the first occurrence of the first m
    // bytes of the word (all of it when shorter), or -1; -1 when nothing is copied.
    i32 d1find(i32 w, i32 m, const ByteSpan& x) const;
    i32 d2find(i32 k, i32 m, const ByteSpan& x) const;
    // The host's 32-bit hash of X; 0 for a span without bytes.
    u32 hash(const ByteSpan& x) const;

    // ---- HTML document terms ----
    i32 elements() const { return doc_element_count(D); }
    i32 scripts() const { return doc_script_count(D); }
    i32 tags(i32 tag) const { return doc_tag_count(D, tag); }
    i32 tagcount(i32 tag) const { return doc_tag_count(D, tag); }
    bool present(i32 tag) const { return doc_tag_present(D, tag); }
    HtmlNode* first(i32 tag) const { return doc_tag_first(D, tag); }
    // Neighbours of an element in document order (enext, eprev) and among its tag (tnext, tprev).
    HtmlNode* enext(const HtmlNode* e) const { return doc_element_next(e); }
    HtmlNode* eprev(const HtmlNode* e) const { return doc_element_prev(e); }
    HtmlNode* tnext(const HtmlNode* e) const { return doc_tag_next(e); }
    HtmlNode* tprev(const HtmlNode* e) const { return doc_tag_prev(e); }
    // type(E): 5 start tag, 6 end tag, 7 start-end tag; 0 for none.
    i32 node_type(const HtmlNode* e) const { return doc_node_type(e); }
    i32 tag(const HtmlNode* e) const { return doc_node_tag_id(e); }
    // The node's text span: off(E), tlen(E), end(E).
    i32 off(const HtmlNode* e) const { return doc_node_text_offset(e); }
    i32 tlen(const HtmlNode* e) const { return doc_node_text_length(e); }
    i32 end(const HtmlNode* e) const { return doc_node_text_end(e); }
    HtmlAttribute* attr(const HtmlNode* e, i32 attribute) const {
        return doc_element_attribute(e, attribute);
    }
    // val(E, a): the value of attribute a of E; false when the attribute is missing or its value
    // is empty, so a condition on it does not hold.
    bool val(const HtmlNode* e, i32 attribute, ByteSpan* out) const {
        return doc_attribute_value(D, doc_element_attribute(e, attribute), out);
    }
    // text(E): the text of E's first child; false without a child or when the text is empty.
    bool text(const HtmlNode* e, ByteSpan* out) const {
        return doc_node_text(D, doc_node_first_child(e), out) && out->length != 0;
    }
    // url(E, a).scheme: the scheme id of the URL of attribute a of E; 0 without the attribute,
    // 27 for a value without ':'.
    i32 url_scheme(const HtmlNode* e, i32 attribute) const {
        HtmlAttribute* a = doc_element_attribute(e, attribute);
        return a ? doc_url_scheme_id(doc_attribute_url(D, a)) : 0;
    }
    // first block: the document has a script record (the script cursor is set back to it).
    bool first_block() const { return doc_script_first(D) != nullptr; }
    // block(min, max: w1 .. wn): one script block of min..max bytes holds every word.
    bool block(i32 min, i32 max, WordList words) const;
    // block_inorder(min, max: w1 .. wn): the same with the words in this order.
    bool block_inorder(i32 min, i32 max, WordList words) const;

    // ---- Short names of the text terms ----
    bool contains(const ByteSpan& x, i32 w) const { return found(find_word(x, w)); }
    bool contains2(i32 k, const ByteSpan& x) const { return d2in(k, x); }
    i32 wfind(const ByteSpan& x, i32 w) const { return find_word(x, w); }
    bool wseek(ByteSpan* x, i32 w) const { return seek_word(x, w); }
    template <size_t N>
    i32 bytes(const ByteSpan& x, const char (&literal)[N]) const {
        return find_bytes(x, literal);
    }

    // ---- Node texts, children and URLs ----
    // child(E): the first child node of E.
    HtmlNode* child(const HtmlNode* e) const { return doc_node_first_child(e); }
    // The text of E itself (a tag: its name and attribute text; a text node: its text); false
    // when there is none or it is empty.
    bool own_text(const HtmlNode* e, ByteSpan* out) const {
        *out = ByteSpan{nullptr, 0};
        return e && doc_node_text(D, e, out) && out->data;
    }
    // url(A): the analysis of a URL attribute, or null.
    HtmlUrl* url(HtmlAttribute* a) const { return doc_attribute_url(D, a); }
    // url(E, a): the parts of the URL of attribute a of E; false when E has no such URL.
    bool url(const HtmlNode* e, i32 attribute, UrlView* out) const;
};

// The script records of the scan's document in list order, from the first: the walk moves the
// document's script cursor.
//
//     for (ScriptWalk b(r); b.next();)
//         if (in(len(b.text), 3401, 3999) && r.seek_words(&b.text, {1685, 1702}) && r.report(...))
//             return r.status;
struct ScriptWalk {
    explicit ScriptWalk(const RuleContext& r) : D(r.D), script(nullptr), text{nullptr, 0}, started(false) {}
    // Moves to the next record and takes its text afresh; false after the last.
    bool next();
    // lang(B): 1 unspecified, 2 javascript, 3 vbscript, 4 vbs, 5 and 6 their encoded forms.
    i32 language() const { return doc_script_language(script); }
    HtmlNode* element() const { return doc_script_element(script); }

    HtmlDocument* D;
    HtmlScript* script;
    ByteSpan text;
    bool started;
};

// The quoted strings of X[..end) one after another (text_find_quoted): each next() gives the next
// string's content offset in X and its length, the quotes not included; the next search starts
// after the closing quote.
//
//     for (QuotedStringWalk s(r.W, len(r.W)); s.next();) total += s.length;
struct QuotedStringWalk {
    QuotedStringWalk(const ByteSpan& x, i32 end) : text(x), start(0), end(min_of(end, len(x))), offset(-1), length(0) {}
    bool next();

    ByteSpan text;
    i32 start;
    i32 end;
    i32 offset;
    i32 length;
};

// A work buffer from the host, given back when it goes out of scope (on every path of a rule).
// A rule whose buffer is not ok() ends with STATUS_NO_MEMORY: the scan then fails instead of
// reading as clean.
class WorkBuffer {
public:
    WorkBuffer(u32 size, bool zeroed, const HostServices* services);
    ~WorkBuffer();
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;

    bool ok() const { return data_ != nullptr; }
    u8* data() const { return data_; }
    u32 size() const { return data_ ? size_ : 0; }
    // The first n bytes as a span (n cut to the buffer's size).
    ByteSpan span(i32 n) const;

private:
    u8* data_;
    u32 size_;
    const HostServices* services_;
};

// WorkArray<T>(n, zeroed, services): n records of T in one work buffer from the host, given back
// on every path as WorkBuffer is.
template <typename T>
class WorkArray {
public:
    WorkArray(u32 n, bool zeroed, const HostServices* services)
        : buffer_(n * static_cast<u32>(sizeof(T)), zeroed, services), n_(n) {}

    bool ok() const { return buffer_.ok(); }
    T* data() const { return reinterpret_cast<T*>(buffer_.data()); }
    u32 count() const { return buffer_.ok() ? n_ : 0; }
    T& operator[](u32 i) const { return data()[i]; }

private:
    WorkBuffer buffer_;
    u32 n_;
};

// A private document for one rule: created on the scan's name tables, built from one text, and
// destroyed when it goes out of scope (on every path of the rule).
class PrivateDocument {
public:
    PrivateDocument() : document_(nullptr), services_(nullptr) {}
    ~PrivateDocument();
    PrivateDocument(const PrivateDocument&) = delete;
    PrivateDocument& operator=(const PrivateDocument&) = delete;

    // html_document_create on the tables and services; its status.
    Status create(HtmlNameTables* tables, const HostServices* services);
    // html_document_build over the text; its status (STATUS_BAD_ARGUMENT before create).
    Status build(const ByteSpan& text);
    HtmlDocument* get() const { return document_; }

private:
    HtmlDocument* document_;
    const HostServices* services_;
};

// A 1024-byte work buffer from the host read as a byte histogram: H'[c] is counts()[c], and the
// stats_count_* calls take get(). Given back on every path, like WorkBuffer.
class WorkHistogram {
public:
    WorkHistogram(bool zeroed, const HostServices* services)
        : buffer_(sizeof(ByteHistogram), zeroed, services) {}
    bool ok() const { return buffer_.ok(); }
    ByteHistogram* get() const { return reinterpret_cast<ByteHistogram*>(buffer_.data()); }
    i32* counts() const { return get()->count; }
    void clear() const {
        for (i32& c : get()->count) c = 0;
    }

private:
    WorkBuffer buffer_;
};

// A private word index for one rule: created on the scan's matcher, scanned over one text, and
// destroyed when it goes out of scope (on every path of the rule). Its terms are get()'s.
class PrivateIndex {
public:
    PrivateIndex() : index_(nullptr), services_(nullptr) {}
    ~PrivateIndex();
    PrivateIndex(const PrivateIndex&) = delete;
    PrivateIndex& operator=(const PrivateIndex&) = delete;

    // wordidx_create on the matcher (the scan's: wordidx_matcher(r.index)) and services; its
    // status.
    Status create(WordMatcher* matcher, const HostServices* services);
    // wordidx_scan_text of the text as the stream; its status (STATUS_BAD_ARGUMENT before create).
    Status scan(i32 stream, const ByteSpan& text);
    // The word terms on one of its streams.
    WordTerms on(i32 stream) const { return WordTerms{index_, stream}; }

private:
    WordIndex* index_;
    const HostServices* services_;
};
