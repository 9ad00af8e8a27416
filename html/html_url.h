// The URL analysis record of a URL attribute. Every part is a separate NUL-terminated copy.
#pragma once

#include "module/host_services.h"

struct HtmlAttribute;

struct HtmlUrl {
    HtmlAttribute* attribute;
    ByteSpan text;
    ByteSpan host;
    i32 dotted_number;  // 0 not known, 1 yes, 2 no
    i32 tld;
    ByteSpan path;
    ByteSpan file_name;
    i32 extension;
    ByteSpan query;
    i32 scheme;
    u8 domain_known;
    u8 domain_not_shared;
    u8 host_has_escapes;
};

Status html_url_create(HtmlUrl** out, const HostServices* services);
Status html_url_destroy(HtmlUrl* url, const HostServices* services);
