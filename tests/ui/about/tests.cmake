# Tests of src/ui/about.
