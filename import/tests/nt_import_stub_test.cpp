/*
** The stub's edge device browser records each request, so that its
** callers can be tested until it is built.
*/
#include <gtest/gtest.h>

#include "nt_import.h"

namespace {

TEST(ImportStub, TheBrowserRecordsItsRequests) {
    int browsers = nt_import_request_count("edge devices");
    Nt_Edge_Devices_Browser(nullptr, nullptr, nullptr);
    EXPECT_EQ(nt_import_request_count("edge devices"), browsers + 1);
    EXPECT_EQ(nt_import_request_count("none"), 0);
}

} // namespace
