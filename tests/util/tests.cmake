# Tests of src/util.
