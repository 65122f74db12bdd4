// The declaring macros of edskel_decl.h name in each editor's public header
// the entry points that the defining macros of edskel.h write: every name
// an editor's header declares, through them or on its own, is exported by
// the editor's library, each run a macro declares is there whole, and the
// library exports nothing else (no name of the skeleton, and no instance
// of a standard template its sources use).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

TEST(EdskelDecl, EveryNameAnEditorsHeaderDeclaresIsExported) {
    struct Editor {
        const char *header, *macro, *library, *prefix;
    } editors[] = {
        {"nodeedit/nd.h", "ND_EXPORT", "libkobel.so", "nd"},
        {"probe/pb.h", "PB_EXPORT", "libjostu.so", "pb"},
        {"pkedit/pk.h", "PK_EXPORT", "libnadro.so", "pk"},
        {"procedit/pr.h", "PR_EXPORT", "libfenri.so", "pr"},
        {"esdedit/esys.h", "ESYS_EXPORT", "liblumic.so", "esys"},
        {"filter/fi.h", "FI_EXPORT", "libgilda.so", "fi"},
        {"netedit/nt.h", "NT_EXPORT", "libtovan.so", "nt"},
    };
    for (const Editor &e : editors) {
        SCOPED_TRACE(e.header);
        std::set<std::string> declared = tk::declared_names(e.header, e.macro),
                              exported = tk::exported_names(e.library);
        ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
        /* The file, edit and print covers every editor declares by macro. */
        for (const char *suffix :
             {"_cover_new", "_cover_open", "_cover_save", "_shortcut_cover_save", "_cover_save_as",
              "_cover_load", "_cover_cut", "_cover_copy", "_cover_paste", "_cover_print"})
            EXPECT_EQ(declared.count(e.prefix + std::string(suffix)), 1u) << suffix;
        for (const std::string &n : declared) EXPECT_EQ(exported.count(n), 1u) << n;
        for (const std::string &n : exported)
            EXPECT_EQ(declared.count(n), 1u) << "exported, not declared: " << n;
    }
}
