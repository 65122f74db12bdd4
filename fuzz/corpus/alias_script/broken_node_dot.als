#alias_script	1
#subnet	node	aliases
t.a	x.	y
