list(APPEND PLOSENDA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Dettaglio.cpp ${CMAKE_CURRENT_LIST_DIR}/Dettaglio.h
  ${CMAKE_CURRENT_LIST_DIR}/DetailInputs.h
  ${CMAKE_CURRENT_LIST_DIR}/DetailList.h
  ${CMAKE_CURRENT_LIST_DIR}/DetailListModel.cpp ${CMAKE_CURRENT_LIST_DIR}/DetailListModel.h
  ${CMAKE_CURRENT_LIST_DIR}/DetailReport.cpp ${CMAKE_CURRENT_LIST_DIR}/DetailReport.h
  ${CMAKE_CURRENT_LIST_DIR}/DetailRows.cpp ${CMAKE_CURRENT_LIST_DIR}/DetailRows.h
  ${CMAKE_CURRENT_LIST_DIR}/DetailExport.cpp ${CMAKE_CURRENT_LIST_DIR}/DetailExport.h
  ${CMAKE_CURRENT_LIST_DIR}/DetailPrint.cpp ${CMAKE_CURRENT_LIST_DIR}/DetailPrint.h
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowInputs.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowInputs.h
)
