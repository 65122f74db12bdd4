output scalar file 1
# Six runs of the campus network: the offered load and the mean delay of
# each, with the router's buffer size (packets) the runs set.
block
value 16 Buffer size
value 10 Offered load
value 0.014 Delay
block
value 16 Buffer size
value 40 Offered load
value 0.052 Delay
block
value 64 Buffer size
value 10 Offered load
value 0.012 Delay
block
value 16 Buffer size
value 20 Offered load
value 0.025 Delay
block
value 64 Buffer size
value 40 Offered load
value 0.031 Delay
block
value 64 Buffer size
value 20 Offered load
value 0.018 Delay
