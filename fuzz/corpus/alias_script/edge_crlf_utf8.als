#alias_script	1
#subnet	node	aliases
top.r	2	café
