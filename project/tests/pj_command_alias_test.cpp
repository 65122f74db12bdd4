/*
** The alias set commands: the chooser of alias script files and its merge
** oldest first into the project's script and network, the order of two
** sets by their files' times, and the export of the project's script
** under a name, with its overwrite question.
*/
#include <utime.h>

#include <algorithm>

#include "dro.h"
#include "pj_command_fixture.h"

namespace {

namespace drv = hux::driver;

// The cases write alias script files with chosen times, run the import or export command, answer
// its dialogs through the driver, and compare three places that can differ: the files on disk, the
// project's script and the aliases in the network. An import merges into the script and the
// network, an export writes a file and leaves the script alone, and a project save writes the
// script under the project's name.
class PjAlias : public pjt::Commands_Ab {
protected:
    /* An alias script file of the entries "node|alias|alias...", at the
    ** time given (seconds since the epoch; 0 leaves the clock's). */
    void alias_file(const char *name, std::vector<std::string> entries, time_t at = 0) {
        // With no entries the file holds these two header lines alone, which is enough where just
        // its time matters.
        std::string text = "#alias_script\t1\n#subnet\tnode\taliases\n";
        for (const std::string &e : entries) {
            std::string line = e;
            std::replace(line.begin(), line.end(), '|', '\t');
            // The last dot before the first tab parts subnet from node: "top.na|x" becomes
            // "top.na" tab "x", the dot is found at 3, and the line ends as "top", "na", "x"
            // between tabs. Dots inside an alias are not touched. An entry must have a dot before
            // its first bar.
            const size_t dot = line.substr(0, line.find('\t')).rfind('.');
            line[dot] = '\t';
            text += line + "\n";
        }
        put(DROC_SCRIPT_FILE_KIND, name, text);
        // Fixed times make the merge order independent of how fast the files are written.
        if (at) {
            struct utimbuf t{at, at};
            ASSERT_EQ(utime(path(DROC_SCRIPT_FILE_KIND, name).c_str(), &t), 0);
        }
    }
    std::string file(const char *name) { return tk::file_text(path(DROC_SCRIPT_FILE_KIND, name)); }
    /* The aliases of the node "na" of the current network, "|" between. */
    std::string na_aliases() {
        NtT_Model *m = pj_tool_global_network_model_get();
        for (int i = 0; m && i < m->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
            // Cleared for each site, so that a name left from the one before cannot match.
            char name[OBJC_TEXT_SIZE] = "";
            obj_attr_get(nullptr, s->attr_obj, "name", name);
            if (std::string(name) != "na") continue;
            std::string out;
            const KelT_Textlist *a = s->alias_obj ? Nt_Node_Aliases_Get(s) : nullptr;
            for (int j = 0; j < Kel_Textlist_Count(a); j++)
                out += (j ? "|" : "") + std::string(Kel_Textlist_Line_Get(a, j));
            return out;
        }
        // Kept apart from "", which means that the node is there but has no aliases.
        return "no node na";
    }
    /* The lines of the toolkit's notice, or none. */
    std::vector<std::string> notice() {
        std::vector<std::string> out;
        // The lines are the controls l_0, l_1 and so on, read up to the first number that is
        // missing. Without a notice the result is empty.
        HuxT_Dbox *d = drv::dialog("Notice");
        for (int i = 0; d; i++) {
            HuxT_Control *l = drv::control(d, "l_" + std::to_string(i));
            if (!l) break;
            out.emplace_back(Hux_Ctl_Label_Get(l));
        }
        return out;
    }
    // Null until an import or an export attaches a script to the project.
    DroT_Script *script() { return static_cast<DroT_Script *>(project()->alias_script); }
    HuxT_Dbox *chooser() { return drv::dialog("Pick List"); }
};

TEST_F(PjAlias, AReadOnlyNetworkImportsNothing) {
    alias_file("P", {"top.na|x"});
    // The file above is there to be chosen, so the missing chooser is due to this setting.
    Kel_Pref_Bool_Set("NtE_Readonly", 1);
    pj_command_import_alias_sets();
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(drv::dialog("Notice"), nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PjAlias, ApplyingAllAliasesRefusesBothWithANotice) {
    alias_file("q", {"top.na|x"});
    const std::string before = file("q");
    Kel_Pref_Bool_Set("NtE_Apply_All_Aliases", 1);
    struct Case {
        void (*command)(void);
        const char *first;
    } cases[] = {{pj_command_import_alias_sets, "In order to import alias files,"},
                 {pj_command_export_alias_set, "In order to export the current alias file,"}};
    for (const Case &c : cases) {
        // Clears the notice and the queued answers of the case before, so the count below starts
        // from one.
        drv::reset();
        // Queued as bait: a command that asked for a name would use it up.
        drv::answer_prompt("q");
        c.command();
        EXPECT_EQ(notice(), (std::vector<std::string>{c.first,
                                                             "you must set the 'apply_all_aliases'",
                                                             "environment attribute to 'false'"}));
        HuxT_Dbox *notice = drv::dialog("Notice");
        ASSERT_NE(notice, nullptr);
        HuxT_Bbox at{};
        Hux_Dbox_Bounds_Get(notice, &at);
        EXPECT_EQ(at.x1, 50);
        EXPECT_EQ(at.y1, 50);
        EXPECT_EQ(chooser(), nullptr);
        // Lets pending dialog work run first, so that a late question would also have taken the
        // answer.
        drv::settle();
        EXPECT_EQ(drv::queued_answers(), 1) << "no name was asked";
    }
    EXPECT_EQ(file("q"), before);
    EXPECT_EQ(script(), nullptr) << "nothing attached";
}

TEST_F(PjAlias, TheChooserStartsWithTheProjectsOwnSet) {
    alias_file("P", {"top.na|own"});
    alias_file("q", {"top.na|other"});
    pj_command_import_alias_sets();
    HuxT_Dbox *pick = chooser();
    ASSERT_NE(pick, nullptr);
    // "P" is picked beforehand because a file bears the project's name; "q" is merely offered.
    EXPECT_EQ(drv::pick_list(pick), std::vector<std::string>{"P"});
    EXPECT_EQ(drv::pick_choices(pick), (std::vector<std::string>{"P", "q"}));
    ASSERT_TRUE(drv::pick_accept(pick));
    // The file of "P" does hold an alias for na, yet accepting the list as it was proposed does
    // not merge it.
    EXPECT_EQ(na_aliases(), "") << "OK unchanged merges nothing";
    EXPECT_EQ(script(), nullptr);
    EXPECT_EQ(chooser(), nullptr);
}

TEST_F(PjAlias, WithoutItsOwnFileTheChooserStartsEmpty) {
    alias_file("q", {"top.na|other"});
    pj_command_import_alias_sets();
    ASSERT_NE(chooser(), nullptr);
    EXPECT_TRUE(drv::pick_list(chooser()).empty());
    ASSERT_TRUE(drv::pick_cancel(chooser()));
    EXPECT_EQ(na_aliases(), "");
}

TEST_F(PjAlias, NothingChosenClearsTheScriptsModifications) {
    alias_file("q", {"top.na|other"});
    /* Without a script: nothing happens. */
    pj_command_import_alias_sets();
    // An empty pick differs from the unchanged one: it asks for the merged sets to be dropped,
    // which has no effect while there is no script.
    ASSERT_TRUE(drv::pick_set(chooser(), {}));
    ASSERT_TRUE(drv::pick_accept(chooser()));
    EXPECT_EQ(script(), nullptr);
    /* With one: its modifications go. */
    pj_command_import_alias_sets();
    ASSERT_TRUE(drv::pick_set(chooser(), {"q"}));
    ASSERT_TRUE(drv::pick_accept(chooser()));
    ASSERT_NE(script(), nullptr);
    // One alias merged from "q" counts as one modification.
    EXPECT_EQ(Dro_Script_Mods_Count(script()), 1);
    EXPECT_EQ(na_aliases(), "other");
    pj_command_import_alias_sets();
    ASSERT_TRUE(drv::pick_set(chooser(), {}));
    ASSERT_TRUE(drv::pick_accept(chooser()));
    EXPECT_EQ(Dro_Script_Mods_Count(script()), 0);
    // The entry came from the merge and not from the script's base, so nothing is left once the
    // modifications go.
    EXPECT_EQ(Dro_Script_Entry_Count(script()), 0);
    EXPECT_EQ(na_aliases(), "other") << "the network keeps what was merged";
}

TEST_F(PjAlias, TheNewerSetsAliasStands) {
    alias_file("old", {"top.na|o", "top.ghost|g"}, 1000);
    alias_file("new", {"top.na|n"}, 2000);
    // Both picking orders must give the same result. By the times, "old" (1000) is merged before
    // "new" (2000), so "n" replaces "o" either way. The second pass also starts from the script
    // the first one left.
    for (std::vector<std::string> chosen : {std::vector<std::string>{"new", "old"},
                                            std::vector<std::string>{"old", "new"}}) {
        SCOPED_TRACE(chosen[0]);
        pj_command_import_alias_sets();
        ASSERT_TRUE(drv::pick_set(chooser(), chosen));
        ASSERT_TRUE(drv::pick_accept(chooser()));
        EXPECT_EQ(na_aliases(), "n");
        const KelT_Textlist *na = Dro_Script_Aliases_Find(script(), "top.na");
        // One line, so the newer alias replaced the older one and was not added to it.
        ASSERT_EQ(Kel_Textlist_Count(na), 1);
        EXPECT_STREQ(Kel_Textlist_Line_Get(na, 0), "n");
        EXPECT_NE(Dro_Script_Aliases_Find(script(), "top.ghost"), nullptr)
            << "a name no node bears stays in the script";
    }
    // na belongs to the network, so the merge changed the network model and left it unsaved.
    EXPECT_EQ(pj_tool_global_network_model_get()->saved, 0);
}

TEST_F(PjAlias, TheOrderAnswersByTheFilesTimes) {
    alias_file("a1", {}, 1000);
    alias_file("a2", {}, 1000);
    alias_file("b", {}, 1001);
    struct Case {
        const char *first, *second;
        // 1 means that the first set is newer, and -1 covers the rest. Equal times give -1 in both
        // directions (a1 and a2 at 1000), so the answer for a tie depends on the argument order. A
        // missing file counts as older than an existing one.
        int order;
    } cases[] = {{"b", "a1", 1}, {"a1", "b", -1}, {"a1", "a2", -1}, {"a2", "a1", -1},
                 {"a1", "none", 1}, {"none", "a1", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(pj_command_import_alias_sets_order(c.first, c.second), c.order)
            << c.first << " " << c.second;
}

TEST_F(PjAlias, ExportingOverAnExistingFileAsksFirst) {
    alias_file("P", {"top.na|own"});
    alias_file("q", {"top.na|old"});
    const std::string old = file("q");
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // Each pass needs its own two answers and must see just its own questions.
        drv::reset();
        // Both answers are queued before the command runs; settle() below then carries the
        // questions through to the end.
        drv::answer_prompt("q");
        drv::answer_confirm(yes);
        pj_command_export_alias_set();
        drv::settle();
        auto qs = drv::questions();
        ASSERT_EQ(qs.size(), 2u);
        EXPECT_EQ(qs[0].text, "Enter name of exported alias set:");
        // The name proposed is the project's, not that of a set used before.
        EXPECT_EQ(qs[0].proposed, "P");
        EXPECT_EQ(qs[1].text, "Alias file (q) already exists.  Overwrite?");
        const auto log = drv::log();
        EXPECT_NE(std::find(log.begin(), log.end(), "bell: 1"), log.end());
        // Refusing leaves the old bytes. Agreeing gives the same text as "P", because the script
        // read from "P" is what gets exported.
        EXPECT_EQ(file("q"), yes ? file("P") : old);
    }
    ASSERT_NE(script(), nullptr) << "attached by the export, and kept";
    EXPECT_STREQ(Dro_Script_Name_Get(script()), "P");
    // The entries came from the project's own file, so they are the script's base and not changes
    // to it.
    EXPECT_EQ(Dro_Script_Mods_Count(script()), 0);
}

TEST_F(PjAlias, ExportingUnderANewNameWritesAtOnce) {
    alias_file("q", {"top.na|n"}, 1000);
    pj_command_import_alias_sets();
    ASSERT_TRUE(drv::pick_set(chooser(), {"q"}));
    ASSERT_TRUE(drv::pick_accept(chooser()));
    // Kept to show that the export neither replaces the script object nor resets it.
    DroT_Script *own = script();
    drv::answer_prompt("r");
    pj_command_export_alias_set();
    drv::settle();
    EXPECT_EQ(file("r"), file("q")) << "the project's aliases, with what was merged";
    EXPECT_EQ(script(), own);
    // An export is not a save: the merged alias still counts as a change waiting for the project's
    // own file.
    EXPECT_EQ(Dro_Script_Mods_Count(own), 1) << "the project's own script is left as it was";
    // The merged aliases reach the file "P" through a project save, which has not happened here.
    EXPECT_FALSE(Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, "P"));
}

TEST_F(PjAlias, ExportWritesTheNetworksAliasesAsTheyAreNow) {
    alias_file("q", {"top.na|n", "top.ghost|g"});
    pj_command_import_alias_sets();
    ASSERT_TRUE(drv::pick_set(chooser(), {"q"}));
    ASSERT_TRUE(drv::pick_accept(chooser()));
    /* Edited in the network since the merge: na's alias changed, a node
    ** the script never listed got one, a node without aliases stays out. */
    NtT_Model *net = pj_tool_global_network_model_get();
    NtT_Site *na = nt_objbase_site_by_name(net, 0, "na");
    ASSERT_NE(na, nullptr);
    KelT_Textlist *edited = Kel_Textlist_Create();
    Kel_Textlist_Append(edited, "edited");
    // The edit goes straight to the node, past the script, so network and script now disagree
    // about na.
    ASSERT_EQ(Nt_Node_Aliases_Set(na, edited), 1);
    NtT_Site *nb = tk::add_site(net, NtC_Site_Fixed_Node, "nb");
    ASSERT_NE(nb, nullptr);
    KelT_Textlist *given = Kel_Textlist_Create();
    Kel_Textlist_Append(given, "b1");
    ASSERT_EQ(Nt_Node_Aliases_Set(nb, given), 1);
    ASSERT_NE(tk::add_site(net, NtC_Site_Fixed_Node, "nc"), nullptr);
    drv::answer_prompt("r");
    pj_command_export_alias_set();
    drv::settle();
    // ghost comes from the script, since the network has no such node. na takes "edited" over the
    // script's "n", nb is added from the network, and nc has no aliases and gets no line.
    EXPECT_EQ(file("r"), "#alias_script\t1\n#subnet\tnode\taliases\n"
                         "top\tghost\tg\ntop\tna\tedited\ntop\tnb\tb1\n")
        << "the network's aliases over the script's entries, which stay for nodes it lacks";
    /* The project's own script is left as the merge made it. */
    const KelT_Textlist *own = Dro_Script_Aliases_Find(script(), "top.na");
    ASSERT_EQ(Kel_Textlist_Count(own), 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(own, 0), "n");
    // The network's aliases went into the exported text alone, and nb did not find its way into
    // the script.
    EXPECT_EQ(Dro_Script_Aliases_Find(script(), "top.nb"), nullptr);
    /* An alias the file could not hold is refused with its print; that
    ** node keeps the script's entry and the rest is written. */
    KelT_Textlist *bad = Kel_Textlist_Create();
    // A tab parts the fields of a line, so "a" tab "b" would read back as two aliases.
    Kel_Textlist_Append(bad, "a\tb");
    ASSERT_EQ(Nt_Node_Aliases_Set(na, bad), 1);
    drv::answer_prompt("s");
    pj_command_export_alias_set();
    drv::settle();
    // na falls back to the merged "n", while nb is still taken from the network. One refused node
    // does not stop the export.
    EXPECT_EQ(file("s"), "#alias_script\t1\n#subnet\tnode\taliases\n"
                         "top\tghost\tg\ntop\tna\tn\ntop\tnb\tb1\n");
}

TEST_F(PjAlias, SavingWritesTheProjectsScriptAndSaveAsTakesItAlong) {
    alias_file("q", {"top.ghost|g"}, 1000);
    pj_command_import_alias_sets();
    ASSERT_TRUE(drv::pick_set(chooser(), {"q"}));
    ASSERT_TRUE(drv::pick_accept(chooser()));
    /* The merge named no node of the network: only the script changed,
    ** and the save still has it to write. */
    EXPECT_EQ(pj_tool_global_network_model_get()->saved, 1);
    // The network counts as saved, so the project's own state must take the changed script into
    // account, or the save would pass it over.
    EXPECT_EQ(pj_tool_saved_is(), 0);
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    EXPECT_EQ(file("P"), file("q"));
    EXPECT_EQ(Dro_Script_Mods_Count(script()), 0) << "what was written is the script's base";
    /* Save As writes it under the new name and the project's next saves
    ** write that file; the old project's set stays as it was saved. */
    const std::string p_saved = file("P");
    drv::answer_file("S");
    pj_command_project_save_as();
    drv::settle();
    ASSERT_STREQ(pj_project_name_get(project()), "S");
    EXPECT_EQ(file("S"), p_saved);
    EXPECT_STREQ(Dro_Script_Name_Get(script()), "S");
    KelT_Textlist *more = Kel_Textlist_Create();
    Kel_Textlist_Append(more, "h");
    // A direct change to the script, made after the rename, shows which file the next save writes.
    ASSERT_EQ(Dro_Script_Aliases_Set(script(), "top.other", more), 1);
    // The list is still the caller's after the call; the script goes on to write "h" without it.
    Kel_Textlist_Destroy(more);
    // Marks the project as changed, so that the save below has something to do.
    pj_tool_unsave();
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    EXPECT_NE(file("S").find("top\tother\th"), std::string::npos);
    EXPECT_EQ(file("P"), p_saved);
}

TEST_F(PjAlias, AnInvalidExportNameIsTold) {
    drv::answer_prompt("a/b");
    pj_command_export_alias_set();
    drv::settle();
    EXPECT_EQ(messages(), std::vector<std::string>{"Invalid model name."});
    // Lists the whole kind, so a file written under some altered form of the name would show up
    // too.
    KelT_Textlist *files = Kel_Tfile_Name_List(DROC_SCRIPT_FILE_KIND);
    EXPECT_EQ(Kel_Textlist_Count(files), 0);
    Kel_Textlist_Destroy(files);
}

} // namespace
