/* Example object for the archiver wrapper: a greeting. */
const char *greet_text(void) { return "hello"; }
