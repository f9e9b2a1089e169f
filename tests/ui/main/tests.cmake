# Tests of src/ui/main.
