// Creation and release of the URL analysis record.
#include "html/html_url.h"

// Allocates a zero-filled URL record through the host services, and later frees its five text
// buffers and then the record that points to them.
Status html_url_create(HtmlUrl** out, const HostServices* services) {
    if (!out || !services) return STATUS_BAD_ARGUMENT;
    auto* url = static_cast<HtmlUrl*>(host_alloc_zeroed(1, sizeof(HtmlUrl), services));
    // On either failure *out keeps its old value.
    if (!url) return STATUS_NO_MEMORY;
    *out = url;
    return STATUS_OK;
}

Status html_url_destroy(HtmlUrl* url, const HostServices* services) {
    if (!url || !services) return STATUS_BAD_ARGUMENT;
    host_free(url->text.data, services);
    host_free(url->host.data, services);
    host_free(url->path.data, services);
    host_free(url->file_name.data, services);
    host_free(url->query.data, services);
    host_free(url, services);
    return STATUS_OK;
}
