# Checks the typeset documents: the text of each comes out of its PDF with the
# German letters intact, and typesetting a source again gives the same bytes.
#
#   cmake -DGROFF=<groff> -DPDFTOTEXT=<pdftotext> -DSOURCE_DIR=<doc sources>
#         -DDOC_DIR=<pdfs> -DWORK_DIR=<dir> -DEPOCH=<seconds> -P CheckDocuments.cmake

# A phrase of each document that holds letters outside ASCII.
set(phrases
    "user_guide|Übersichtskarte"
    "user_guide|Aktuellen Bereich drucken"
    "bibliography|ist erfunden"
    "licence|Gewähr")
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures "")
foreach(name user_guide bibliography licence)
  set(pdf ${DOC_DIR}/${name}.pdf)
  execute_process(COMMAND ${PDFTOTEXT} -enc UTF-8 ${pdf} - OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    string(APPEND failures "${pdf}: pdftotext cannot read it\n")
    continue()
  endif()
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  foreach(entry IN LISTS phrases)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 document)
    list(GET entry 1 phrase)
    if(document STREQUAL name)
      string(FIND "${text}" "${phrase}" at)
      if(at EQUAL -1)
        string(APPEND failures "${pdf}: the text \"${phrase}\" is missing\n")
      endif()
    endif()
  endforeach()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH} ${GROFF} -k -mde -ms -Tpdf ${SOURCE_DIR}/${name}.ms
    OUTPUT_FILE ${WORK_DIR}/${name}.pdf RESULT_VARIABLE failed)
  file(SHA256 ${pdf} built)
  file(SHA256 ${WORK_DIR}/${name}.pdf again)
  if(failed OR NOT built STREQUAL again)
    string(APPEND failures "${pdf}: typesetting ${name}.ms again gives other bytes\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
