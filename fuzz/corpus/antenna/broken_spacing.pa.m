s typed file
i 1
i 17
i 1
s parameter function
i 1
s 
d 0
d 90
d -20
d 30
a 2
3
-4
i 0
