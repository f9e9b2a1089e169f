# Files of src/ui/main: core files need no widget.
