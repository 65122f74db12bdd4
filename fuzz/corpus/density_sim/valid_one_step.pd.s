s density simulation form
i 1
s one
d 1
a 1
0
a 1
0
a 1
1
