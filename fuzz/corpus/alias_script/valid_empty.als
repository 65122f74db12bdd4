#alias_script	1
#subnet	node	aliases
