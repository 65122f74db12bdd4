s parameter function
i 1
s dens
d 0
d 0.01
d 0
d 7
a 1
0
i 2
d 2.5
d 0.6
d 2.5
d 0.4
