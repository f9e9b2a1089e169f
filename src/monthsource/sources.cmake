# Files of src/monthsource: core files need no widget.
