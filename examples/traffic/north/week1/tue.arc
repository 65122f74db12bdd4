#traffic_archive	1
host	probe-n1
device	eth0
media	Ethernet
speed	100000000
start	1700086400
end	1700086700
interval_start	1700086400
interval_end	1700086700
interval	60
intervals	5
rates	12000	0	0	0	2000
rows	2
west.h1	east.h3	0	720000	90
east.h4	west.h2	4	120000	15
