source_type text
 = no key
