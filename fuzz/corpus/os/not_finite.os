output scalar file 1
block
value 1e999 x
