s parameter function
i 1
s p
d 0
d 0.5
d 0
d 2
a 1
1
i 1
d 0.25
d 0
