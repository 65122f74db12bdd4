/*
** Message boxes, questions (confirmations, prompts, file choices and the
** typed-file prompts), the progress bar, the colour palette and tooltips.
** Questions are recorded as pending and answered when the driver settles
** them, never while the code that asked is still running.
*/
#include <cstdio>
#include <cstring>

#include "hux_internal.h"

/* ------------------------------------------------------------------------
** Message boxes
*/
void Hux_Idle_Call(HuxT_Data_Proc proc, void *data) {
    // The call is only queued here, and the data pointer is stored as given, so it must stay valid
    // until the procedure runs.
    if (proc) hux_g().idle_calls.emplace_back(proc, data);
}

// The count is clamped to 1 through 3: 0 still shows line1 and 5 shows all three. Arguments beyond
// the count are ignored.
void Hux_Msg(int n, const char *line1, const char *line2, const char *line3) {
    if (n < 1) n = 1;
    if (n > 3) n = 3;
    const char *all[3] = {line1, line2, line3};
    std::vector<std::string> lines;
    for (int i = 0; i < n; i++) lines.push_back(hux_str(all[i]));
    hux_g().messages.push_back(lines);
    hux_log("message: " + hux::driver::message_text(lines));
}

// The line joins the same list as the messages of Hux_Msg, as an entry of one line, but reaches
// the log under "status" instead of "message".
void Hux_Msg_Dont_Log(const char *line) {
    hux_g().messages.push_back({hux_str(line)});
    hux_log("status: " + hux_str(line));
}

/* ------------------------------------------------------------------------
** Questions
*/
void hux_question_ask(const std::string &kind, const std::string &text,
                      std::function<void(bool, const std::string &)> finish,
                      const std::string &proposed) {
    hux_g().pending.push_back({kind, text, std::move(finish), proposed});
}

/* The kind of answer a question takes from the queue. */
static std::string hux_answer_kind(const std::string &question_kind) {
    // Every kind other than these two, such as "tfile_read" and "tfile_write", draws on the same
    // "file" answers.
    if (question_kind == "confirm" || question_kind == "prompt") return question_kind;
    return "file";
}

/* Answers the oldest pending question; false when none is pending.  The
** question leaves the queue before its procedure runs, so a procedure may
** ask again. */
bool hux_question_settle_one() {
    Hux_Globals &g = hux_g();
    if (g.pending.empty()) return false;
    Hux_Question q = std::move(g.pending.front());
    g.pending.pop_front();
    std::string want = hux_answer_kind(q.kind);
    // The record starts out unanswered and not accepted, with an empty answer. A question that
    // finds no answer in the queue therefore finishes just like a cancelled one, and only the
    // record and the log tell them apart.
    hux::driver::Question rec{q.kind, q.text, false, false, "", q.proposed};
    // The first answer of the wanted kind is taken, wherever it stands. If the queue holds a file
    // name and then a "yes", a confirmation takes the "yes" and leaves the file name for a later
    // file question.
    for (auto it = g.answers.begin(); it != g.answers.end(); ++it)
        if (it->kind == want) {
            rec.answered = true;
            rec.accepted = it->accepted;
            rec.answer = it->text;
            g.answers.erase(it);
            break;
        }
    // The question is recorded and logged before its procedure runs, so anything that procedure
    // asks, logs or settles comes after it in both lists.
    g.questions.push_back(rec);
    std::string outcome;
    if (!rec.answered) outcome = "unanswered";
    else if (want == "confirm") outcome = rec.accepted ? "yes" : "no";
    else outcome = rec.accepted ? rec.answer : "cancel";
    /* The fields of a prompt of several, one after another. */
    for (size_t at; (at = outcome.find('\n')) != std::string::npos;) outcome.replace(at, 1, " | ");
    std::string label = q.kind == "confirm" || q.kind == "prompt" ? q.kind : "file";
    /* A prompt shows the text its field proposes, as the user sees it. */
    std::string shown = q.kind == "prompt" ? q.text + " [" + q.proposed + "]" : q.text;
    hux_log(label + ": " + shown + " -> " + outcome);
    if (q.finish) q.finish(rec.accepted, rec.answer);
    return true;
}

// Exactly one side applies: yes on acceptance, no on refusal or when no answer was found. Either
// procedure may be null, and then that outcome does nothing.
void Hux_Confirm_Basic_Open(const char *question, HuxT_Proc yes, HuxT_Proc no) {
    hux_question_ask("confirm", hux_str(question), [yes, no](bool ok, const std::string &) {
        if (ok && yes) yes();
        if (!ok && no) no();
    });
}

static std::string hux_at(const HuxT_Point *point) {
    return point ? " at " + std::to_string(point->x) + "," + std::to_string(point->y) : "";
}

// The position affects nothing but an extra log line, written when the question is asked and not
// when it is answered.
void Hux_Confirm_Open(const char *question, const HuxT_Point *point, HuxT_Proc yes, HuxT_Proc no) {
    if (point) hux_log("question" + hux_at(point) + ": " + hux_str(question));
    Hux_Confirm_Basic_Open(question, yes, no);
}

HuxT_Dbox *Hux_Confirm_Dbox_Create(int point, const char *question, void *client,
                                   HuxT_Client_Proc yes, HuxT_Client_Proc no) {
    (void)point;
    HuxT_Dbox *d = hux_dbox_new(HUX_DBOX_QUESTION, hux_str(question));
    d->shown = true;
    // The dialog may be destroyed before the answer arrives, so the pointer alone is not enough to
    // identify it later. The serial goes with it into the answer procedure, where
    // hux_dbox_destroy_if checks the two together.
    long serial = d->serial;
    hux_question_ask("confirm", hux_str(question),
                     [d, serial, client, yes, no](bool ok, const std::string &) {
                         // The dialog goes away before yes or no is called, so those procedures
                         // run with the question already closed and may open another one.
                         hux_dbox_destroy_if(d, serial);
                         if (ok && yes) yes(client);
                         if (!ok && no) no(client);
                     });
    return d;
}

void Hux_Confirm_Dbox_Open(const HuxT_Point *point, const char *question, HuxT_Client_Proc yes,
                           HuxT_Client_Proc no, void *client) {
    Hux_Confirm_Dbox_Create(point ? Hux_Point_Pack(point->x, point->y) : 0, question, client, yes,
                            no);
}

/* The close confirmation: the quit confirmation's two questions. */
void Hux_Tfile_Close_Confirm(int kind, const char *name, int setting, HuxT_Proc save,
                             HuxT_Proc nosave, HuxT_Proc cancel) {
    (void)kind, (void)setting;
    // The name is copied because both questions are answered after this function has returned,
    // when the caller's buffer may have changed.
    std::string model = hux_str(name);
    hux_question_ask("confirm", "Save changes to \"" + model + "\"?",
                     [model, save, nosave, cancel](bool ok, const std::string &) {
                         if (ok) {
                             if (save) save();
                             return;
                         }
                         // A refusal leads to a second question, which joins the end of the queue
                         // behind any others waiting. Yes to the first saves; no then yes calls
                         // nosave; no then no calls cancel. With no answers at all the outcome is
                         // cancel too.
                         hux_question_ask("confirm", "Close \"" + model + "\" without saving?",
                                          [nosave, cancel](bool yes, const std::string &) {
                                              if (yes && nosave) nosave();
                                              if (!yes && cancel) cancel();
                                          });
                     });
}

/* The prompt of several fields: each answer goes to the select procedure,
** and while it answers 0 the prompt stays for the next one. */
static void hux_multi_ask(HuxT_Dbox *d, long serial, std::vector<std::string> values,
                          HuxT_Prompt_Multi_Proc select, HuxT_Prompt_Multi_Proc abort,
                          void *state) {
    std::string shown;
    for (size_t i = 0; i < values.size(); i++) shown += (i ? " | " : "") + values[i];
    hux_question_ask(
        "prompt", d->title,
        [d, serial, values, select, abort, state, title = d->title](bool ok, const std::string &answer) {
            if (!hux_dbox_alive(d, serial)) return; /* closed meanwhile */
            std::vector<std::string> typed = values;
            size_t field = 0, from = 0;
            // The answer holds one line per field. Fields it does not reach keep their current
            // values: with 1, 2, 3 proposed, the answer "7\n8" gives 7, 8, 3. Lines beyond the
            // last field are ignored, and a cancelled prompt keeps all values.
            while (ok && field < typed.size()) {
                size_t end = answer.find('\n', from);
                typed[field++] = answer.substr(from, end == std::string::npos ? end : end - from);
                if (end == std::string::npos) break;
                from = end + 1;
            }
            KelT_Textlist *list = Kel_Textlist_Create();
            for (const std::string &v : typed) Kel_Textlist_Append(list, v.c_str());
            // A missing procedure counts as answering 1, which closes the prompt. The list belongs
            // to this function and is destroyed right after the call, so select and abort must
            // copy any text they want to keep.
            int result = ok ? (select ? select(list, state) : 1) : (abort ? abort(list, state) : 1);
            Kel_Textlist_Destroy(list);
            // Only a select that answers 0 counts as a refusal; the result of abort is not looked
            // at, so cancelling always ends the prompt.
            if (ok && result == 0) {
                std::string text;
                for (size_t i = 0; i < typed.size(); i++) text += (i ? " | " : "") + typed[i];
                hux_g().refusals.push_back("prompt: " + title + " -> " + text);
            }
            // The select procedure may have closed the dialog itself, and then nothing more is
            // asked. Otherwise the next round starts from the values just typed, so an answer that
            // covers only the first fields keeps the rest from the refused attempt.
            if (ok && result == 0 && hux_dbox_alive(d, serial)) {
                hux_multi_ask(d, serial, typed, select, abort, state);
                return;
            }
            hux_dbox_destroy_if(d, serial);
        },
        shown);
}

HuxT_Dbox *Hux_Prompt_Dbox_Multi_Open(const char *title, KelT_Textlist *labels,
                                      const HuxT_Point *point, KelT_Textlist *values,
                                      HuxT_Prompt_Multi_Proc select, HuxT_Prompt_Multi_Proc abort,
                                      int a, void *state, int b) {
    (void)point, (void)a, (void)b;
    HuxT_Dbox *d = hux_dbox_new(HUX_DBOX_QUESTION, hux_str(title));
    d->shown = true;
    std::vector<std::string> shown;
    hux_text_to_lines(values, shown);
    std::vector<std::string> names;
    hux_text_to_lines(labels, names);
    // The labels decide how many fields there are: values without a label are dropped, and labels
    // without a value get an empty field.
    shown.resize(names.size());
    for (size_t i = 0; i < names.size(); i++) {
        // Rows are 30 apart and 20 high, so the third one (i = 2) spans 90 to 110. The label and
        // its field share the box and are told apart by name, "l_2" and "f_2".
        HuxT_Bbox box = {10, (short)(30 + 30 * i), 290, (short)(50 + 30 * i)};
        HuxT_Control *label = Hux_Ctl_Label_Create(("l_" + std::to_string(i)).c_str(), &box, 0,
                                                   names[i].c_str());
        Hux_Dbox_Ctl_Add(d, label);
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Field_Create(("f_" + std::to_string(i)).c_str(), &box, 0,
                                                      shown[i].c_str()));
    }
    hux_multi_ask(d, d->serial, shown, select, abort, state);
    return d;
}

HuxT_Dbox *Hux_Prompt_Open(const char *prompt, intptr_t where, const char *initial, HuxT_Proc done,
                           HuxT_Proc abort, HuxT_Proc other, int flags) {
    (void)where, (void)other, (void)flags;
    HuxT_Dbox *d = hux_dbox_new(HUX_DBOX_QUESTION, hux_str(prompt));
    d->shown = true;
    /* The proposed text shows in the prompt's field "text" while it is
    ** open; the user still types the whole answer. */
    HuxT_Bbox field = {10, 30, 290, 50};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Field_Create("text", &field, 0, initial ? initial : ""));
    long serial = d->serial;
    // This prompt takes a single answer: it closes whatever the answer is, and done has no way to
    // refuse the text and keep it open.
    hux_question_ask(
        "prompt", hux_str(prompt),
        [d, serial, done, abort](bool ok, const std::string &text) {
            hux_dbox_destroy_if(d, serial);
            if (!ok) {
                if (abort) abort();
                return;
            }
            // The done procedure takes no arguments and finds the answer in the shared buffer
            // Hux_String, so the buffer must be filled first. Text that does not fit is cut off,
            // and the next use of the buffer overwrites it.
            std::snprintf(Hux_String, sizeof Hux_String, "%s", text.c_str());
            if (done) done();
        },
        hux_str(initial));
    return d;
}

/* The one-line prompt: each answer goes to ok, and while it answers 0 the
** prompt stays for the next one. */
static void hux_prompt_ask(HuxT_Dbox *d, long serial, const std::string &initial,
                           HuxT_Prompt_Ok_Proc ok, HuxT_Client_Proc abort, void *state) {
    hux_question_ask(
        "prompt", d->title,
        [d, serial, initial, ok, abort, state, title = d->title](bool given, const std::string &text) {
            if (!hux_dbox_alive(d, serial)) return; /* closed meanwhile */
            if (!given) {
                // On cancel the dialog is closed before abort runs, whereas on acceptance it stays
                // open while ok judges the text, because a refusal has to leave it up.
                hux_dbox_destroy_if(d, serial);
                if (abort) abort(state);
                return;
            }
            // Only 0 refuses the text; any other status, or having no ok procedure, closes the
            // prompt.
            const int status = ok ? ok(text.c_str(), state) : 1;
            if (status == 0) hux_g().refusals.push_back("prompt: " + title + " -> " + text);
            // The ok procedure may have closed the dialog itself, so it is checked again before
            // asking once more. The next round proposes the initial text again, not the refused
            // one.
            if (status == 0 && hux_dbox_alive(d, serial)) {
                hux_prompt_ask(d, serial, initial, ok, abort, state);
                return;
            }
            hux_dbox_destroy_if(d, serial);
        },
        initial);
}

HuxT_Dbox *Hux_Prompt_Dbox_Open(const char *prompt, const HuxT_Point *point, const char *initial,
                                HuxT_Prompt_Ok_Proc ok, HuxT_Client_Proc abort, int a, void *state,
                                int b) {
    (void)a, (void)b;
    HuxT_Bbox rect = {0, 0, 300, 60};
    // The rectangle is 300 by 60 with its top left corner at the given point, or at 0,0 when there
    // is none.
    if (point) rect = {point->x, point->y, (short)(point->x + 300), (short)(point->y + 60)};
    HuxT_Dbox *d = hux_dbox_new(HUX_DBOX_QUESTION, hux_str(prompt));
    d->rect = rect;
    d->shown = true;
    HuxT_Bbox field = {10, 30, 290, 50};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Field_Create("text", &field, 0, initial ? initial : ""));
    hux_prompt_ask(d, d->serial, hux_str(initial), ok, abort, state);
    return d;
}

HuxT_Dbox *Hux_File_Chooser_Open(const char *title, const char *button, const char *start,
                                 const char *filter, void *client, HuxT_Client_Name_Proc accept,
                                 HuxT_Client_Proc cancel) {
    (void)button, (void)start, (void)filter;
    HuxT_Dbox *d = hux_dbox_new(HUX_DBOX_QUESTION, hux_str(title));
    d->shown = true;
    long serial = d->serial;
    // The chooser is closed before either procedure runs. The name passed to accept points into
    // the answer being settled, so it is valid only during the call and must be copied to be kept.
    hux_question_ask("file", hux_str(title),
                     [d, serial, client, accept, cancel](bool ok, const std::string &name) {
                         hux_dbox_destroy_if(d, serial);
                         if (ok && accept) accept(client, name.c_str());
                         if (!ok && cancel) cancel(client);
                     });
    return d;
}

/* The model a typed-file choice names: a name given with its kind's
** suffix ("ring5" typed as "ring5.nt.m") stands for the model without it. */
static std::string hux_model_name(int kind, const std::string &name) {
    const char *suffix = Kel_Tfile_Suffix(kind);
    size_t n = suffix ? std::strlen(suffix) : 0;
    // The name must be longer than the suffix, so that a name consisting of the suffix alone is
    // kept and does not turn into an empty one. A kind without a suffix leaves every name
    // unchanged.
    if (n && name.size() > n && name.compare(name.size() - n, n, suffix) == 0)
        return name.substr(0, name.size() - n);
    return name;
}

/* The confirmation the read prompts ask before changes are lost. */
static const char *const hux_discard_question = "Discard changes to the current model?";

// With nothing unsaved the procedure runs at once, inside this call; otherwise it waits for a
// confirmation, and a refusal ends the matter without telling the caller. The name is copied for
// that later answer.
static void hux_tfile_read(HuxT_Name_Proc proc, int unsaved, const std::string &name) {
    if (!unsaved) {
        if (proc) proc(name.c_str());
        return;
    }
    hux_question_ask("confirm", hux_discard_question, [proc, name](bool ok, const std::string &) {
        if (ok && proc) proc(name.c_str());
    });
}

// The unsaved flag is taken when the question is asked, so changes made before it is answered do
// not alter whether a confirmation follows. Cancelling calls nothing.
void Hux_Tfile_Read_Protect(int kind, HuxT_Name_Proc proc, int unsaved) {
    hux_question_ask("tfile_read", "read model (kind " + std::to_string(kind) + ")",
                     [proc, unsaved, kind](bool ok, const std::string &name) {
                         if (ok) hux_tfile_read(proc, unsaved, hux_model_name(kind, name));
                     });
}

// The name is already known, so no file question is asked. When unsaved is 0, proc has run by the
// time this returns.
void Hux_Tfile_Read_Confirm(HuxT_Name_Proc proc, int unsaved, const char *name) {
    hux_tfile_read(proc, unsaved, hux_str(name));
}

void Hux_Tfile_Write_Protect(int kind, const char *proposed, HuxT_Name_Proc proc, int a, int b) {
    (void)a, (void)b;
    hux_question_ask("tfile_write",
                     "write model (kind " + std::to_string(kind) + ") as " + hux_str(proposed),
                     [proc, kind](bool ok, const std::string &name) {
                         // The name without its suffix is a temporary string that lasts only until
                         // proc returns, so proc must copy it to keep it.
                         if (ok && proc) proc(hux_model_name(kind, name).c_str());
                     });
}

// Unlike Hux_Tfile_Write_Protect, this one reports a cancelled or unanswered question through
// cancel and hands the client pointer to both procedures.
void Hux_Tfile_Write_Protect_Dbox(int kind, const char *proposed, HuxT_Tfile_Confirm_Proc confirm,
                                  HuxT_Client_Proc cancel, int a, void *client,
                                  const HuxT_Point *point, int b) {
    (void)a, (void)point, (void)b;
    hux_question_ask(
        "tfile_write", "write model (kind " + std::to_string(kind) + ") as " + hux_str(proposed),
        [confirm, cancel, client, kind](bool ok, const std::string &name) {
            if (ok && confirm) confirm(hux_model_name(kind, name).c_str(), client);
            if (!ok && cancel) cancel(client);
        },
        hux_str(proposed));
}

/* The same prompt whose validation decides each name chosen: a name it
** refuses leaves the prompt up for the next choice. */
static void hux_validated_ask(int kind, const std::string &proposed,
                              HuxT_Tfile_Select_Proc select, HuxT_Client_Proc abort,
                              void *client, HuxT_Tfile_Validation_Proc valid) {
    hux_question_ask(
        "tfile_write", "write model (kind " + std::to_string(kind) + ") as " + proposed,
        [kind, proposed, select, abort, client, valid](bool ok, const std::string &name) {
            if (!ok) {
                if (abort) abort(client);
                return;
            }
            std::string model = hux_model_name(kind, name);
            // Only an answer of 1 accepts the name; any other value is a refusal, and with no
            // validation procedure every name passes. The check sees the model name without its
            // suffix, while the refusal is recorded with the name as it was typed.
            if (valid && valid(model.c_str(), client) != 1) {
                hux_g().refusals.push_back("file: write model (kind " + std::to_string(kind) +
                                           ") as " + proposed + " -> " + name);
                // Asking again puts a new question at the end of the queue with the same proposal,
                // so each refused name uses up one answer. The loop ends with an accepted name or
                // a cancel, and running out of answers counts as a cancel.
                hux_validated_ask(kind, proposed, select, abort, client, valid);
                return;
            }
            if (select) select(model.c_str(), client);
        },
        proposed);
}

void Hux_Tfile_Write_Protect_Dbox_With_Validation(int kind, const char *proposed,
                                                  HuxT_Tfile_Select_Proc select,
                                                  HuxT_Client_Proc abort, int a, void *client,
                                                  const HuxT_Point *point, int b,
                                                  HuxT_Tfile_Validation_Proc valid) {
    (void)a, (void)point, (void)b;
    hux_validated_ask(kind, hux_str(proposed), select, abort, client, valid);
}

void Hux_Tfile_Comments_Open(int kind, const char *name, int *lock) {
    (void)lock;
    hux_log("comments: " + hux_str(name) + " (kind " + std::to_string(kind) + ")");
}

void Hux_Tfile_Read_Protect_Pos(int kind, HuxT_Name_Proc proc, int unsaved,
                                const HuxT_Point *point) {
    hux_question_ask("tfile_read", "read model (kind " + std::to_string(kind) + ")" + hux_at(point),
                     [proc, unsaved](bool ok, const std::string &name) {
                         if (ok) hux_tfile_read(proc, unsaved, name);
                     });
}

void Hux_Tfile_Comments_Open_Pos(int kind, const char *name, int *lock, const HuxT_Point *point) {
    (void)lock;
    hux_log("comments: " + hux_str(name) + " (kind " + std::to_string(kind) + ")" + hux_at(point));
}

void Hux_Tfile_Delete_Models_Pos(const HuxT_Point *point) {
    // The kind is read when the question is asked, so switching tools before the answer does not
    // change which kind of model is deleted.
    const int kind = Hux_Tool_Active_Tfile_Type_Get();
    hux_question_ask("tfile_read",
                     "delete models (kind " + std::to_string(kind) + ")" + hux_at(point),
                     [kind](bool ok, const std::string &name) {
                         // The log line is written only when the deletion reports 1; a failed
                         // deletion leaves no trace here.
                         if (ok && Kel_Tfile_Delete(kind, name.c_str()) == 1)
                             hux_log("delete: " + name + " (kind " + std::to_string(kind) + ")");
                     });
}

void Hux_Tfile_Lock_Unlock(const char *name, int kind, int *lock) {
    (void)name, (void)kind;
    // The caller's flag is flipped in place: 0 becomes 1, and any other value becomes 0. A null
    // pointer is ignored.
    if (lock) *lock = !*lock;
}

void Hux_Tfile_Menu_Open(int kind, const HuxT_Point *point, HuxT_Proc proc, HuxT_Proc none,
                         int flags) {
    (void)point, (void)flags;
    hux_question_ask("tfile_read", "menu of models (kind " + std::to_string(kind) + ")",
                     [proc, none, kind](bool ok, const std::string &name) {
                         if (!ok) {
                             if (none) none();
                             return;
                         }
                         // As in Hux_Prompt_Open, the procedure has no parameters and reads the
                         // chosen name from Hux_String, which is why the buffer is filled before
                         // the call. Here the name has already lost its suffix.
                         std::snprintf(Hux_String, sizeof Hux_String, "%s",
                                       hux_model_name(kind, name).c_str());
                         if (proc) proc();
                     });
}

void Hux_Tfile_Status_Report(const char *what, const char *name) {
    hux_log("status: " + hux_str(what) + " " + hux_str(name));
}

// The dialog is shown at once and no question is queued, so nothing waits for an answer.
HuxT_Dbox *Hux_Tfile_Pvase_Open(HuxT_Point *point, int kind, void *files, void *state) {
    (void)point, (void)files, (void)state;
    HuxT_Dbox *d = hux_dbox_new(HUX_DBOX_DIALOG, "Typed files (kind " + std::to_string(kind) + ")");
    hux_dbox_show(d);
    return d;
}

/* ------------------------------------------------------------------------
** Progress bar: a start while one is open ends the open one.
*/
void Hux_Progress_Bar_Start(const char *title, int total) {
    Hux_Globals &g = hux_g();
    // Finished bars stay in the list as a record, and only the last entry can be the open one. The
    // old bar is marked ended before the new one is appended, because afterwards back() would mean
    // the new bar.
    if (g.progress_open) g.progress.back().ended = true;
    g.progress.push_back({hux_str(title), total, {}, false});
    g.progress_open = true;
    hux_log("progress: " + hux_str(title) + " (" + std::to_string(total) + ")");
}

void Hux_Progress_Bar_Advance(int delta) {
    Hux_Globals &g = hux_g();
    // Each step is kept as its own entry; the steps are not added up or compared with the total.
    // With no bar open the call is ignored, which also avoids calling back() on an empty list.
    if (g.progress_open) g.progress.back().advances.push_back(delta);
}

void Hux_Progress_Bar_End_Change(int total) {
    Hux_Globals &g = hux_g();
    // This replaces the total of the open bar and leaves the steps already recorded as they are.
    if (g.progress_open) g.progress.back().total = total;
}

void Hux_Progress_Bar_Title_Set(const char *title) {
    Hux_Globals &g = hux_g();
    if (g.progress_open) g.progress.back().title = hux_str(title);
}

void Hux_Progress_Bar_End(void) {
    Hux_Globals &g = hux_g();
    // An end without an open bar changes nothing. Clearing progress_open makes later advances and
    // title changes no-ops, so the finished entry keeps its last state.
    if (g.progress_open) g.progress.back().ended = true;
    g.progress_open = false;
}

/* ------------------------------------------------------------------------
** Colour palette and tooltips
*/
void Hux_Pal_Open(HuxT_Proc done, HuxT_Proc cancel, int point, const char *title) {
    (void)point;
    // There is a single palette state, so opening it again replaces the previous procedures and
    // title without calling the earlier cancel.
    auto &p = hux_g().pal;
    p.open = true;
    p.done = done;
    p.cancel = cancel;
    p.title = hux_str(title);
}

// Closing only clears the flag: neither done nor cancel is called, and both stay stored until the
// next open.
void Hux_Pal_Close(void) { hux_g().pal.open = false; }

int Hux_Tooltip_Visible(void) { return hux_g().tooltip_visible ? 1 : 0; }

void Hux_Tooltip_Textlist_Open(KelT_Textlist *lines) {
    Hux_Globals &g = hux_g();
    // The old lines are cleared first, so nothing of an earlier tooltip can remain. The flag set
    // afterwards is what Hux_Tooltip_Visible reports.
    g.tooltip.clear();
    hux_text_to_lines(lines, g.tooltip);
    g.tooltip_visible = true;
    hux_log("tooltip: " + hux::driver::message_text(g.tooltip));
}
