// The model's query callbacks, asked during evaluation of a real scan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/test_host.h"
#include "module/module_interface.h"

namespace {

template <typename Fn>
Fn slot(u32 index) {
    return reinterpret_cast<Fn>(module_get_api()[index]);
}

struct Query {
    u32 id;
    std::string argument;
    i32 expected;
};

// Scans the text under the name and asks each query from the model.
void check(const std::string& text, const char* name, const std::vector<Query>& queries) {
    TestHost* host = test_host_create();
    std::vector<i32> answers;
    test_host_set_model_script(host, [&](const ModelCallbacks& cb, ModelContext* ctx) {
        for (const Query& q : queries) {
            i32 missing = 7;
            answers.push_back(cb.query(ctx, q.id, q.argument.c_str(), 0, &missing));
            EXPECT_EQ(0, missing) << q.id;
        }
        return 0;
    });
    ModuleInstance* instance = nullptr;
    ASSERT_EQ(0u, slot<EntryCreateInstance>(SLOT_CREATE_INSTANCE)(&instance, test_host_interface(host),
                                                                  test_host_context(host)));
    TestObject* obj = test_object_from_bytes(host, text.data(), text.size(), name);
    ScanContext* scan = nullptr;
    ASSERT_EQ(0u, slot<EntryCreateScan>(SLOT_CREATE_SCAN)(
                      instance, test_host_interface(host), test_object_context(obj),
                      test_object_file(obj), test_object_size_low(obj), 0, test_object_name(obj),
                      &scan));
    ScanResult r = {};
    EXPECT_FALSE(status_failed(slot<EntryScan>(SLOT_SCAN)(scan, &r)));
    slot<EntryDestroyScan>(SLOT_DESTROY_SCAN)(scan);
    test_object_destroy(obj);
    slot<EntryDestroyInstance>(SLOT_DESTROY_INSTANCE)(instance);
    test_host_destroy(host);
    ASSERT_EQ(queries.size(), answers.size());
    for (size_t i = 0; i < queries.size(); ++i)
        EXPECT_EQ(queries[i].expected, answers[i])
            << "query " << queries[i].id << " '" << queries[i].argument << "'";
}

std::string words(int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += (i ? ", " : "") + std::string("'eval'");
    return list;
}

TEST(ModelQueries, WordsBytesAndPatterns) {
    //                      0         1         2         3         4
    //                      01234567890123456789012345678901234567890123456
    const std::string js = "var x = eval(a);\neval(b);\nfunction f() { eval(c); }\n";
    check(js, "a.js",
          {
              {19952, "eval", 3},
              {19953, "eval", 8},
              {19954, "eval", 41},
              {19952, "ev", -1},             // too short
              {19952, "notaword", -1},       // not in the vocabulary
              {19953, "document", -1},       // absent
              {19955, "(", 4},
              {19955, "", 0},                // byte 0
              {19956, "$seq:'eval'", 3},
              {19956, "$beg:9, $seq:'eval'", 2},
              {19956, "$beg:9, $end:30, $seq:'eval'", 1},
              {19956, "$beg:-20, $seq:'eval'", 1},
              {19956, "$beg:-9999, $seq:'eval'", 3},  // from the end, beyond the text: from 0
              {19956, "$beg:9,", -1},        // no word list
              {19956, "$beg:9 $seq:'eval'", -1},  // number without its comma
              {19956, "$seq:'eval', 'ev'", -1},   // a short word
              {19956, "$seq:" + words(22), 3},
              {19956, "$seq:" + words(23), -1},
              // The sequence answers where its last word stands.
              {19957, "$limit:20, $seq:'eval', 'function'", 26},
              {19957, "$limit:20, $seq:'function', 'eval'", 41},
              {19957, "$limit:20, $set:['function', 'eval']", 41},
              {19957, "$limit:20, $set:['function', 'eval'", -1},  // no closing bracket
              {19957, "$set:['function', 'eval']", -1},  // no maximum distance: window -1
              {19958, "x", 0},               // no title
              {19959, "img", -1 + 1},        // a script has an empty document: no img elements
              {19959, "pic", 0},
          });
}

TEST(ModelQueries, VBScriptReadsStreamTwo) {
    const std::string vbs = "Dim shell\nSet shell = CreateObject(\"WScript.Shell\")\nshell.Run \"x\"\n";
    // The same word in stream 0 would be absent for VBScript: only stream 2 is indexed.
    check(vbs, "a.vbs", {{19952, "eval", 0}, {19952, "ev", -1}});
}

}  // namespace
