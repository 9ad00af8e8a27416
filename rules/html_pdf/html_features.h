// Features of an HTML document and of an embedded command text, and the small predicates that
// recognise telling titles, buttons, options, forms and inputs. The feature functions report
// nothing and fail only for a missing argument; the common rule set calls four predicates.
#pragma once

#include "module/features.h"
#include "module/host_services.h"

struct HtmlDocument;
struct HtmlNode;
struct WordMatcher;

// Counts, the title and its flags, the form features and the button flag.
Status featx_html_document_features(FeatureSet* features, HtmlDocument* doc, const HostServices* services);
// The features of the first form (or of the form with a telling action) and the input flags.
Status featx_form_features(FeatureSet* features, HtmlDocument* doc, const HostServices* services);
// For a scan text beginning with the command word: the command element and the embedded text.
Status featx_embedded_command_features(const WordMatcher* matcher, FeatureSet* features, const ByteSpan* text,
                                       HtmlDocument* doc, const HostServices* services);
// Bits of the command words found at word starts (the last 10 bytes are never examined).
i32 featx_command_word_flags(const ByteSpan* text);
// The text between the first '>' and a closing tag "</" + dictionary-2 word id.
bool featx_find_closing_tag_text(const u8* text, i32 length, i32 id, ByteSpan* out);

bool featx_match_button_text(const ByteSpan* text, const HostServices* services);
bool featx_match_option_text(const ByteSpan* text, const HostServices* services);
bool featx_match_title_text(const ByteSpan* title, const HostServices* services);
bool featx_title_has_listed_prefix(const ByteSpan* title);
// The form (from `form`, or the first) whose action points back to the page, within 10 forms.
HtmlNode* featx_find_form_with_action(HtmlDocument* doc, HtmlNode* form);
// The first input after `start` whose type is the telling one; limit <= 0: no limit.
HtmlNode* featx_find_form_input(HtmlDocument* doc, HtmlNode* start, i32 limit, const HostServices* services);
// An input from `input` on whose type and value make the telling pair; limit <= 0: no limit.
bool featx_match_form_inputs(HtmlDocument* doc, HtmlNode* input, i32 limit, const HostServices* services);
