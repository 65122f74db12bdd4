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
a 4
0
1
2
3
i 0
s parameter function
i 1
s 
d 0
d 90
d -20
d 30
a 4
4
5
6
-7.5
i 0
