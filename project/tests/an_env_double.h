/* What the analysis environment double of the project editor's tests
** recorded: configurations read, stored, panels shown, backups. */
#ifndef AN_ENV_DOUBLE_H
#define AN_ENV_DOUBLE_H
namespace an_double {
int read_count();
int store_count();
int show_count();
int backup_count();
void counts_clear();
} // namespace an_double
#endif
