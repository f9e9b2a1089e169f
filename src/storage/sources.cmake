# Files of src/storage: core files need no widget.
