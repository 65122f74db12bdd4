s parameter function
i 1
s dens
d 0
d 0.01
d 0
d 1
a 1
0
i 1
d inf
d 0.3
