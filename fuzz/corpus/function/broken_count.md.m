s parameter function
i 1
s m
d -10
d 0.1
d 0
d 1
a 3000000
0
0.25
0.5
i 0
