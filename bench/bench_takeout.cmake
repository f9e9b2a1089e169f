# The PDF of 20 years against pdftotext, the text export of 20 years against cat.
larkpage_add_bench(bench_takeout SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_takeout.cpp)
