output scalar file 1
# Five runs of the campus network at rising offered load: the mean delay
# of node_0 and of the router in each run.
block
value 10 Offered load
value 0.012 Delay
value 0.015 Delay
block
value 20 Offered load
value 0.018 Delay
value 0.024 Delay
block
value 40 Offered load
value 0.031 Delay
value 0.040 Delay
block
value 60 Offered load
value 0.055 Delay
value 0.071 Delay
block
value 80 Offered load
value 0.120 Delay
value 0.160 Delay
