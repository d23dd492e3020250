# The translation catalogs: po/tova.pot is the template, made from the sources by xgettext
# (`cmake --build --preset default --target pot` remakes it); the catalog po/LANG.po of each
# language that po/LINGUAS lists is turned into a table compiled into both programs, so no
# file is read at run time.
set(TOVA_PO_DIR ${CMAKE_SOURCE_DIR}/po)
set(TOVA_XGETTEXT_KEYWORDS --keyword --keyword=tr --keyword=tr_format --keyword=N_)
file(GLOB_RECURSE TOVA_TRANSLATED_SOURCES RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/src/*.cc ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER TOVA_TRANSLATED_SOURCES EXCLUDE REGEX "_test\\.cc$")
list(SORT TOVA_TRANSLATED_SOURCES)

file(STRINGS ${TOVA_PO_DIR}/LINGUAS TOVA_LANGUAGES REGEX "^[a-zA-Z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TOVA_PO_DIR}/LINGUAS)
set(TOVA_CATALOGS)
foreach(language ${TOVA_LANGUAGES})
  list(APPEND TOVA_CATALOGS ${TOVA_PO_DIR}/${language}.po)
endforeach()
add_custom_command(
  OUTPUT ${TOVA_GENERATED_DIR}/process/process/catalogs.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TOVA_GENERATED_DIR}/process/process
  COMMAND ${TOVA_CATALOG_GEN} tables ${TOVA_GENERATED_DIR}/process/process/catalogs.inc
          ${TOVA_CATALOGS}
  DEPENDS ${TOVA_CATALOG_GEN} ${TOVA_CATALOGS} ${TOVA_PO_DIR}/LINGUAS
  COMMENT "Compiling the translation catalogs")

find_program(XGETTEXT_PROGRAM xgettext)
find_program(MSGFMT_PROGRAM msgfmt)
if(XGETTEXT_PROGRAM)
  set(TOVA_XGETTEXT_COMMAND
      ${XGETTEXT_PROGRAM} --language=C++ --from-code=UTF-8 ${TOVA_XGETTEXT_KEYWORDS}
      --package-name=tova --package-version=${PROJECT_VERSION} --no-wrap --sort-by-file
      --directory=${CMAKE_SOURCE_DIR})
  add_custom_target(pot
    COMMAND ${TOVA_XGETTEXT_COMMAND} --output=${TOVA_PO_DIR}/tova.pot ${TOVA_TRANSLATED_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Extracting po/tova.pot from the sources")
endif()

