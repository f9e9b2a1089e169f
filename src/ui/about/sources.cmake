# Files of src/ui/about: core files need no widget.
