/*
** The network summary for a spreadsheet program: a tab-separated file in
** the temporary directory that counts the devices (nodes) and links of the
** current model by combinations of chosen attribute values, then lists
** every device and link subnet by subnet with further chosen attributes.
** The spreadsheet program the preferences name is started on it.
**
** The file's name, "net_report-N.txt", is taken by creating the file
** exclusively (the next counter when a file of that name is there), so no
** other program can slip a file in between choosing the name and opening
** it; the content is then written through the OS layer's atomic write.
*/
#include <map>
#include <string>
#include <vector>

#include "nt_int.h"
#include "zor.h"

namespace {

/* The counter of file names tried: 0 when the library is loaded, kept from
** one summary to the next. */
int NtI_Csv_File_Counter = 0;
const int kNameTries = 100000; /* a temporary directory holding more gives up */

void put(KelT_File *f, const std::string &text) { Kel_File_Write(f, text.data(), text.size()); }

int list_count(const KelT_Textlist *l) { return l ? l->count : 0; }
const char *list_line(const KelT_Textlist *l, int i) {
    return static_cast<const char *>(l->items[i]);
}

} // namespace

extern "C" const char *nt_csv_attr_name_alias(const char *attr_name, const char *tooltip_alias) {
    return tooltip_alias && *tooltip_alias && Kel_String_Equal(attr_name, "tooltip") ? tooltip_alias
                                                                                     : attr_name;
}

extern "C" int nt_csv_rep_attr_value_get(ObjT_Object *obj_ptr, const char *attr_name,
                                         char *attr_val_buf) {
    ObjT_Attr *attr = nullptr;
    int found = obj_ptr ? obj_attr_obtain_by_name(obj_ptr, attr_name, &attr) : -1;
    attr_val_buf[0] = '\0';
    if (found == 1 && attr) obj_attr_value_present(&attr->value, attr->def, attr_val_buf);
    return found;
}

static std::string value_of(ObjT_Object *obj, const char *attr_name) {
    char buf[OBJC_TEXT_SIZE];
    nt_csv_rep_attr_value_get(obj, attr_name, buf);
    return buf;
}

/* The rows of a summary table: the objects grouped by the value of the
** attribute at depth, the groups in byte order, each group grouped again
** by the next attribute; a group of the last attribute is one row. */
static void nt_csv_rep_attr_variations_tree_report(const std::vector<ObjT_Object *> &objs,
                                                       const KelT_Textlist *attrs, int depth,
                                                       KelT_File *fdesc) {
    std::map<std::string, std::vector<ObjT_Object *>> groups;
    for (ObjT_Object *o : objs) groups[value_of(o, list_line(attrs, depth))].push_back(o);
    for (const auto &g : groups) {
        if (depth < attrs->count - 1) {
            nt_csv_rep_attr_variations_tree_report(g.second, attrs, depth + 1, fdesc);
            continue;
        }
        std::string row;
        for (int i = 0; i <= depth; i++) row += value_of(g.second[0], list_line(attrs, i)) + "\t";
        put(fdesc, row + std::to_string(g.second.size()) + "\n");
    }
}

static void summary_table(KelT_File *f, const std::vector<ObjT_Object *> &objs,
                          const KelT_Textlist *attrs, const char *alias) {
    if (list_count(attrs) == 0) return;
    std::string head;
    for (int i = 0; i < attrs->count; i++)
        head += std::string(nt_csv_attr_name_alias(list_line(attrs, i), alias)) + "\t";
    put(f, head + "Count\n");
    nt_csv_rep_attr_variations_tree_report(objs, attrs, 0, f);
}

static void object_line(KelT_File *f, ObjT_Object *obj, const KelT_Textlist *detail) {
    std::string line = "\n" + value_of(obj, "name");
    for (int i = 0; i < list_count(detail); i++) line += "\t" + value_of(obj, list_line(detail, i));
    put(f, line);
}

extern "C" void nt_csv_detail_subnet_rep_generate(NtT_Site_Tree *tree, NtT_Site *subnet,
                                                  KelT_File *fdesc, int link_flag,
                                                  const KelT_Textlist *detail, const char *alias) {
    (void)alias; /* headings only */
    put(fdesc, "\nSubnet: " + value_of(subnet->attr_obj, "name"));
    Nt_Site_Tree_Current_Site_Set(tree, subnet->id);
    if (link_flag) {
        for (int i = 0, n = Nt_Site_Tree_Child_Link_Count_Get(tree); i < n; i++)
            object_line(fdesc, Nt_Site_Tree_Child_Link_Nth_Get(tree, i)->attr_obj, detail);
    } else {
        for (int i = 0, n = Nt_Site_Tree_Child_Node_Count_Get(tree); i < n; i++)
            object_line(fdesc, Nt_Site_Tree_Child_Node_Nth_Get(tree, i)->attr_obj, detail);
    }
    for (int i = 0, n = Nt_Site_Tree_Child_Subnet_Count_Get(tree); i < n; i++) {
        /* The child's section moves the tree's current site: set it back. */
        Nt_Site_Tree_Current_Site_Set(tree, subnet->id);
        NtT_Site *child = Nt_Site_Tree_Child_Subnet_Nth_Get(tree, i);
        Kel_File_Write_Line(fdesc, "");
        nt_csv_detail_subnet_rep_generate(tree, child, fdesc, link_flag, detail, alias);
    }
}

extern "C" void nt_csv_detail_rep_generate(NtT_Site_Tree *tree, KelT_File *fdesc, int link_flag,
                                           const KelT_Textlist *detail, const char *alias) {
    Nt_Site_Tree_Current_Site_Set(tree, 0);
    std::string head = std::string("\n\n") + (link_flag ? "Link" : "Device") +
                       " Details\n=============\nName";
    for (int i = 0; i < list_count(detail); i++)
        head += std::string("\t") + nt_csv_attr_name_alias(list_line(detail, i), alias);
    put(fdesc, head);
    if (NtT_Site *top = Nt_Site_Tree_Site_Find_From_Id(tree, 0))
        nt_csv_detail_subnet_rep_generate(tree, top, fdesc, link_flag, detail, alias);
}

extern "C" int nt_csv_rep_generate(NtT_Model *model, KelT_File *fdesc,
                                   const KelT_Textlist *node_summary,
                                   const KelT_Textlist *link_summary,
                                   const KelT_Textlist *node_detail,
                                   const KelT_Textlist *link_detail, const char *node_tooltip_alias,
                                   const char *link_tooltip_alias) {
    KEL_FN("nt_csv_rep_generate");
    Hux_Progress_Bar_Start("Generating Network Summary Report",
                           model->site_list->count + model->link_list->count);
    std::vector<ObjT_Object *> devices, links;
    for (int i = 0; i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (!NT_SITE_IS_SUBNET(s->type)) {
            nt_attr_site_update(model, s);
            devices.push_back(s->attr_obj);
        }
        Hux_Progress_Bar_Advance(1);
    }
    for (int i = 0; i < model->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        nt_attr_link_update(model, l, 0);
        Hux_Progress_Bar_Advance(1);
        links.push_back(l->attr_obj);
    }
    put(fdesc, std::string(model->name) + " Network Summary\n=============================\n");
    put(fdesc, "\nDevices\n-----\nTotal\t" + std::to_string(devices.size()) + "\n");
    summary_table(fdesc, devices, node_summary, node_tooltip_alias);
    put(fdesc, "\nLinks\n-----\nTotal\t" + std::to_string(links.size()) + "\n");
    summary_table(fdesc, links, link_summary, link_tooltip_alias);
    NtT_Site_Tree *tree = Nt_Site_Tree_Create(model);
    Kel_File_Write_Line(fdesc, "");
    if (tree) nt_csv_detail_rep_generate(tree, fdesc, 0, node_detail, node_tooltip_alias);
    Kel_File_Write_Line(fdesc, "");
    if (tree) nt_csv_detail_rep_generate(tree, fdesc, 1, link_detail, link_tooltip_alias);
    Nt_Site_Tree_Destroy(tree);
    Hux_Progress_Bar_End();
    return tree ? 1 : -1;
}

extern "C" int nt_csv_file_create(char *path, size_t size) {
    for (int tries = 0; tries < kNameTries; tries++) {
        std::string name = "net_report-" + std::to_string(NtI_Csv_File_Counter++) + ".txt";
        if (Kel_File_Temp_Pathname_Get(name.c_str(), path, size) != 1) return -1;
        int made = Kel_File_Create_New(path);
        if (made == 1) return 1;
        if (made < 0) return -1; /* not a name taken: the directory refuses */
    }
    return -1;
}

extern "C" void nt_summary_report_create(void) {
    KEL_FN("nt_summary_report_create");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || !m->site_list) return;
    char path[1024] = "";
    KelT_File *f = nt_csv_file_create(path, sizeof path) == 1 ? Kel_File_Open(path, 2) : nullptr;
    if (!f) {
        Hux_Msg(2, "Unable to write network summary to", path, nullptr);
        return;
    }
    Hux_Msg(3, "Writing network summary to", path, "");
    int rc = nt_csv_rep_generate(m, f, ZorE_Rep_Node_Summary_Attrs, ZorE_Rep_Link_Summary_Attrs,
                                 ZorE_Rep_Node_Detail_Attrs, ZorE_Rep_Link_Detail_Attrs,
                                 ZorE_Rep_Node_Tooltip_Alias, ZorE_Rep_Link_Tooltip_Alias);
    if (rc != 1) Kel_File_Abort(f);
    if (rc != 1 || Kel_File_Close(f) != 1) {
        Hux_Msg(2, "Unable to write network summary to", path, nullptr);
        return;
    }
    if (ZorE_Spreadsheet_Prog && *ZorE_Spreadsheet_Prog) {
        const char *argv[1] = {path}; /* an argument vector: no shell reads the path */
        if (Kel_Process_Launch(ZorE_Spreadsheet_Prog, 1, argv, 0, 0, 0) < 0)
            Kel_Error_Print(2, KelS_Program_Name, "Unable to start", ZorE_Spreadsheet_Prog, nullptr);
        return;
    }
    Hux_Msg(3, "No value for spreadsheet_prog environment attribute specified.",
            "Spreadsheet data written to temporary file:", path);
}
