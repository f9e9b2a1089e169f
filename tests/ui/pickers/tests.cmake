# Tests of src/ui/pickers.
