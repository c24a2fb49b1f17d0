cmake_policy(SET CMP0007 NEW)
# What a DEVMODE says reaches the job through psprint and vessa_ps.dll: a
# DEVMODE that psprefs saved (A4, the standard tray, one copy) with only its
# public part changed, as an application changes it, prints that part's
# paper and tray (a paper code alone, without a form name, too); psprefs's
# copies, with and without collation, and an application's dmCopies print
# three copies.  Ghostscript reports each page's size as it ends it and
# puts out each copy as a page file.  psprefs --set and psprint --select
# write the same paper code for a paper.  The printer's PPD is the test PPD
# with a Collate feature, where the driver takes the collation that the
# advanced page sets.
# Takes PSPREFS, PSPRINT (each a command, the words that start a 32-bit one
# first), PPD and WORK; with PSPRINT64, the commands are the 32-bit ones of
# a 64-bit system, whose printer the 64-bit psprint adds.
set(ENV{WINSIM_SPOOLER_DIR} ${WORK}/spooler)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/spooler)
set(printer "TARQ Devmode Job")
file(READ ${PPD} ppd)
file(WRITE ${WORK}/collate.ppd "${ppd}"
  "*OpenUI *Collate/Collate: Boolean\n*OrderDependency: 50 AnySetup *Collate\n*DefaultCollate: False\n"
  "*Collate True/On: \"<< /Collate true >> setpagedevice\"\n"
  "*Collate False/Off: \"<< /Collate false >> setpagedevice\"\n*CloseUI: *Collate\n")
if(PSPRINT64)
  # The 32-bit commands load the driver's 32-bit version, which a 32-bit
  # psprint installs as it adds a printer beside the 64-bit system's.
  foreach(add IN ITEMS "${PSPRINT64}|${printer}" "${PSPRINT}|Beside It")
    string(REPLACE "|" ";" add "${add}")
    list(POP_BACK add name)
    execute_process(COMMAND ${add} --create --printer ${name} --ppd ${WORK}/collate.ppd -o ${WORK}/added.ps
      RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${add} --create --printer ${name}: status ${status}\n${errors}")
    endif()
  endforeach()
endif()

function(save name)
  execute_process(COMMAND ${PSPREFS} --create --printer ${printer} --ppd ${WORK}/collate.ppd ${ARGN}
                          --save-devmode ${WORK}/${name}.devmode
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "psprefs ${ARGN}: status ${status}\n${errors}")
  endif()
endfunction()

# Writes the bytes (two hex digits each, in file order) at the offset.
function(patch file offset hex)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(escaped "")
  foreach(byte IN LISTS bytes)
    math(EXPR value "0x${byte}")
    math(EXPR high "${value} / 64")
    math(EXPR middle "${value} / 8 % 8")
    math(EXPR low "${value} % 8")
    string(APPEND escaped "\\${high}${middle}${low}")
  endforeach()
  execute_process(COMMAND sh -c "printf '${escaped}' | dd of=${file} bs=1 seek=${offset} conv=notrunc status=none"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${file} could not be changed at ${offset}")
  endif()
endfunction()

# dmFields (offset 72) with these bits set and cleared, as little-endian hex.
function(fields file set clear out)
  file(READ ${file} hex OFFSET 72 LIMIT 4 HEX)
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1" value "${hex}")
  math(EXPR value "(${value} | ${set}) & ~(${clear})" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" value "${value}")
  string(LENGTH "${value}" length)
  while(length LESS 8)
    string(PREPEND value "0")
    math(EXPR length "${length} + 1")
  endwhile()
  string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" value "${value}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

save(a4)
save(copies --advanced copies=3)
save(collated --advanced copies=3 --advanced collate=on)

# The paper code (dmPaperSize, offset 78) of a saved DEVMODE.
function(expect_paper_code file code)
  file(READ ${file} hex OFFSET 78 LIMIT 2 HEX)
  if(NOT hex STREQUAL code)
    message(FATAL_ERROR "${file} has the paper code ${hex} (little-endian), not ${code}")
  endif()
endfunction()
# The number the driver gives the paper: a built-in form's standard one
# (A3 8), else from 256 up by the paper's place in the PPD (EnvKaku0 the
# 14th, 269; Foolscap, of no form's size, the 4th, 259).
foreach(paper IN ITEMS A3|0800 EnvKaku0|0d01 Foolscap|0301)
  string(REPLACE "|" ";" paper "${paper}")
  list(GET paper 0 name)
  list(GET paper 1 code)
  string(TOLOWER ${name} saved)
  save(${saved} --set PageSize=${name})
  expect_paper_code(${WORK}/${saved}.devmode ${code})
  execute_process(COMMAND ${PSPRINT} --printer ${printer} --select PageSize=${name}
                          --save-devmode ${WORK}/${name}-selected.devmode -o ${WORK}/selected.ps
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "psprint --select PageSize=${name}: status ${status}\n${errors}")
  endif()
  expect_paper_code(${WORK}/${name}-selected.devmode ${code})
endforeach()

# The public part alone: dmPaperSize (78), dmPaperLength (80), dmPaperWidth
# (82), dmCopies (86), dmDefaultSource (88), dmFormName (102, 64 bytes).
set(noName "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000")
function(derive_from base name)
  file(COPY_FILE ${WORK}/${base}.devmode ${WORK}/${name}.devmode)
  while(ARGN)
    list(POP_FRONT ARGN offset hex)
    patch(${WORK}/${name}.devmode ${offset} ${hex})
  endwhile()
endfunction()
function(derive name)
  derive_from(a4 ${name} ${ARGN})
endfunction()
derive(a3named 78 0800 102 41003300${noName})
derive(letter 78 0100 102 4c00650074007400650072${noName})
# A paper code alone, as most applications choose the paper: DM_FORMNAME
# cleared and no name.
fields(${WORK}/a4.devmode "0" "0x10000" codeFields)
derive(a3code 72 ${codeFields} 78 0800 102 0000${noName})
derive(lettercode 72 ${codeFields} 78 0100 102 0000${noName})
derive_from(a3 a4code 72 ${codeFields} 78 0900 102 0000${noName})
fields(${WORK}/a4.devmode "0x0C" "0x10000" userFields)  # DM_PAPERLENGTH, DM_PAPERWIDTH; no DM_FORMNAME
derive(user 72 ${userFields} 78 0001 80 7805 82 c409)
fields(${WORK}/a4.devmode "0x0C" "0x10002" sizeFields)  # no DM_PAPERSIZE either
derive(size 72 ${sizeFields} 80 7805 82 c409)
derive(tray259 88 0301)
derive(tray260 88 0401)
derive(appcopies 86 0300)

find_program(GS gs)
file(WRITE ${WORK}/sizes.ps "<< /EndPage { exch pop 2 ne dup { currentpagedevice /PageSize get"
                            " { =only ( ) print } forall (\\n) print } if } >> setpagedevice\n")
set(custom "%%BeginFeature: \\*CustomPageSize True\n708.66 396.85 0 0 0\n")
set(cases
  "a3named|%%BeginFeature: \\*PageSize A3\n|842 1191|1"
  "letter|%%BeginFeature: \\*PageSize Letter\n|612 792|1"
  "a3code|%%BeginFeature: \\*PageSize A3\n|842 1191|1"
  "a4code|%%BeginFeature: \\*PageSize A4\n|595 842|1"
  "lettercode|%%BeginFeature: \\*PageSize Letter\n|612 792|1"
  "user|${custom}|708.66 396.85|1"
  "size|${custom}|708.66 396.85|1"
  "tray259|%%BeginFeature: \\*InputSlot Tray-2\n|595 842|1"
  "tray260|%%BeginFeature: \\*InputSlot Tray-3\n|595 842|1"
  "copies|%%BeginFeature: \\*Collate False\n.*%%BeginNonPPDFeature: NumCopies 3\n<< /NumCopies 3 >> setpagedevice\n|595 842|3"
  "collated|%%BeginFeature: \\*Collate True\n.*%%BeginNonPPDFeature: NumCopies 3\n|595 842|3"
  "appcopies|%%BeginNonPPDFeature: NumCopies 3\n|595 842|3"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 setup)
  list(GET parts 2 size)
  list(GET parts 3 copies)
  execute_process(COMMAND ${PSPRINT} --printer ${printer} --devmode ${WORK}/${name}.devmode --pages 2
                          -o ${WORK}/${name}.ps
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  file(READ ${WORK}/${name}.ps job)
  string(FIND "${job}" "%%BeginNonPPDFeature" copyCount)
  if(NOT status EQUAL 0 OR NOT job MATCHES "${setup}" OR (copies EQUAL 1 AND NOT copyCount EQUAL -1))
    message(FATAL_ERROR "psprint --devmode ${name}.devmode: status ${status}\n${errors}\n"
                        "the job's setup lacks ${setup} or has a copy count")
  endif()
  if(NOT GS)
    continue()
  endif()
  file(MAKE_DIRECTORY ${WORK}/${name})
  execute_process(COMMAND ${GS} -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pbmraw -r10
                          -sOutputFile=${WORK}/${name}/page%d.pbm ${WORK}/sizes.ps ${WORK}/${name}.ps
    RESULT_VARIABLE status OUTPUT_VARIABLE sizes ERROR_VARIABLE errors)
  file(GLOB pages ${WORK}/${name}/page*.pbm)
  list(LENGTH pages pageCount)
  math(EXPR expected "2 * ${copies}")
  if(NOT status EQUAL 0 OR NOT sizes STREQUAL "${size} \n${size} \n" OR NOT pageCount EQUAL expected)
    message(FATAL_ERROR "Ghostscript and ${name}.ps (${status}): pages of\n${sizes}${errors}"
                        "${pageCount} pages put out, not ${expected}")
  endif()
endforeach()
if(NOT GS)
  message("SKIP: Ghostscript (gs) is not installed; the jobs were not run")
endif()
