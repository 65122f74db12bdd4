// The stand-ins export their C contract and only the C++ interfaces their
// callers use (platform/standin.map): every C++ name a stand-in exports is
// type or vtable information, the toolkit's test driver, the model
// utilities' node alias record, a class of the question and answer
// database, the topology import models, the traffic data library's
// classes or the traffic archive and server libraries' classes.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "nme_testkit.h"

namespace {

std::string demangled(const std::string &name) {
    int status = 0;
    char *text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    return out;
}

} // namespace

TEST(StandinExports, NoCppInternals) {
    const std::string allowed[] = {"typeinfo for ", "typeinfo name for ", "vtable for ",
                                   "hux::driver::", "Nt_Node_Alias::", "Jor_", "WytT_", "Gaw_", "Traf_", "traf_archive_", "Vex_"};
    for (const char *lib : {"libkel.so", "libqel.so", "libobj.so", "libhux.so", "libve.so",
                            "libdro.so", "libyarutl.so", "libyargfx.so", "libyarhdl.so", "libcavo.so",
                            "libbim.so", "libplon.so", "libglim.so", "libcomp.so", "libyat.so", "libzib.so", "libvund.so",
                            "libtavro.so", "libwyt.so", "libtraf.so", "libvex.so", "libbrovsum.so", "libzor.so", "libjor.so",
                            "libgaw.so", "../bin/libvarlu.so", "../bin/libpelso.so"}) {
        SCOPED_TRACE(lib);
        std::set<std::string> names = tk::exported_names(lib);
        ASSERT_FALSE(names.empty()) << "nm -D gave nothing";
        for (const std::string &n : names) {
            if (n.rfind("_Z", 0) != 0) continue; /* the C contract */
            std::string d = demangled(n);
            bool ok = false;
            for (const std::string &a : allowed) ok = ok || d.rfind(a, 0) == 0;
            EXPECT_TRUE(ok) << d;
        }
    }
    /* What the callers use stays: a C entry, the driver, the alias record. */
    std::set<std::string> hux = tk::exported_names("libhux.so");
    EXPECT_EQ(hux.count("Hux_Dbox_Create"), 1u);
    bool driver = false;
    for (const std::string &n : hux) driver = driver || demangled(n) == "hux::driver::reset()";
    EXPECT_TRUE(driver);
    /* The database classes are what their callers use; the SQLite helpers
    ** inside the library stay there. */
    bool tree = false;
    for (const std::string &n : tk::exported_names("libjor.so")) {
        tree = tree || demangled(n) == "Jor_Response_Tree::read(char const*)";
        EXPECT_EQ(demangled(n).rfind("jor::", 0), std::string::npos) << n;
    }
    EXPECT_TRUE(tree);
    std::set<std::string> wyt = tk::exported_names("libwyt.so");
    bool manager = false;
    for (const std::string &n : wyt) manager = manager || demangled(n) == "WytT_Manager::save()";
    EXPECT_TRUE(manager);
}
