/*
** A library of an editor of the system built before an editor it needs:
** it wants an entry of the analysis editor that no library gives, so it
** does not load.  The host's example tests put it in place of the project
** editor's library.
*/
extern "C" void an_entry_not_built_yet(void);

extern "C" void pj_tool_fake_needs_an(void) { an_entry_not_built_yet(); }
