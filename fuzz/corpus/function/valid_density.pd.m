s parameter function
i 1
s dens
d 0
d 0.01
d 0
d 1
a 4
0
0.5
1.25
0.25
i 3
d 2.5
d 0.3
d 7
d 0.1
d -1
d 0.2
