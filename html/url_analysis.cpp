// URL analysis of URL attribute values, the host tests and the domain-sharing test.
#include "html/url_analysis.h"

#include <cstring>

#include "html/html_document.h"
#include "text/word_matcher.h"

namespace {

u8 lower(u8 c) { return c >= 'A' && c <= 'Z' ? static_cast<u8>(c + 32) : c; }

bool equal_ignoring_case(const u8* bytes, const char* name, i32 length) {
    for (i32 i = 0; i < length; ++i)
        if (lower(bytes[i]) != lower(static_cast<u8>(name[i]))) return false;
    return true;
}

// The id of the first keyword row of exactly this length that equals the bytes, or 0.
i32 keyword_id(const HtmlKeywordRow* table, const u8* bytes, i32 length) {
    for (const HtmlKeywordRow* row = table; row->name; ++row)
        if (row->name_length == length && equal_ignoring_case(bytes, row->name, length))
            return row->id;
    return 0;
}

// A zero-filled copy of length + 1 bytes.
Status copy_part(ByteSpan* out, const u8* from, i32 length, const HostServices* services) {
    auto* copy = static_cast<u8*>(host_alloc_zeroed(1, static_cast<u32>(length) + 1, services));
    if (!copy) return STATUS_NO_MEMORY;
    std::memcpy(copy, from, static_cast<size_t>(length));
    *out = {copy, static_cast<u32>(length)};
    return STATUS_OK;
}

// Schemes whose values are taken apart beyond the scheme.
bool scheme_has_parts(i32 scheme) {
    switch (scheme) {
        case 3: case 4: case 5: case 6: case 7: case 11:
        case 21: case 22: case 23: case 24: case HTML_SCHEME_NO_COLON:
            return true;
        default:
            return false;
    }
}

i32 find_byte(const u8* text, i32 from, i32 end, u8 c) {
    for (i32 i = from; i < end; ++i)
        if (text[i] == c) return i;
    return -1;
}

i32 find_last_byte(const u8* text, i32 from, i32 end, u8 c) {
    for (i32 i = end - 1; i >= from; --i)
        if (text[i] == c) return i;
    return -1;
}

// The top-level-domain id: the first row that is a proper suffix of the host.
i32 tld_id(const ByteSpan* host) {
    const i32 n = static_cast<i32>(host->length);
    for (const HtmlKeywordRow* row = html_url_tld_table; row->name; ++row)
        if (row->name_length < n &&
            equal_ignoring_case(host->data + n - row->name_length, row->name, row->name_length))
            return row->id;
    return 0;
}

// Whether one of the value's decode events lies within [start, end).
bool has_event_within(const HtmlAttribute* attribute, i32 start, i32 end) {
    if (!attribute->decode_events) return false;
    for (PtrListNode* n = attribute->decode_events->first; n; n = n->next) {
        const auto* event = static_cast<const HtmlDecodeEvent*>(n->data);
        if (event->position >= end) return false;
        if (event->position >= start) return true;
    }
    return false;
}

}  // namespace

Status html_url_parse(HtmlDocument* document, HtmlAttribute* attribute, HtmlUrl* url) {
    if (!document || !attribute || !url || !document->services) return STATUS_BAD_ARGUMENT;
    const HostServices* s = document->services;
    url->attribute = attribute;
    if (attribute->value.length <= 0) return STATUS_OK;
    ByteSpan value;
    if (!html_lexer_resolve_span(document->lexer, &attribute->value, &value))
        return STATUS_BAD_ARGUMENT;
    Status st = copy_part(&url->text, value.data, static_cast<i32>(value.length), s);
    if (status_failed(st)) return st;
    const u8* t = url->text.data;
    const i32 n = static_cast<i32>(url->text.length);

    const i32 colon = find_byte(t, 0, n, ':');
    url->scheme = colon < 0    ? HTML_SCHEME_NO_COLON
                  : colon == 0 ? 0
                               : keyword_id(html_url_scheme_table, t, colon);
    if (!scheme_has_parts(url->scheme)) return STATUS_OK;

    i32 rest = 0;
    if (url->scheme != HTML_SCHEME_NO_COLON) {
        i32 p = colon;
        while (p < n && (t[p] == '/' || t[p] == ':' || t[p] == '\\')) ++p;
        if (p >= n) return STATUS_OK;
        i32 e = p;
        while (e < n && t[e] != '/' && t[e] != '?') ++e;
        if (e > p) {
            st = copy_part(&url->host, t + p, e - p, s);
            if (status_failed(st)) return st;
            url->tld = tld_id(&url->host);
            url->host_has_escapes = has_event_within(attribute, p, e) ? 1 : 0;
        }
        if (e >= n) return STATUS_OK;
        rest = e;
    }

    // The path ends at the last '/' before the first '?' (or at the start of the rest when there
    // is none), or without a '?' at the last '/'.
    const i32 question = find_byte(t, rest, n, '?');
    i32 q = -1;
    if (question >= 0) {
        q = question;
        while (q > rest && t[q] != '/') --q;
    } else {
        q = find_last_byte(t, rest, n, '/');
    }
    const i32 path_end = q >= 0 ? q : n;
    if (path_end > rest) {
        st = copy_part(&url->path, t + rest, path_end - rest, s);
        if (status_failed(st)) return st;
    }
    if (q < 0) return STATUS_OK;

    const i32 segment = t[q] == '/' ? q + 1 : q;
    const i32 r = find_byte(t, segment, n, '?');
    i32 name_end;
    i32 extension_start;
    i32 extension_end;
    if (r >= 0) {
        i32 d = r;
        while (d > segment && t[d] != '.') --d;
        name_end = d;
        extension_start = d + 1;
        extension_end = r;
    } else {
        const i32 d = find_last_byte(t, segment, n, '.');
        name_end = d >= 0 ? d : n;
        extension_start = d >= 0 ? d + 1 : n;
        extension_end = n;
    }
    if (name_end > segment) {
        st = copy_part(&url->file_name, t + segment, name_end - segment, s);
        if (status_failed(st)) return st;
        if (extension_end > extension_start)
            url->extension = keyword_id(html_url_extension_table, t + extension_start,
                                        extension_end - extension_start);
    }
    if (r >= 0 && r + 1 < n) {
        st = copy_part(&url->query, t + r + 1, n - r - 1, s);
        if (status_failed(st)) return st;
    }
    return STATUS_OK;
}

HtmlUrl* html_attribute_url(HtmlDocument* document, HtmlAttribute* attribute) {
    if (!document || !attribute || !document->services) return nullptr;
    if (attribute->url) return attribute->url;
    const bool is_url = attribute->row ? attribute->row->handler == &html_on_url_attribute
                                       : html_attribute_is_url(document, attribute);
    if (!is_url) return nullptr;
    HtmlUrl* url = nullptr;
    if (status_failed(html_url_create(&url, document->services))) return nullptr;
    if (status_failed(html_url_parse(document, attribute, url))) {
        html_url_destroy(url, document->services);
        return nullptr;
    }
    attribute->url = url;
    return url;
}

const ByteSpan* html_url_text(const HtmlUrl* url) { return url ? &url->text : nullptr; }
const ByteSpan* html_url_host(const HtmlUrl* url) { return url ? &url->host : nullptr; }
const ByteSpan* html_url_path(const HtmlUrl* url) { return url ? &url->path : nullptr; }
const ByteSpan* html_url_file_name(const HtmlUrl* url) { return url ? &url->file_name : nullptr; }
const ByteSpan* html_url_query(const HtmlUrl* url) { return url ? &url->query : nullptr; }
i32 html_url_scheme_id(const HtmlUrl* url) { return url ? url->scheme : 0; }
i32 html_url_tld_id(const HtmlUrl* url) { return url ? url->tld : 0; }
i32 html_url_extension_id(const HtmlUrl* url) { return url ? url->extension : 0; }
bool html_url_host_has_escapes(const HtmlUrl* url) { return url && url->host_has_escapes; }

bool html_url_host_is_ipv4(HtmlUrl* url) {
    if (!url) return false;
    if (url->dotted_number != 0) return url->dotted_number == 1;
    const i32 n = static_cast<i32>(url->host.length);
    if (n < 7 || !url->host.data) {
        url->dotted_number = 2;
        return false;
    }
    i32 dots = 0;
    bool after_dot = true;  // the start counts as a place right after a dot
    for (i32 i = 0; i < n; ++i) {
        const u8 c = url->host.data[i];
        if (c == '.') {
            if (after_dot) break;
            ++dots;
            after_dot = true;
        } else if (c >= '0' && c <= '9') {
            if (dots == 3) {
                url->dotted_number = 1;
                return true;
            }
            after_dot = false;
        } else {
            break;
        }
        if (i == n - 1) return false;  // ran off the end of the host: not cached
    }
    url->dotted_number = 2;
    return false;
}

// ---- Domain sharing ------------------------------------------------------------------------------

namespace {

// The domain a URL's host is looked for by: the whole host when it is a dotted number or has fewer
// than two dots, else the host from its second-to-last '.' on.
ByteSpan domain_of(HtmlUrl* url) {
    ByteSpan domain = url->host;
    if (html_url_host_is_ipv4(url)) return domain;
    i32 dots = 0;
    for (i32 i = static_cast<i32>(url->host.length) - 1; i >= 0; --i) {
        if (url->host.data[i] != '.') continue;
        if (++dots == 2) {
            domain = {url->host.data + i, url->host.length - static_cast<u32>(i)};
            break;
        }
    }
    return domain;
}

// Whether the attribute's host takes part in the sharing test: every listed URL attribute except
// those of iframes and those without an element.
bool takes_part(const HtmlAttribute* attribute) {
    return attribute->owner &&
           !(attribute->owner->tag && attribute->owner->tag->id == HTML_TAG_IFRAME);
}

// The test for one domain: one pass over the hosts of the URL-attribute list.
bool domain_not_shared_plain(HtmlDocument* document, const ByteSpan* domain) {
    const i32 m = static_cast<i32>(domain->length);
    for (PtrListNode* n = document->url_attributes->first; n; n = n->next) {
        auto* attribute = static_cast<HtmlAttribute*>(n->data);
        if (!takes_part(attribute)) continue;
        HtmlUrl* other = html_attribute_url(document, attribute);
        if (!other || static_cast<i32>(other->host.length) <= m) continue;
        if (text_find_bytes(other->host.data, static_cast<i32>(other->host.length), domain->data,
                            m, document->services))
            return false;
    }
    return true;
}

// The answers for every listed URL at once: the domains go into an Aho-Corasick automaton, the
// hosts are run through it once, and every domain found in a longer host is marked. A host holds
// its domain only at equal length when it is the domain itself, and that one occurrence (the whole
// host, at its last byte) is the only one passed over. Marks are closed under the output links
// (a domain found implies its shorter suffixes found in the same host), so each walk stops at the
// first marked domain and the whole pass stays linear.
struct AcNode {
    i32 fail;
    i32 output;         // nearest domain among the proper suffixes of this node, or -1
    i32 depth;
    i32 first_child;
    i32 next_sibling;
    u8 terminal;
    u8 marked;
};

struct AcEdge {
    u32 parent_plus_one;  // 0: empty slot
    i32 child;
    u8 byte;
};

struct Automaton {
    AcNode* nodes;
    i32 node_count;
    AcEdge* edges;
    u32 edge_mask;
};

u32 edge_slot(u32 parent, u8 byte, u32 mask) {
    return ((parent * 0x9E3779B1u) ^ (byte * 0x85EBCA77u)) & mask;
}

i32 ac_child(const Automaton* a, i32 parent, u8 byte) {
    for (u32 k = edge_slot(static_cast<u32>(parent), byte, a->edge_mask);;
         k = (k + 1) & a->edge_mask) {
        const AcEdge& e = a->edges[k];
        if (e.parent_plus_one == 0) return -1;
        if (e.parent_plus_one == static_cast<u32>(parent) + 1 && e.byte == byte) return e.child;
    }
}

i32 ac_insert(Automaton* a, const ByteSpan* word) {
    i32 v = 0;
    for (u32 i = 0; i < word->length; ++i) {
        const u8 c = word->data[i];
        i32 next = ac_child(a, v, c);
        if (next < 0) {
            next = a->node_count++;
            AcNode& node = a->nodes[next];
            node = {0, -1, a->nodes[v].depth + 1, -1, a->nodes[v].first_child, 0, 0};
            a->nodes[v].first_child = next;
            u32 k = edge_slot(static_cast<u32>(v), c, a->edge_mask);
            while (a->edges[k].parent_plus_one != 0) k = (k + 1) & a->edge_mask;
            a->edges[k] = {static_cast<u32>(v) + 1, next, c};
        }
        v = next;
    }
    a->nodes[v].terminal = 1;
    return v;
}

i32 ac_step(const Automaton* a, i32 state, u8 byte) {
    for (;;) {
        const i32 next = ac_child(a, state, byte);
        if (next >= 0) return next;
        if (state == 0) return 0;
        state = a->nodes[state].fail;
    }
}

// Failure and output links in breadth-first order; queue has room for every node.
void ac_link(Automaton* a, i32* queue, const u8* edge_bytes) {
    i32 head = 0;
    i32 tail = 0;
    for (i32 c = a->nodes[0].first_child; c >= 0; c = a->nodes[c].next_sibling) {
        a->nodes[c].fail = 0;
        a->nodes[c].output = -1;
        queue[tail++] = c;
    }
    while (head < tail) {
        const i32 v = queue[head++];
        for (i32 c = a->nodes[v].first_child; c >= 0; c = a->nodes[c].next_sibling) {
            const i32 f = ac_step(a, a->nodes[v].fail, edge_bytes[c]);
            a->nodes[c].fail = f;
            a->nodes[c].output = a->nodes[f].terminal ? f : a->nodes[f].output;
            queue[tail++] = c;
        }
    }
}

void ac_scan_host(Automaton* a, const ByteSpan* host) {
    const i32 n = static_cast<i32>(host->length);
    i32 state = 0;
    for (i32 i = 0; i < n; ++i) {
        state = ac_step(a, state, host->data[i]);
        i32 v = a->nodes[state].terminal ? state : a->nodes[state].output;
        while (v > 0) {
            AcNode& node = a->nodes[v];
            if (node.marked) break;
            if (!(i == n - 1 && node.depth == n)) node.marked = 1;  // the host itself does not count
            v = node.output;
        }
    }
}

struct DomainEntry {
    HtmlUrl* url;
    ByteSpan domain;
    i32 node;
};

// Fills the domain-sharing caches of the listed URLs; false when the memory for it is missing.
bool scan_all_domains(HtmlDocument* document) {
    const HostServices* s = document->services;
    const PtrList* list = document->url_attributes;
    const u32 count = static_cast<u32>(list->count);
    auto* entries = static_cast<DomainEntry*>(host_alloc_zeroed(count, sizeof(DomainEntry), s));
    if (!entries) return false;
    u32 used = 0;
    u64 total = 0;
    for (PtrListNode* n = list->first; n && used < count; n = n->next) {
        HtmlUrl* url = html_attribute_url(document, static_cast<HtmlAttribute*>(n->data));
        if (!url || url->host.length == 0 || url->domain_known) continue;
        entries[used] = {url, domain_of(url), 0};
        total += entries[used].domain.length;
        ++used;
    }
    bool ok = true;
    const u64 nodes_needed = total + 1;
    u64 edge_slots = 16;
    while (edge_slots < 2 * nodes_needed) edge_slots *= 2;
    if (used == 0) {
        host_free(entries, s);
        return true;
    }
    if (nodes_needed * sizeof(AcNode) > 0x7FFFFFFFu || edge_slots * sizeof(AcEdge) > 0x7FFFFFFFu) {
        host_free(entries, s);
        return false;
    }
    Automaton a{};
    a.nodes = static_cast<AcNode*>(
        host_alloc_zeroed(static_cast<u32>(nodes_needed), sizeof(AcNode), s));
    a.edges = static_cast<AcEdge*>(
        host_alloc_zeroed(static_cast<u32>(edge_slots), sizeof(AcEdge), s));
    auto* queue = static_cast<i32*>(host_alloc_zeroed(static_cast<u32>(nodes_needed), 4, s));
    auto* edge_bytes = static_cast<u8*>(host_alloc_zeroed(static_cast<u32>(nodes_needed), 1, s));
    if (!a.nodes || !a.edges || !queue || !edge_bytes) {
        ok = false;
    } else {
        a.edge_mask = static_cast<u32>(edge_slots - 1);
        a.nodes[0] = {0, -1, 0, -1, -1, 0, 0};
        a.node_count = 1;
        for (u32 i = 0; i < used; ++i) {
            // Remember the byte of every new node for the breadth-first linking.
            const i32 before = a.node_count;
            entries[i].node = ac_insert(&a, &entries[i].domain);
            const ByteSpan& d = entries[i].domain;
            for (i32 v = before; v < a.node_count; ++v)
                edge_bytes[v] = d.data[d.length - static_cast<u32>(a.node_count - v)];
        }
        ac_link(&a, queue, edge_bytes);
        for (PtrListNode* n = list->first; n; n = n->next) {
            auto* attribute = static_cast<HtmlAttribute*>(n->data);
            if (!takes_part(attribute) || !attribute->url) continue;
            if (attribute->url->host.length > 0) ac_scan_host(&a, &attribute->url->host);
        }
        for (u32 i = 0; i < used; ++i) {
            entries[i].url->domain_known = 1;
            entries[i].url->domain_not_shared = a.nodes[entries[i].node].marked ? 0 : 1;
        }
    }
    host_free(edge_bytes, s);
    host_free(queue, s);
    host_free(a.edges, s);
    host_free(a.nodes, s);
    host_free(entries, s);
    return ok;
}

}  // namespace

bool html_url_domain_not_shared(HtmlDocument* document, HtmlUrl* url) {
    if (!document || !url || url->host.length == 0 || !url->host.data || !document->services)
        return false;
    if (url->domain_known) return url->domain_not_shared != 0;
    if (!document->url_attributes || document->url_attributes->count <= 1) {
        url->domain_known = 1;
        url->domain_not_shared = 1;
        return true;
    }
    if (!document->url_domains_scanned) {
        document->url_domains_scanned = 1;
        scan_all_domains(document);
        if (url->domain_known) return url->domain_not_shared != 0;
    }
    // A URL the list does not hold (or the memory for the whole pass was missing).
    const ByteSpan domain = domain_of(url);
    const bool answer = domain_not_shared_plain(document, &domain);
    url->domain_known = 1;
    url->domain_not_shared = answer ? 1 : 0;
    return answer;
}
