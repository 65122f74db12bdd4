output scalar file 1
# two runs
block
value 1 Offered load
value 10 Delay
value 20 Delay
block
value 2 Offered load
value 30 Delay
