#traffic_archive	1
host	
device	eth0
media	Ethernet
speed	100000000
start	1700000000
end	1700000300
interval_start	1700000000
interval_end	1700000300
interval	60
intervals	5
rates	0	6000	800	0	0
rows	2
east.h3	west.h1	1	360000	45
east.pc9	west.h2	2	48000	6
