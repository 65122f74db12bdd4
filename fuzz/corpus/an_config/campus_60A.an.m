r 6.0A
i 3
s Queue of node_0
i 1
i 20
i 20
i 500
i 440
i 42
i 0
i 0
d 0
d 1170
i 0
i 1
i 2
i -1
i 0
i 0
i 0
i 0
i 292
i 1
i 0
i 0
s time (sec)
n
n
n
d 0
d 1
a 40
0.02
0.0342
0.0445
0.0507
0.0562
0.0652
0.0786
0.0933
0.1049
0.1121
0.1173
0.125
1e+100
0.1521
0.165
0.1733
0.1786
0.1852
0.1962
0.2107
0.2246
0.2342
0.24
0.2458
0.2555
2e+100
2e+100
0.2948
0.3014
0.3067
0.3151
0.328
0.3428
0.355
0.3626
0.3679
0.375
0.3868
0.4015
0.4148
d 0
d 0
a 40
0
30
60
90
120
150
180
210
240
270
300
330
360
390
420
450
480
510
540
570
600
630
660
690
720
750
780
810
840
870
900
930
960
990
1020
1050
1080
1110
1140
1170
i 0
d 0.4148
d 0.02
d 1170
d 0
i 0
i 0
i 3
i 3
i 1
s campus: campus.node_0.queue.delay (sec)
n
n
n
i 0
i 0
i 0
d 0
d 0
d 1170
d 1
d 0
d 0
d 1170
d 1
d 0
d 0
d 1170
d 1
d 0
d 0
i 0
i 42
i 0
i -1
i 0
i 0
i 0
i 0
i 292
i 1
i 0
i 0
s time (sec)
n
n
n
d -1e+100
d -1e+100
a 15
0
2
5
3
8
6
4
9
7
2
1
0
3
5
2
d 0
d 0
a 15
0
60
120
180
240
300
360
420
480
540
600
660
720
780
840
i 0
d 9
d 0
d 840
d 0
i 0
i 0
i 3
i 0
i 1
s campus: campus.node_0.queue.size
n
n
n
i 0
i 0
i 0
d 0
d 0
d 840
d 9
d 0
d 0
d 1170
d 9
d 0
d 0
d 1170
d 9
d 0
d 0
i 0
i 42
i 0
s Link of node_0
i 1
i 80
i 60
i 560
i 480
i 42
i 0
i 0
d 0
d 900
i 0
i 1
i 2
i -1
i 0
i 0
i 0
i 0
i 292
i 1
i 0
i 2
s time (sec)
n
n
n
d 0
d 100
a 12
50
59.59
66.83
69.95
68.19
61.97
52.82
42.98
34.86
30.45
30.82
35.89
d 0
d 0
a 12
0
60
120
180
240
300
360
420
480
540
600
660
a 12
42
50.59
56.83
61.95
59.19
51.97
44.82
33.98
24.86
22.45
21.82
25.89
a 12
56
66.59
74.83
78.95
74.19
68.97
60.82
51.98
40.86
37.45
38.82
44.89
a 12
2
2.5
3
2
2.5
3
2
2.5
3
2
2.5
3
i 0
d 69.95
d 30.45
d 660
d 0
i 0
i 0
i 3
i 3
i 1
s campus: campus.node_0.link.utilization
n
n
n
i 0
i 0
i 0
d 0
d 0
d 660
d 100
d 0
d 0
d 900
d 100
d 0
d 0
d 900
d 100
d 0
d 0
i 0
i 42
i 0
i -1
i 0
i 0
i 0
i 0
i 292
i 1
i 0
i 1
s link_states
s time (sec)
n
n
n
d -1e+100
d -1e+100
a 10
1
1
0
0
2
1
1
0
1
1
d 0
d 0
a 10
0
100
200
300
400
500
600
700
800
900
i 0
d 2
d 0
d 900
d 0
i 0
i 0
i 3
i 4
i 1
s campus: campus.node_0.link.state
n
n
n
i 0
i 0
i 0
d 0
d 0
d 900
d 1
d 0
d 0
d 900
d 1
d 0
d 0
d 900
d 1
d 0
d 0
i 0
i 42
i 0
s Router load
i 1
i 140
i 100
i 620
i 520
i 42
i 0
i 0
d 0
d 960
i 0
i 1
i 1
i -1
i 0
i 0
i 0
i 0
i 292
i 1
i 0
i 0
s time (sec)
n
n
n
d 0
d 100
a 9
10
35
60
80
55
40
20
5
0
d 0
d 0
a 9
0
120
240
360
480
600
720
840
960
i 0
d 80
d 0
d 960
d 0
i 0
i 0
i 3
i 1
i 1
s campus: campus.router.load
n
n
n
i 0
i 0
i 0
d 0
d 0
d 960
d 100
d 0
d 0
d 960
d 100
d 0
d 0
d 960
d 100
d 0
d 0
i 0
i 42
i 0
