#alias_script	1
#subnet	node	aliases
top.east	gw	east-router
top.west	gw	west-router	gateway
top.west	h1	alice
