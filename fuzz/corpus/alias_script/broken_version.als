#alias_script	2
#subnet	node	aliases
