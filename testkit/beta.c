/* Fixture object for the archiver tests. */
int beta_value(void) { return 2; }
