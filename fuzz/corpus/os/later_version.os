output scalar file 2
