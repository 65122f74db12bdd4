/*
** This is the implementation of the quit confirmation: the editor manager
** asks the user what to do with a window whose model holds changes, writes
** the model when asked to and lets the editor close the window.
*/
#include "hux.h"
#include "zor_internal.h"

#include <list>
#include <string>

namespace {

/* One quit waiting for the user's answers. */
struct Pending_Quit {
    std::string name;
    void *model;
    ZorT_Quit_Proc quit;
    ZorT_Write_Proc write;
};

/* A list: the toolkit holds addresses of its elements as client data. */
std::list<Pending_Quit> &pending() {
    static std::list<Pending_Quit> list;
    return list;
}

/* Takes the pending quit out of the list, returning a copy. */
Pending_Quit take(void *client) {
    Pending_Quit copy{};
    for (auto it = pending().begin(); it != pending().end(); ++it)
        if (&*it == client) {
            copy = *it;
            pending().erase(it);
            break;
        }
    return copy;
}

void quit_save(void *client) {
    KEL_FN("zor_quit_save");
    Pending_Quit q = take(client);
    if (!q.quit) return; /* forgotten by a reset */
    if (!q.write || q.write(q.model) != 1) {
        Hux_Msg(2, ("Could not save \"" + q.name + "\".").c_str(), "Operation canceled.", nullptr);
        return;
    }
    q.quit();
}

void quit_discard(void *client) {
    KEL_FN("zor_quit_discard");
    Pending_Quit q = take(client);
    if (q.quit) q.quit();
}

void quit_cancel(void *client) { take(client); }

/* The answer to the first question: no leads to the second one. */
void quit_no_save(void *client) {
    KEL_FN("zor_quit_no_save");
    for (Pending_Quit &q : pending())
        if (&q == client) {
            std::string question = "Close \"" + q.name + "\" without saving?";
            Hux_Confirm_Dbox_Create(0, question.c_str(), client, quit_discard, quit_cancel);
            return;
        }
}

} /* namespace */

void zor_quit_reset() { pending().clear(); }

extern "C" int zor_quit_confirm(int kind, const char *name, int reserved, void *model, int unsaved,
                                int *lock, int new_file, ZorT_Quit_Proc quit,
                                ZorT_Write_Proc write) {
    KEL_FN("zor_quit_confirm");
    (void)kind;
    (void)reserved;
    (void)lock;
    (void)new_file;
    if (!quit) {
        Kel_Error_Print(2, "zor", "zor_quit_confirm:", "no quit procedure", nullptr);
        return -1;
    }
    if (!unsaved) {
        quit();
        return 1;
    }
    pending().push_back({name ? name : "", model, quit, write});
    std::string question = "Save changes to \"" + pending().back().name + "\"?";
    Hux_Confirm_Dbox_Create(0, question.c_str(), &pending().back(), quit_save, quit_no_save);
    return 1;
}

namespace {
int quit_continues = 0;
}

extern "C" void zor_quit_continue(void) { quit_continues++; }
extern "C" int ZorX_Quit_Continue_Count(void) { return quit_continues; }

namespace {
int quit_cancels = 0;
}

extern "C" void zor_quit_cancel(void) { quit_cancels++; }
extern "C" int ZorX_Quit_Cancel_Count(void) { return quit_cancels; }
