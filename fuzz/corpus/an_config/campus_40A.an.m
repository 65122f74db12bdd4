r 4.0A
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
i 1
i 0
i 0
s time (sec)
n
n
a 80
0
0.02
30
0.0342
60
0.0445
90
0.0507
120
0.0562
150
0.0652
180
0.0786
210
0.0933
240
0.1049
270
0.1121
300
0.1173
330
0.125
360
1e+100
390
0.1521
420
0.165
450
0.1733
480
0.1786
510
0.1852
540
0.1962
570
0.2107
600
0.2246
630
0.2342
660
0.24
690
0.2458
720
0.2555
750
2e+100
780
2e+100
810
0.2948
840
0.3014
870
0.3067
900
0.3151
930
0.328
960
0.3428
990
0.355
1020
0.3626
1050
0.3679
1080
0.375
1110
0.3868
1140
0.4015
1170
0.4148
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
i 1
i 0
i 0
s time (sec)
n
n
a 30
0
0
60
2
120
5
180
3
240
8
300
6
360
4
420
9
480
7
540
2
600
1
660
0
720
3
780
5
840
2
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
i 1
i 0
i 2
s time (sec)
n
n
a 24
0
50
60
59.59
120
66.83
180
69.95
240
68.19
300
61.97
360
52.82
420
42.98
480
34.86
540
30.45
600
30.82
660
35.89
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
i 1
i 0
i 1
s link_states
s time (sec)
n
n
a 20
0
1
100
1
200
0
300
0
400
2
500
1
600
1
700
0
800
1
900
1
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
i 1
i 0
i 0
s time (sec)
n
n
a 18
0
10
120
35
240
60
360
80
480
55
600
40
720
20
840
5
960
0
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
