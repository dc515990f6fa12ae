# Checks that the German catalogue translates every message id of the sources.
#
#   cmake -DSOURCE_DIR=<repo> -DPO_FILE=<po> -DWORK_DIR=<dir> [-DEXTRA_IDS=<id;..>] -P CheckCatalogue.cmake
#
# The ids are extracted with xgettext from the program's sources (every folder
# except tests, benchmarks, fuzz targets and the offline tools) with the
# keywords the code uses; EXTRA_IDS are ids of build settings that no source
# spells out. A translation whose format directives (as xgettext flags the id
# in the sources) or accelerator differ from its id fails the check, and so
# does an id without a non-empty, non-fuzzy translation: the missing entries
# are printed as PO text, with the places that use them, ready to be
# translated and added to the catalogue.

foreach(var SOURCE_DIR PO_FILE WORK_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "CheckCatalogue: ${var} is not set")
  endif()
endforeach()
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
find_program(MSGATTRIB msgattrib REQUIRED)
find_program(MSGCAT msgcat REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)

# Arguments that carry a message id, one keyword per function that takes one.
set(KEYWORDS
    _ wxGetTranslation wxTRANSLATE wxPLURAL:1,2
    translate:2          # core/Texts.cpp: the single texts
    addLabel:3           # dialogs/DialogLayouts.cpp: static texts of the layouts
    addSettingRows:4)

file(MAKE_DIRECTORY ${WORK_DIR})
set(sources)
foreach(dir app core data dialogs panels render shell src views)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
string(REPLACE ";" "\n" source_lines "${sources}")
file(WRITE ${WORK_DIR}/sources.txt "${source_lines}\n")

# Ids of build settings, written as one more source to extract from.
set(settings_source "/* ids of build settings */\n")
foreach(id IN LISTS EXTRA_IDS)
  string(REPLACE "\\" "\\\\" id "${id}")
  string(REPLACE "\"" "\\\"" id "${id}")
  string(APPEND settings_source "_(\"${id}\");\n")
endforeach()
file(WRITE ${WORK_DIR}/build-settings.c "${settings_source}")

set(keyword_args)
foreach(k IN LISTS KEYWORDS)
  list(APPEND keyword_args --keyword=${k})
endforeach()
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --add-location=file ${keyword_args}
          --files-from=${WORK_DIR}/sources.txt --output=${WORK_DIR}/sources.pot
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "CheckCatalogue: xgettext failed on the sources")
endif()
execute_process(
  COMMAND ${XGETTEXT} --language=C --from-code=UTF-8 --keyword=_ --add-location=never
          --output=${WORK_DIR}/settings.pot build-settings.c
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "CheckCatalogue: xgettext failed on the build settings")
endif()
set(templates ${WORK_DIR}/sources.pot)
if(EXISTS ${WORK_DIR}/settings.pot)  # xgettext writes nothing without ids
  list(APPEND templates ${WORK_DIR}/settings.pot)
endif()
execute_process(COMMAND ${MSGCAT} --use-first -o ${WORK_DIR}/used.pot ${templates} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "CheckCatalogue: msgcat failed")
endif()

# The catalogue over exactly the used ids: a new id comes in untranslated.
execute_process(
  COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching --output-file=${WORK_DIR}/merged.po ${PO_FILE}
          ${WORK_DIR}/used.pot
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "CheckCatalogue: msgmerge failed on ${PO_FILE}")
endif()
# The merged catalogue carries the format flags that xgettext gave each id in
# the sources, so msgfmt checks every translation's format directives against
# its id here, and its accelerator.
execute_process(
  COMMAND ${MSGFMT} --check --check-accelerators=& --output-file=/dev/null ${WORK_DIR}/merged.po
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PO_FILE}: translations whose format directives or accelerators differ from their ids, listed above")
endif()
execute_process(
  COMMAND ${MSGATTRIB} --no-obsolete --untranslated --no-wrap ${WORK_DIR}/merged.po
  OUTPUT_VARIABLE untranslated)
execute_process(
  COMMAND ${MSGATTRIB} --no-obsolete --only-fuzzy --no-wrap ${WORK_DIR}/merged.po
  OUTPUT_VARIABLE fuzzy)

# msgattrib prints the catalogue's header entry first; the entries follow it
# after the first blank line.
set(missing "")
foreach(part untranslated fuzzy)
  string(FIND "${${part}}" "\n\n" end_of_header)
  if(end_of_header GREATER -1)
    math(EXPR start "${end_of_header} + 2")
    string(SUBSTRING "${${part}}" ${start} -1 body)
    string(APPEND missing "${body}")
  endif()
endforeach()
string(REGEX MATCHALL "\nmsgid " entries "\n${missing}")
list(LENGTH entries count)
if(count GREATER 0)
  message("${missing}")
  message(FATAL_ERROR "${PO_FILE}: ${count} message id(s) without a usable translation (none, empty, or fuzzy: msgmerge marks a translation fuzzy when its format directives differ from the id), listed above")
endif()
message(STATUS "${PO_FILE} translates every message id of the sources")
