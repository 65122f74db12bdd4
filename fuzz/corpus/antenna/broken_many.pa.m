s typed file
i 1
i 17
i 1801
