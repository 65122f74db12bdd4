/*
** libFuzzer target of the output scalar file reader: any bytes are written
** as an output scalar file and read into a scalar data set.  A refusal must
** leave a reason in an error print and an empty data set; a data set read
** lists each scalar name once, and every record's name is among them and
** found again in its block; nothing may crash or leak.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fuzz_support.h"
#include "yarutl_os.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string path = fuzz::work_dir() + "/input" OsC_Suffix;
    fuzz::file_put(path, data, size);
    OsT_Dataset ds{};
    if (Os_Dataset_Read(&ds, "input") != 1) {
        if (KelX_Error_Count() == 0 || ds.blocks || ds.scalar_names) abort();
    } else {
        const int names = Kel_Textlist_Count(ds.scalar_names);
        for (int i = 0; i < names; i++)
            for (int j = i + 1; j < names; j++)
                if (strcmp(Kel_Textlist_Line_Get(ds.scalar_names, i), Kel_Textlist_Line_Get(ds.scalar_names, j)) == 0)
                    abort();
        KelT_Ll_Desc *found = Kel_Ll_Create();
        for (int b = 0; ds.blocks && b < ds.blocks->count; b++) {
            auto *block = static_cast<KelT_Ll_Desc *>(ds.blocks->items[b]);
            for (int r = 0; r < block->count; r++) {
                auto *rec = static_cast<OsT_Record *>(block->items[r]);
                if (!*rec->name || strlen(rec->name) > OsC_Name_Max) abort();
                if (Kel_Textlist_Line_Find(ds.scalar_names, rec->name) < 0) abort();
                Kel_Ll_Clear(found);
                if (Os_Records_Find_In_Block(block, rec->name, found) < 1) abort();
            }
        }
        Kel_Ll_Destroy(found);
        OsT_Dataset copy{};
        if (os_dataset_copy(&ds, &copy) == 1 && Kel_Textlist_Count(copy.scalar_names) != names) abort();
        Os_Dataset_Free(&copy);
    }
    Os_Dataset_Free(&ds);
    fuzz::clear_logs();
    return 0;
}
