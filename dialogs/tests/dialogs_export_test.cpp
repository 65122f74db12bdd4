// The statistic dialogs (quevo) and the self-description dialog (rasko)
// export exactly what their public headers declare (read from `nm -D`):
// none of their builders or control procedures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

TEST(DialogsExports, ExactlyThePublicHeaders) {
    struct Library {
        const char *header, *macro, *file;
        std::vector<const char *> hidden; /* spot checks of internal names */
    } libraries[] = {
        {"dialogs/stat_dbox.h",
         "STAT_DBOX_EXPORT",
         "libquevo.so",
         {"stat_dbox_dbox_create", "stat_dbox_first_table", "stat_dbox_base_ok",
          "stat_dbox_sel_stat_pb_display_proc", "stat_dbox_cmode_request", "stat_text_equal"}},
        {"dialogs/selfdesc_dbox.h",
         "SELFDESC_DBOX_EXPORT",
         "librasko.so",
         {"selfdesc_requirements_edit", "selfdesc_dbox_selfdesc_editdbox_ok",
          "selfdesc_dbox_range_ok"}},
    };
    for (const Library &l : libraries) {
        SCOPED_TRACE(l.file);
        std::set<std::string> declared = tk::declared_names(l.header, l.macro),
                              exported = tk::exported_names(l.file);
        ASSERT_FALSE(declared.empty()) << "the header was not read";
        ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
        for (const std::string &n : exported) EXPECT_EQ(declared.count(n), 1u) << "exported: " << n;
        for (const std::string &n : declared) EXPECT_EQ(exported.count(n), 1u) << "declared: " << n;
        for (const char *n : l.hidden) EXPECT_EQ(exported.count(n), 0u) << n;
    }
}
