/*
** The network import library exports exactly what its public header
** declares: every name nt_import.h marks NT_IMPORT_EXPORT, and nothing else
** (read from `nm -D`).
*/
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

TEST(ImportExports, ExactlyThePublicHeader) {
    std::set<std::string> declared = tk::declared_names("import/nt_import.h", "NT_IMPORT_EXPORT"),
                          exported = tk::exported_names("libtovanimport.so");
    for (const char *n : {"nt_import", "nt_pelso_import", "Nt_Import_Log_Duplicate",
                          "Nt_Import_Log_Rename", "Nt_Import_Log_Copy_To", "Nt_Import_Log_Delete", "Nt_Edge_Devices_Open",
                          "Nt_Edge_Devices_Save", "Nt_Edge_Devices_Save_As", "nt_import_qlt",
                          "nt_import_traffic_automatic"})
        EXPECT_EQ(declared.count(n), 1u) << n; /* the header was read */
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
    for (const std::string &n : exported)
        EXPECT_EQ(declared.count(n), 1u) << "exported, not in nt_import.h: " << n;
    for (const std::string &n : declared)
        EXPECT_EQ(exported.count(n), 1u) << "in nt_import.h, not exported: " << n;
}
