# Files of src/ui/pickers: core files need no widget.
