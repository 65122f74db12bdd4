/*
** The schedule editor stand-in: each opening of its dialog is counted.
*/
#include "glim.h"

namespace {
int opened = 0;
} // namespace

extern "C" void Sched_Edit_Dbox_Open(void) { opened++; }

extern "C" int GlimX_Open_Count(void) { return opened; }
