/*
** The stub's traffic import records each request, so that its callers can
** be tested until it is built.
*/
#include <gtest/gtest.h>

#include "nt_import.h"

namespace {

TEST(ImportStub, TheTrafficImportRecordsItsRequests) {
    int imports = nt_import_request_count("traffic import");
    EXPECT_EQ(nt_import_qlt(nullptr, nullptr, nullptr), nullptr);
    Nt_Edge_Devices_Browser(nullptr, nullptr, nullptr); /* no list: nothing opens */
    EXPECT_EQ(nt_import_request_count("traffic import"), imports + 1);
    EXPECT_EQ(nt_import_request_count("edge devices"), 0);
    EXPECT_EQ(nt_import_request_count("none"), 0);
}

} // namespace
