# The catalogs' tests: each is well formed, and translates every text of the sources, nothing
# fuzzy, with the placeholders of each text; po/tova.pot holds the sources' texts.
if(XGETTEXT_PROGRAM)
  add_test(NAME po_extract
           COMMAND ${TOVA_XGETTEXT_COMMAND} --output=${CMAKE_BINARY_DIR}/sources.pot
                   ${TOVA_TRANSLATED_SOURCES})
  set_tests_properties(po_extract PROPERTIES FIXTURES_SETUP po_sources)
  add_test(NAME po_template_is_current
           COMMAND ${TOVA_CATALOG_GEN} same ${TOVA_PO_DIR}/tova.pot
                   ${CMAKE_BINARY_DIR}/sources.pot)
  set_tests_properties(po_template_is_current PROPERTIES FIXTURES_REQUIRED po_sources)
endif()
foreach(language ${TOVA_LANGUAGES})
  if(MSGFMT_PROGRAM)
    add_test(NAME po_${language}_msgfmt_check
             COMMAND ${MSGFMT_PROGRAM} --check --output-file=/dev/null
                     ${TOVA_PO_DIR}/${language}.po)
  endif()
  if(XGETTEXT_PROGRAM)
    add_test(NAME po_${language}_translates_everything
             COMMAND ${TOVA_CATALOG_GEN} complete ${TOVA_PO_DIR}/${language}.po
                     ${CMAKE_BINARY_DIR}/sources.pot)
    set_tests_properties(po_${language}_translates_everything
                         PROPERTIES FIXTURES_REQUIRED po_sources)
  endif()
endforeach()
