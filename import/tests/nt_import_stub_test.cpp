/*
** The stub's edge device browser and traffic import record each request,
** so that their callers can be tested until they are built.
*/
#include <gtest/gtest.h>

#include "nt_import.h"

namespace {

TEST(ImportStub, TheBrowserAndTheTrafficImportRecordTheirRequests) {
    int imports = nt_import_request_count("traffic import");
    int browsers = nt_import_request_count("edge devices");
    EXPECT_EQ(nt_import_qlt(nullptr, nullptr, nullptr), nullptr);
    Nt_Edge_Devices_Browser(nullptr, nullptr, nullptr);
    EXPECT_EQ(nt_import_request_count("traffic import"), imports + 1);
    EXPECT_EQ(nt_import_request_count("edge devices"), browsers + 1);
    EXPECT_EQ(nt_import_request_count("none"), 0);
}

} // namespace
