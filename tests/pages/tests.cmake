# Tests of src/pages.
