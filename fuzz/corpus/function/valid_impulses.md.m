s parameter function
i 1
s p
d 0
d 0.5
d 0
d 2
a 2
1
1.5
i 2
d 0.25
d 0.5
d 1
d 0.125
