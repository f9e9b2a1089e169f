# Tests of src/monthsource.
