# Tests of src/storage.
