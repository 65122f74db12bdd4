s typed file
i 1
i 17
i 2
s parameter function
i 1
s 
d 0
d 90
d -20
d 30
a 3
0
1
2
i 0
