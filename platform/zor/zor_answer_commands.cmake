# Writes OUTPUT: one C string per line ("name",) for every function that
# the headers listed in HEADERS (separated by "|") declare as "<EXPORT> int name(void)" (or
# "int name()"), either written out or through a declaring macro: a
# "#define <NAME>_DECL(EXPORT, prefix, ...)" of one of the headers whose body
# declares "EXPORT int prefix##<suffix>(void)" gives <prefix><suffix> for every
# "<NAME>_DECL(<X>_EXPORT, <prefix>" use.  Sorted, each once.  The file is
# rewritten only when its text changes.
set(space "[ \t\r\n]")
set(decl_re "[A-Z_]+_EXPORT${space}+int${space}+[A-Za-z_][A-Za-z0-9_]*${space}*\\(${space}*(void)?${space}*\\)")
set(macro_int_re "EXPORT${space}+int${space}+prefix##[A-Za-z0-9_]+${space}*\\(${space}*(void)?${space}*\\)")
string(REPLACE "|" ";" headers "${HEADERS}")
set(names "")

# The declaring macros and the int(void) suffixes each declares.
set(macros "")
foreach(header ${headers})
  file(READ ${header} text)
  string(REPLACE ";" "<semicolon>" text "${text}") # keep the list split to #define
  string(REPLACE "#define " ";" chunks "${text}")
  foreach(chunk ${chunks})
    if(chunk MATCHES "^([A-Z_]+_DECL)\\(EXPORT")
      set(macro ${CMAKE_MATCH_1})
      string(REGEX MATCHALL "${macro_int_re}" found "${chunk}")
      foreach(decl ${found})
        string(REGEX REPLACE "^.*prefix##([A-Za-z0-9_]+).*$" "\\1" suffix "${decl}")
        list(APPEND suffixes_${macro} ${suffix})
        list(APPEND macros ${macro})
      endforeach()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES macros)
foreach(header ${headers})
  file(READ ${header} text)
  string(REGEX MATCHALL "${decl_re}" found "${text}")
  foreach(decl ${found})
    string(REGEX REPLACE "^[A-Z_]+_EXPORT${space}+int${space}+([A-Za-z_][A-Za-z0-9_]*).*$" "\\1"
      name "${decl}")
    list(APPEND names ${name})
  endforeach()
  foreach(macro ${macros})
    string(REGEX MATCHALL "${macro}${space}*\\(${space}*[A-Z_]+_EXPORT${space}*,${space}*[A-Za-z_][A-Za-z0-9_]*"
      found "${text}")
    foreach(use ${found})
      string(REGEX REPLACE "^.*,${space}*([A-Za-z_][A-Za-z0-9_]*)$" "\\1" prefix "${use}")
      foreach(suffix ${suffixes_${macro}})
        list(APPEND names ${prefix}${suffix})
      endforeach()
    endforeach()
  endforeach()
endforeach()
list(SORT names)
list(REMOVE_DUPLICATES names)
set(lines "/* Written by zor_answer_commands.cmake from the editors' headers. */\n")
foreach(name ${names})
  string(APPEND lines "\"${name}\",\n")
endforeach()
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL lines)
  file(WRITE ${OUTPUT} "${lines}")
endif()
