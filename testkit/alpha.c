/* Fixture object for the archiver tests. */
int alpha_value(void) { return 1; }
