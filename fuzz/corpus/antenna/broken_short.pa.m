s typed file
i 1
i 17
i 3
s parameter function
i 1
s 
d 0
d 60
d -20
d 30
a 6
0
0
0
0
0
0
i 0
