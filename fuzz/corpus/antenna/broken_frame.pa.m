s typed file
i 2
i 17
i 1
s parameter function
i 1
s 
d 0
d 180
d -20
d 30
a 2
3
-4
i 0
