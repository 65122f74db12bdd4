s density simulation form
i 1
s d
d 2
a 2
1
0
a 2
0
1
a 2
0.25
1
