i 0
i 1
i 0
i 40000
