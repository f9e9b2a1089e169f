# Page figures: crlf2br and the page merge on 1 MB and 10 MB of diary text.
larkpage_add_bench(bench_crlf2br SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_crlf2br.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiaryText.h)
larkpage_add_bench(bench_pagemerge SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_pagemerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiaryText.h)
