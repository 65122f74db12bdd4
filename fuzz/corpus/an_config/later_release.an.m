r 6.0J
i 0
