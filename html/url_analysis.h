// URL analysis of URL attribute values: scheme, host, path, file name, extension, query and
// top-level domain as NUL-terminated copies, the two host tests and the domain-sharing test.
// Every accessor is null-safe.
#pragma once

#include "html/html_url.h"

struct HtmlDocument;
struct HtmlAttribute;

// The cached analysis of a URL attribute, made on first request; null for null arguments, for
// attributes of another kind and when the analysis fails (nothing is cached then).
HtmlUrl* html_attribute_url(HtmlDocument* document, HtmlAttribute* attribute);
// Takes the attribute's value apart into the parts of the record.
Status html_url_parse(HtmlDocument* document, HtmlAttribute* attribute, HtmlUrl* url);

const ByteSpan* html_url_text(const HtmlUrl* url);
const ByteSpan* html_url_host(const HtmlUrl* url);
const ByteSpan* html_url_path(const HtmlUrl* url);
const ByteSpan* html_url_file_name(const HtmlUrl* url);
const ByteSpan* html_url_query(const HtmlUrl* url);
i32 html_url_scheme_id(const HtmlUrl* url);
i32 html_url_tld_id(const HtmlUrl* url);
i32 html_url_extension_id(const HtmlUrl* url);
bool html_url_host_has_escapes(const HtmlUrl* url);
// The host is a dotted number (four dot-separated digit groups at its start); cached.
bool html_url_host_is_ipv4(HtmlUrl* url);
// True when the URL's domain is found in no longer host of the document's other (non-iframe) URL
// attributes; cached.
bool html_url_domain_not_shared(HtmlDocument* document, HtmlUrl* url);
