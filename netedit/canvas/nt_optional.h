/*
** Operations of other libraries and subsystems that the canvas commands
** use when they are loaded (object help and descriptions, derived-model
** names, attribute updates, orbit and trajectory descriptions, the
** toolkit's dialog edit commands).  Each is looked up by name at run time;
** a caller that gets null goes on without it and says so where it calls.
** Internal to the network editor library.
*/
#ifndef NT_OPTIONAL_H
#define NT_OPTIONAL_H

#include <dlfcn.h>

namespace nt_optional {

/* The procedure of that name among the libraries loaded so far, or null.
** Looked up at each call: a library loaded later is found then. */
template <class F> F proc(const char *name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

} // namespace nt_optional

#define NT_OPTIONAL(type, name) (nt_optional::proc<type>(#name))

#endif /* NT_OPTIONAL_H */
