/*
** This is the implementation of the host's preferences: the ZorE_
** variables the editors read, defined with their defaults in the OS
** layer's preference database (which keeps each value in its variable),
** and the host's access to every preference by name.
*/
#include "zor_internal.h"

#include "kel.h"

#include <cstring>
#include <string>

extern "C" {
int ZorE_No_Snap = 0;
int ZorE_Use_Network_Editor_Warning = 0;
int ZorE_Use_Metric = 0;
int ZorE_Use_Startup_Wizard = 1;
int ZorE_Use_Scenario_Prompt = 1;
int ZorE_Verbose_Report = 0;
int ZorE_Num_Collect_Values = 100;
const char *ZorE_Spreadsheet_Prog = "";
int ZorE_An_Mono_Sym = 1;
KelT_Textlist *ZorE_Rep_Node_Summary_Attrs = nullptr;
KelT_Textlist *ZorE_Rep_Link_Summary_Attrs = nullptr;
KelT_Textlist *ZorE_Rep_Node_Detail_Attrs = nullptr;
KelT_Textlist *ZorE_Rep_Link_Detail_Attrs = nullptr;
const char *ZorE_Rep_Node_Tooltip_Alias = "";
const char *ZorE_Rep_Link_Tooltip_Alias = "";
const char *ZorE_Doc_Header_1 = "";
const char *ZorE_Doc_Header_2 = "";
const char *ZorE_Kp_Help_Type = "built-in";
const char *ZorE_Kp_Help_URL = "";
double ZorE_Value_Notch_Filter_Tolerance = 0.0;
int ZorE_Auto_Fire = 1;
}

namespace {

struct Pref {
    const char *name;
    int type;
    const char *default_text;
    void *variable;
};

/* The flags are booleans (1 / 0 in their variables); the defaults are the
** OS layer's for the same names. */
const Pref kPrefs[] = {
    {"ZorE_No_Snap", KELC_PREF_BOOLEAN, "false", &ZorE_No_Snap},
    {"ZorE_Use_Network_Editor_Warning", KELC_PREF_BOOLEAN, "false",
     &ZorE_Use_Network_Editor_Warning},
    {"ZorE_Use_Metric", KELC_PREF_BOOLEAN, "false", &ZorE_Use_Metric},
    {"ZorE_Use_Startup_Wizard", KELC_PREF_BOOLEAN, "true", &ZorE_Use_Startup_Wizard},
    {"ZorE_Use_Scenario_Prompt", KELC_PREF_BOOLEAN, "true", &ZorE_Use_Scenario_Prompt},
    {"ZorE_Verbose_Report", KELC_PREF_BOOLEAN, "false", &ZorE_Verbose_Report},
    {"ZorE_Num_Collect_Values", KELC_PREF_INT, "100", &ZorE_Num_Collect_Values},
    {"ZorE_Spreadsheet_Prog", KELC_PREF_TEXT, "", &ZorE_Spreadsheet_Prog},
    {"ZorE_An_Mono_Sym", KELC_PREF_BOOLEAN, "true", &ZorE_An_Mono_Sym},
    {"ZorE_Rep_Node_Summary_Attrs", KELC_PREF_TEXTLIST, "", &ZorE_Rep_Node_Summary_Attrs},
    {"ZorE_Rep_Link_Summary_Attrs", KELC_PREF_TEXTLIST, "", &ZorE_Rep_Link_Summary_Attrs},
    {"ZorE_Rep_Node_Detail_Attrs", KELC_PREF_TEXTLIST, "model", &ZorE_Rep_Node_Detail_Attrs},
    {"ZorE_Rep_Link_Detail_Attrs", KELC_PREF_TEXTLIST, "model", &ZorE_Rep_Link_Detail_Attrs},
    {"ZorE_Rep_Node_Tooltip_Alias", KELC_PREF_TEXT, "", &ZorE_Rep_Node_Tooltip_Alias},
    {"ZorE_Rep_Link_Tooltip_Alias", KELC_PREF_TEXT, "", &ZorE_Rep_Link_Tooltip_Alias},
    {"ZorE_Doc_Header_1", KELC_PREF_TEXT, "", &ZorE_Doc_Header_1},
    {"ZorE_Doc_Header_2", KELC_PREF_TEXT, "", &ZorE_Doc_Header_2},
    {"ZorE_Kp_Help_Type", KELC_PREF_TEXT, "built-in", &ZorE_Kp_Help_Type},
    {"ZorE_Kp_Help_URL", KELC_PREF_TEXT, "", &ZorE_Kp_Help_URL},
    {"ZorE_Value_Notch_Filter_Tolerance", KELC_PREF_DOUBLE, "0",
     &ZorE_Value_Notch_Filter_Tolerance},
    {"ZorE_Auto_Fire", KELC_PREF_BOOLEAN, "true", &ZorE_Auto_Fire},
};

/* The editors read the variables from their first call on, so they are
** defined when the library is loaded.  A definition that fails leaves the
** variable at its initial value, which is the same default: not fatal. */
const bool kDefined = [] {
    for (const Pref &p : kPrefs)
        if (Kel_Pref_Define(p.name, p.type, p.default_text, p.variable) != 1)
            Kel_Error_Print(2, "zor", "cannot define preference", p.name, nullptr);
    return true;
}();

} /* namespace */

void zor_prefs_reset() { Kel_Pref_Reset_Defaults(); }

extern "C" int ZorX_Pref_Set(const char *name, const char *value) {
    if (!name || Kel_Pref_Type(name) == 0)
        return zor_fail("unknown preference \"" + std::string(name ? name : "") + "\"");
    if (!value || Kel_Pref_Set_From_Text(name, value) != 1)
        return zor_fail("bad value \"" + std::string(value ? value : "") + "\" for preference \"" +
                        name + "\"");
    return 1;
}

/* A value of any length is shown whole: the buffer grows until it fits. */
extern "C" const char *ZorX_Pref_Get(const char *name) {
    static std::string shown(4096, '\0'); /* valid until the next call */
    if (!name || Kel_Pref_Type(name) == 0) return nullptr;
    while (Kel_Pref_Get_As_Text(name, shown.data(), shown.size()) != 1) {
        if (std::strlen(shown.c_str()) + 1 < shown.size()) return nullptr; /* not a size matter */
        shown.resize(shown.size() * 2);
    }
    return shown.c_str();
}
