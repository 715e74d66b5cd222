Empty
0
