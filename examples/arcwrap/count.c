/* Example object for the archiver wrapper: a counter. */
static int count_value;
int count_next(void) { return ++count_value; }
