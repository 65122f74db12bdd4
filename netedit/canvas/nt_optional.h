/*
** Operations that the canvas commands use only when a library loaded
** later provides them (the object library's help and derived-model names,
** which no library this one links offers yet).  Each is looked up by name
** at run time; a caller that gets null goes on without it and says so
** where it calls.  Internal to the network editor library.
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
