# Files of src/util: core files need no widget.
