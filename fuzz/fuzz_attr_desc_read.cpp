/*
** libFuzzer target of the attribute description reader (the public
** description file, typed-file kind 52, docs/attr-desc-file.md): any bytes
** are read as a file's text.  The reader must refuse what is not a
** description with -1 and a reason, never crash, leak or read out of
** bounds; a description it reads is written again, and that text reads
** back to a description that writes the same text.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fuzz_support.h"
#include "obj.h"

namespace {

std::string written(const ObjT_Attr_Props_Ref *ref) {
    char *text = obj_attr_props_model_text_write(ref);
    if (!text) abort(); /* only memory running out may fail a write */
    std::string s = text;
    Kel_Free_Memory(text);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ObjT_Attr_Props_Ref *ref = nullptr;
    char why[OBJC_TEXT_SIZE];
    int rc = obj_attr_props_model_text_read(reinterpret_cast<const char *>(data), size, "fuzz",
                                            &ref, why);
    if (rc != 1) {
        if (ref || !why[0]) abort(); /* a refusal keeps nothing and says why */
    } else {
        if (!ref || !obj_attr_props_ref_is_public(ref)) abort();
        std::string once = written(ref);
        ObjT_Attr_Props_Ref *back = nullptr;
        if (obj_attr_props_model_text_read(once.data(), once.size(), nullptr, &back, why) != 1 ||
            written(back) != once)
            abort();
        obj_attr_props_ref_destroy(back);
    }
    obj_attr_props_ref_destroy(ref);
    fuzz::clear_logs();
    return 0;
}
