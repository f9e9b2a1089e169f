# Files of src/pages: core files need no widget.
