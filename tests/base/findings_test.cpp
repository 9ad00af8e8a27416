// The detection list: ordering, definiteness, suppression, named detections and the veto.
#include <cstring>

#include "module/findings.h"
#include "tests/base/base_fixture.h"

namespace {

// Adds detections to a list created for each test, then reads back their order and the properties
// of the entry at the head. A definite detection goes to the front and a suspicious one to the
// end, so the findings_first_ getters describe the latest definite detection whenever there is
// one. An ignored detection also reports success, so the tests look at the entries through codes()
// and do not rely on the status. The list takes its memory through the services record and has to
// be destroyed before that record is released.
const int kOwner = 0;  // stands for the instance's disabled-ID table

class FindingsTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        ASSERT_EQ(findings_create(&list, &kOwner, services), STATUS_OK);
    }
    void TearDown() override {
        EXPECT_EQ(findings_destroy(list, services), STATUS_OK);
        BaseTest::TearDown();
    }
    // Follows the links from the head, so the result has the list's own order. The list must not
    // be null.
    std::vector<u32> codes() const {
        std::vector<u32> out;
        for (const DetectionEntry* e = list->head; e; e = e->next) out.push_back(e->code);
        return out;
    }
    DetectionList* list = nullptr;
};

TEST_F(FindingsTest, DefiniteInFrontLatestFirstSuspiciousInOrder) {
    EXPECT_FALSE(findings_any(list));
    EXPECT_EQ(findings_add(list, 100, 3, services), STATUS_OK);   // A suspicious
    EXPECT_EQ(findings_add(list, 200, 20, services), STATUS_OK);  // B definite
    EXPECT_EQ(findings_add(list, 300, 5, services), STATUS_OK);   // C suspicious
    EXPECT_EQ(findings_add(list, 400, 6, services), STATUS_OK);   // D definite
    // The list grows as {100}, {200, 100}, {200, 100, 300} and {400, 200, 100, 300}: 200 and 400
    // go in front, and 300 goes behind 100.
    EXPECT_EQ(codes(), (std::vector<u32>{400, 200, 100, 300}));
    EXPECT_TRUE(findings_first_is_definite(list));
    EXPECT_EQ(findings_first_code(list), 400u);
    EXPECT_EQ(findings_first_class(list), 6);
    EXPECT_FALSE(findings_first_has_name(list));
    // Codes are not de-duplicated.
    EXPECT_EQ(findings_add(list, 100, 3, services), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{400, 200, 100, 300, 100}));
}

TEST_F(FindingsTest, ClassAboveFiveIsDefinite) {
    struct Case {
        i32 name_class;
        bool definite;
    };
    // The class is compared as a signed number. 0x80000000 becomes the lowest i32 and is
    // suspicious like -1, where an unsigned comparison would make it definite.
    const Case cases[] = {{1, false}, {5, false}, {6, true}, {51, true}, {-1, false},
                          {static_cast<i32>(0x80000000u), false}};
    for (const Case& c : cases) {
        // A list of its own for each case, because in a shared one a definite entry would stay at
        // the head and hide the suspicious cases.
        DetectionList* l = nullptr;
        ASSERT_EQ(findings_create(&l, &kOwner, services), STATUS_OK);
        EXPECT_EQ(findings_add(l, 20101, c.name_class, services), STATUS_OK);
        EXPECT_EQ(findings_first_is_definite(l), c.definite) << c.name_class;
        EXPECT_EQ(findings_first_class(l), c.name_class);
        findings_destroy(l, services);
    }
}

TEST_F(FindingsTest, IgnoredDetectionsSucceedWithNothingAdded) {
    test_host_set_suppressed(host, {20101});
    EXPECT_EQ(findings_add(list, 0, 10, services), STATUS_OK);
    EXPECT_EQ(findings_add(list, 20102, 0, services), STATUS_OK);
    EXPECT_EQ(findings_add(list, 20101, 10, services), STATUS_OK);  // suppressed
    EXPECT_EQ(findings_add_named(list, 20101, "named", services), STATUS_OK);
    EXPECT_EQ(findings_add_named(list, 0, "named", services), STATUS_OK);
    EXPECT_EQ(findings_add_named(list, 20103, nullptr, services), STATUS_OK);
    EXPECT_FALSE(findings_any(list));
    // Code 1 is added without asking the host.
    EXPECT_EQ(findings_add(list, 1, 10, services), STATUS_OK);
    EXPECT_EQ(codes(), (std::vector<u32>{1}));
    // The host was asked twice, once by the plain and once by the named add of 20101. Code 0,
    // class 0 and a null name are therefore dropped before the host is asked.
    EXPECT_EQ(test_object_suppression_queries(object), (std::vector<u32>{20101, 20101}));
}

TEST_F(FindingsTest, NamedDetectionsAreDefiniteWithTheirOwnName) {
    ASSERT_EQ(findings_add(list, 500, 30, services), STATUS_OK);
    ASSERT_EQ(findings_add_named(list, 600, "Model.Detection", services), STATUS_OK);
    // A named detection follows the rule for definite ones and goes in front of 500, which was
    // definite already.
    EXPECT_EQ(codes(), (std::vector<u32>{600, 500}));
    // The class of a named detection is 0, so definiteness must be read from
    // findings_first_is_definite and not worked out from the class.
    EXPECT_EQ(findings_first_class(list), 0);
    EXPECT_TRUE(findings_first_is_definite(list));
    EXPECT_TRUE(findings_first_has_name(list));
    EXPECT_STREQ(findings_first_name(list), "Model.Detection");

    // 64 characters fill the field without a terminator; longer names are cut at 64.
    std::string exact(64, 'n');
    std::string longer = exact + "overflow";
    ASSERT_EQ(findings_add_named(list, 700, exact.c_str(), services), STATUS_OK);
    // The comparison is limited to 64 bytes, because a full name has no terminator and a string
    // function would read past the field.
    EXPECT_EQ(std::memcmp(findings_first_name(list), exact.data(), 64), 0);
    EXPECT_EQ(list->head->has_own_name, 1);
    ASSERT_EQ(findings_add_named(list, 800, longer.c_str(), services), STATUS_OK);
    EXPECT_EQ(std::memcmp(findings_first_name(list), exact.data(), 64), 0);
    // The entry for 700 is still linked behind the head after a name of 72 characters was cut.
    EXPECT_EQ(list->head->next->code, 700u);
}

TEST_F(FindingsTest, GettersOnEmptyAndNullLists) {
    // A null list gives the same answers as an empty one, so a caller can use these getters
    // without checking first.
    for (const DetectionList* l : {static_cast<const DetectionList*>(nullptr),
                                   static_cast<const DetectionList*>(list)}) {
        EXPECT_EQ(findings_first_class(l), 0);
        EXPECT_EQ(findings_first_code(l), 0u);
        EXPECT_EQ(findings_first_name(l), nullptr);
        EXPECT_FALSE(findings_first_is_definite(l));
        EXPECT_FALSE(findings_any(l));
        EXPECT_FALSE(findings_first_has_name(l));
        EXPECT_FALSE(findings_vetoed(l));
    }
    findings_set_veto(nullptr, true);
    // The veto is a switch of its own: it can be set on a list without entries and taken back.
    findings_set_veto(list, true);
    EXPECT_TRUE(findings_vetoed(list));
    findings_set_veto(list, false);
    EXPECT_FALSE(findings_vetoed(list));
}

TEST_F(FindingsTest, ArgumentAndMemoryFailures) {
    DetectionList* other = nullptr;
    EXPECT_EQ(findings_create(nullptr, &kOwner, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(findings_create(&other, nullptr, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(findings_create(&other, &kOwner, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(findings_add(nullptr, 5, 10, services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(findings_add(list, 5, 10, nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(findings_add_named(nullptr, 5, "x", services), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(findings_add_named(list, 5, "x", nullptr), STATUS_BAD_ARGUMENT);
    EXPECT_EQ(findings_destroy(nullptr, services), STATUS_BAD_ARGUMENT);
    // A refused destroy leaves the list alive; it is used below and destroyed in TearDown.
    EXPECT_EQ(findings_destroy(list, nullptr), STATUS_BAD_ARGUMENT);

    ASSERT_EQ(findings_add(list, 100, 3, services), STATUS_OK);
    // The failure stays switched on until it is set to 0, so the three calls below all run out of
    // memory.
    test_host_fail_allocation(host, 1);
    EXPECT_EQ(findings_add(list, 200, 10, services), STATUS_NO_MEMORY);
    EXPECT_EQ(findings_add_named(list, 300, "x", services), STATUS_NO_MEMORY);
    EXPECT_EQ(findings_create(&other, &kOwner, services), STATUS_NO_MEMORY);
    test_host_fail_allocation(host, 0);
    // The failed adds have left the existing entry alone and linked no half-built one.
    EXPECT_EQ(codes(), (std::vector<u32>{100}));
}

}  // namespace
