s density simulation form
i 1
s d
d 1
a 3
0
1
2
a 3
0
0
0
a 3
0.5
0.4
1
