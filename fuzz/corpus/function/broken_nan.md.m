s parameter function
i 1
s m
d -10
d 0.1
d 0
d 1
a 3
0
nan
0.5
i 0
