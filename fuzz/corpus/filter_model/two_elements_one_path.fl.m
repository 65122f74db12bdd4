i 2
i 2
i 0
i -300
i 32000
i 1
s input0
i -1
i 4
s name
i 2
s g
s filter model
i 2
s gain
s icon name
i 2
s filter
s doc file
i 2
s fi_element
i 1
s gain
i 1
i 2
s 1
s 2.5
i 1
i 5
i 0
i 2
s input0
i -1
s input1
i 0
i 4
s name
i 2
s sum\nwith a line end \\ and a backslash
s filter model
i 2
s adder
s icon name
i 2
s filter
s doc file
i 2
s fi_element
i 0
i 1
i 1
i 0
i 0
i 1
i 1
i 3
i 0
i 0
i 10
i -1
i 20
i -2
i 5
s dest input
i 2
s input1
s color
i 2
i 12
s Align Path
i 2
s Redefine Path
i 2
s doc file
i 2
s fi_connection
i 0
