/*
** The editors' model access source code command: the messages around the
** model access library's code generation.
*/
#include <stdio.h>

#include "bim.h"
#include "edskel.h"

void eds_bim_code_gen(BimT_Model *database, const char *name, const char *suffix) {
    char file[512];
    snprintf(file, sizeof file, "    '%s%s'", name ? name : "", suffix ? suffix : "");
    Hux_Msg(2, "producing BIM source code in file:", file, "");
    BimS_Oper_Status = 0;
    if (database) Bim_Model_Code_Gen(database, name);
    if (BimS_Oper_Status == 1)
        Hux_Msg(3, "producing BIM source code in file:", file, "done");
    else
        Hux_Msg(2, "unable to produce source in file:", file, "");
    Bim_Model_Destroy(database);
    Hux_Restore_Button();
}
