/*
** Shared objects loaded at run time: the dynamic loader behind the OS
** layer's load, look-up and release of a library found by path.
*/
#include <dlfcn.h>

#include <string>
#include <unordered_map>

#include "kel.h"

namespace {

/* Loads given back through Kel_Dl_Shobj_Unload, by handle: a handle the
** layer never handed out is refused instead of reaching dlclose. */
std::unordered_map<void *, int> &kel_dl_loads() {
    static std::unordered_map<void *, int> loads;
    return loads;
}

} // namespace

extern "C" void *Kel_Dl_Shobj_Load(const char *path) {
    KEL_FN("Kel_Dl_Shobj_Load");
    if (!path || !*path) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to load a shared object:", "no path given",
                        nullptr);
        return nullptr;
    }
    dlerror();
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        std::string first = std::string("Unable to load the shared object ") + path;
        Kel_Error_Print(2, KelS_Program_Name, first.c_str(), why ? why : "", nullptr);
        return nullptr;
    }
    kel_dl_loads()[handle]++;
    return handle;
}

extern "C" void *Kel_Dl_Sym_Get(void *handle, const char *name) {
    if (!handle || !name || !*name || !kel_dl_loads().count(handle)) return nullptr;
    dlerror();
    return dlsym(handle, name);
}

extern "C" int Kel_Dl_Shobj_Unload(void *handle) {
    KEL_FN("Kel_Dl_Shobj_Unload");
    auto &loads = kel_dl_loads();
    auto it = handle ? loads.find(handle) : loads.end();
    if (it == loads.end()) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to unload a shared object:",
                        "the handle was not loaded", nullptr);
        return -1;
    }
    if (--it->second == 0) loads.erase(it);
    dlclose(handle);
    return 1;
}
