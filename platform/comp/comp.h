/*
** The process model compiler: translates a process model into C source
** and compiles it into an object file, and parses the state variable
** block of a model into its variables.
**
** Our own headless stand-in.  The generated source (docs/process-model-
** compiler.md) is a typed file of kind 8 named after the model; it is
** compiled by the system's C compiler, started with an argument vector
** (never through a shell), its messages left in a file of its own in a
** folder of this process in the administration directory
** (KelE_Env_Admin_Dir; Comp_Cc_Err_Path names the file).
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef COMP_H
#define COMP_H

#include "kel.h"
#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the model's generated C source and compiles it.  *status: 0 when
** the object file ("<name>.pr.o" beside the source) was produced, 1 when
** the C compiler failed (its messages are in the message file), -1 when
** nothing was compiled (the source could not be written, no folder could
** be made for the messages, or the compiler could not be started; an error
** print says which).  *exit_status: the
** compiler's exit status, or -1.  *is_c: 1 (the source is C, kind 8). */
void pr_model_compile_op(PrT_Model *model, int *status, int *exit_status, int *is_c);

/* Parses the state variable block of the area (its text) into four lists
** of one entry per variable, in block order: the type (types), the bare
** name (bare_names: the identifier of the declarator), the name as
** written (written_names: the declarator, "buf[10]" or "*next") and the
** comment (comments: a new KelT_Textlist * of the lines of the comments
** written before the declaration or after it on its line, each without
** its comment delimiters and surrounding blanks; null when none).  The
** lists are appended to; options is 0.  The grammar is the one the state
** variables dialog writes ("<type>\t\\<name>;", comments "/ * ... * /")
** and plain C declarations ("<type> <name>;", "<type> <a>, <b>;"):
** docs/process-model-compiler.md.  1, or -1 for null lists or no memory. */
int pr_state_vars_parse_core(PrT_Tl_Area *area, KelT_Textlist *types, KelT_Textlist *bare_names,
                             KelT_Textlist *written_names, KelT_Ll_Desc *comments, int options);

/* The C compiler started by pr_model_compile_op ("cc" on the PATH; null
** puts that back). */
/* ours */
void Comp_Cc_Program_Set(const char *program);
/* The path of the last compile's message file into path ("" before the
** first compile).  Each compile has a file of its own ("cc_err.<n>" in a
** folder "cc.XXXXXX" that mkdtemp made, mode 0700, in the administration
** directory); the one before is removed, and the last at exit. */
/* ours */
void Comp_Cc_Err_Path(char *path, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* COMP_H */
