# Writes OUTPUT: one line {"name", shape} for every function that the
# headers listed in HEADERS (separated by "|") declare with an export macro
# ("<X>_EXPORT <type> name(<parameters>);"), written out or through a
# declaring macro: a "#define <NAME>_DECL(EXPORT, prefix, ...)" of one of
# the headers whose body declares "EXPORT <type> prefix##<suffix>(...)"
# gives <prefix><suffix> for every "<NAME>_DECL(<X>_EXPORT, <prefix>" use.
# The shape is Zor_Command_Void for "void name(void)", Zor_Command_Int for
# "int name(void)", Zor_Command_Void_Int for "void name(int)" (the
# parameter named or not) and Zor_Command_Other for everything else (other
# parameters, or another result).  Sorted by name (a blank, below every character of
# a name, parts name and shape), each once.  The file is rewritten only when
# its text changes.
set(space "[ \t\r\n]")
set(name_re "[A-Za-z_][A-Za-z0-9_]*")
# <type> <name>(<parameters>) ;  -- the type ends with a blank or a '*'
# (the texts are read with each ';' turned into '@', which CMake's lists
# would split at)
set(tail_re "([^@(){}#]*[^A-Za-z0-9_@(){}#])(${name_re})${space}*\\(([^@{}#]*)\\)${space}*@")
set(decl_re "[A-Z_]+_EXPORT${space}+${tail_re}")
set(macro_re "EXPORT${space}+([^@(){}#]*[^A-Za-z0-9_@(){}#])prefix##([A-Za-z0-9_]+)${space}*\\(([^@{}#]*)\\)${space}*@")
string(REPLACE "|" ";" headers "${HEADERS}")
set(entries "")

# The shape of a declaration from its type and parameters.
function(shape_of type params out)
  string(STRIP "${type}" type)
  string(STRIP "${params}" params)
  if(params STREQUAL "" OR params STREQUAL "void")
    if(type STREQUAL "int")
      set(${out} Zor_Command_Int PARENT_SCOPE)
      return()
    elseif(type STREQUAL "void")
      set(${out} Zor_Command_Void PARENT_SCOPE)
      return()
    endif()
  endif()
  if(type STREQUAL "void" AND params MATCHES "^int([ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*)?$")
    set(${out} Zor_Command_Void_Int PARENT_SCOPE)
    return()
  endif()
  set(${out} Zor_Command_Other PARENT_SCOPE)
endfunction()

# The declaring macros, and the suffix and shape of each name they declare.
set(macros "")
foreach(header ${headers})
  file(READ ${header} text)
  string(REPLACE ";" "@" text "${text}")
  string(REPLACE "#define " ";" chunks "${text}")
  foreach(chunk ${chunks})
    if(chunk MATCHES "^([A-Z_]+_DECL)\\(EXPORT")
      set(macro ${CMAKE_MATCH_1})
      string(REGEX MATCHALL "${macro_re}" found "${chunk}")
      foreach(decl ${found})
        string(REGEX MATCH "${macro_re}" decl "${decl}")
        shape_of("${CMAKE_MATCH_1}" "${CMAKE_MATCH_3}" shape)
        list(APPEND suffixes_${macro} "${CMAKE_MATCH_2} ${shape}")
        list(APPEND macros ${macro})
      endforeach()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES macros)

foreach(header ${headers})
  file(READ ${header} text)
  string(REPLACE ";" "@" text "${text}")
  string(REGEX MATCHALL "${decl_re}" found "${text}")
  foreach(decl ${found})
    string(REGEX MATCH "${decl_re}" decl "${decl}")
    shape_of("${CMAKE_MATCH_1}" "${CMAKE_MATCH_3}" shape)
    list(APPEND entries "${CMAKE_MATCH_2} ${shape}")
  endforeach()
  foreach(macro ${macros})
    string(REGEX MATCHALL "${macro}${space}*\\(${space}*[A-Z_]+_EXPORT${space}*,${space}*${name_re}"
      found "${text}")
    foreach(use ${found})
      string(REGEX REPLACE "^.*,${space}*(${name_re})$" "\\1" prefix "${use}")
      foreach(suffix ${suffixes_${macro}})
        list(APPEND entries ${prefix}${suffix})
      endforeach()
    endforeach()
  endforeach()
endforeach()
list(SORT entries)
list(REMOVE_DUPLICATES entries)
set(lines "/* Written by zor_commands.cmake from the editors' headers. */\n")
foreach(entry ${entries})
  string(REGEX REPLACE "^(.*) (.*)$" "{\"\\1\", \\2}," line "${entry}")
  string(APPEND lines "${line}\n")
endforeach()
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL lines)
  file(WRITE ${OUTPUT} "${lines}")
endif()
