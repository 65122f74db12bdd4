/*
** The tests' stand-in for the text-list dialog (see textlist_dialog.cpp).
*/
#ifndef ANNOT_TEXTLIST_DIALOG_H
#define ANNOT_TEXTLIST_DIALOG_H

#include "annot.h"

namespace annot_test {
/* The next open fails (returns null). */
void textlist_refuse_next();
/* Where the last dialog was opened. */
HuxT_Point textlist_last_point();
} // namespace annot_test

#endif
