i 3
i 0
i 7
i 0
