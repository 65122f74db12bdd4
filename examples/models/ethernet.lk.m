{
 "format": "nme-link-model",
 "version": 2,
 "keywords": ["lan"],
 "attributes": {"data rate": 1544000},
 "data": {
  "simplex_icon": "simp_pt_lk",
  "duplex_icon": "dup_pt_lk",
  "doc_file": "ethernet",
  "tooltip": "A point-to-point LAN link"
 }
}
