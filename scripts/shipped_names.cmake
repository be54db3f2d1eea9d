# Writes OUTPUT: one C++ string literal per name at the top of the run
# directory that the installation makes: NAMES as given ("|" between them)
# and every entry at the top of each of FOLDERS (installed as they stand).
# The file is only replaced when its content changes.
string(REPLACE "|" ";" names "${NAMES}")
string(REPLACE "|" ";" folders "${FOLDERS}")
foreach(folder ${folders})
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
    list(APPEND names ${entries})
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "// Made at build time from the install rules; do not edit.\n")
foreach(name ${names})
    string(REPLACE "\\" "\\\\" name "${name}")
    string(REPLACE "\"" "\\\"" name "${name}")
    string(APPEND text "\"${name}\",\n")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}" @ONLY)
