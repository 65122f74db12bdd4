{
 "comments": [],
 "connections": [
  {
   "color": 0,
   "dest": 0,
   "id": 0,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 1,
   "type": 0
  },
  {
   "color": 0,
   "dest": 2,
   "id": 1,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 0,
   "type": 0
  },
  {
   "color": 0,
   "dest": 1,
   "id": 2,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 2,
   "type": 2
  }
 ],
 "data": {
  "doc_file": null,
  "fixed_icon": "host",
  "mobile_icon": "mobile_comm",
  "sat_icon": "sat_comm",
  "tooltip": null
 },
 "editor": {"assignments":[],"intf_descs":[],"model_attrs":[],"promoted_stats":[],"selfdesc":null},
 "format": "nme-node-model",
 "ids_visible": 0,
 "keywords": [
  "lan",
  "host"
 ],
 "modules": [
  {
   "id": 0,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "app"
     }
    ]
   },
   "pos": [
    200,
    100
   ],
   "type": 0
  },
  {
   "id": 1,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "pt_rx_0"
     },
     {
      "f": 2,
      "n": "channel",
      "v": {
       "count": 1,
       "rows": [
        {
         "attrs": [
          {
           "f": 2,
           "n": "data rate",
           "v": 1544000.0
          },
          {
           "f": 2,
           "n": "packet formats",
           "v": "ip_dgram"
          }
         ]
        }
       ]
      }
     }
    ]
   },
   "pos": [
    80,
    250
   ],
   "type": 5
  },
  {
   "id": 2,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "pt_tx_0"
     },
     {
      "f": 2,
      "n": "channel",
      "v": {
       "count": 1,
       "rows": [
        {
         "attrs": [
          {
           "f": 2,
           "n": "data rate",
           "v": 1544000.0
          },
          {
           "f": 2,
           "n": "packet formats",
           "v": "ip_dgram"
          }
         ]
        }
       ]
      }
     }
    ]
   },
   "pos": [
    120,
    250
   ],
   "type": 4
  }
 ],
 "name": "host",
 "next_connection_id": 3,
 "next_module_id": 3,
 "processes": [],
 "version": 5
}
