#traffic_archive	1
host	probe-n1
device	eth0
media	Ethernet
speed	100000000
start	1700000000
end	1700000300
interval_start	1700000000
interval_end	1700000300
interval	60
intervals	5
rates	16000	8000	4000	1600	0
rows	4
west.h1	east.h3	0	960000	120
west.h1	east.h3	1	480000	60
west.h2	east.h4	2	240000	30
10.9.9.9	east.h3	3	96000	12
