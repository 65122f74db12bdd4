#alias_script	1
#subnet	node	aliases
top.campus	h1	web	mail
top	gw
