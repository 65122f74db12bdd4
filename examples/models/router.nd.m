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
  },
  {
   "color": 0,
   "dest": 0,
   "id": 3,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 3,
   "type": 0
  },
  {
   "color": 0,
   "dest": 4,
   "id": 4,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 0,
   "type": 0
  },
  {
   "color": 0,
   "dest": 3,
   "id": 5,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 4,
   "type": 2
  },
  {
   "color": 0,
   "dest": 0,
   "id": 6,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 5,
   "type": 0
  },
  {
   "color": 0,
   "dest": 6,
   "id": 7,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 0,
   "type": 0
  },
  {
   "color": 0,
   "dest": 5,
   "id": 8,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 6,
   "type": 2
  },
  {
   "color": 0,
   "dest": 0,
   "id": 9,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 7,
   "type": 0
  },
  {
   "color": 0,
   "dest": 8,
   "id": 10,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 0,
   "type": 0
  },
  {
   "color": 0,
   "dest": 7,
   "id": 11,
   "object": {
    "attrs": []
   },
   "path": [],
   "src": 8,
   "type": 2
  }
 ],
 "data": {
  "doc_file": null,
  "fixed_icon": "router",
  "mobile_icon": "mobile_comm",
  "sat_icon": "sat_comm",
  "tooltip": null
 },
 "editor": {"assignments":[],"intf_descs":[],"model_attrs":[],"promoted_stats":[],"selfdesc":null},
 "format": "nme-node-model",
 "ids_visible": 0,
 "keywords": [
  "lan",
  "router"
 ],
 "modules": [
  {
   "id": 0,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "ip"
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
  },
  {
   "id": 3,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "pt_rx_1"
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
    180,
    250
   ],
   "type": 5
  },
  {
   "id": 4,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "pt_tx_1"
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
    220,
    250
   ],
   "type": 4
  },
  {
   "id": 5,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "pt_rx_2"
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
           "v": 44736000.0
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
    280,
    250
   ],
   "type": 5
  },
  {
   "id": 6,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "pt_tx_2"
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
           "v": 44736000.0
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
    320,
    250
   ],
   "type": 4
  },
  {
   "id": 7,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "pt_rx_3"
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
           "v": 44736000.0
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
    380,
    250
   ],
   "type": 5
  },
  {
   "id": 8,
   "object": {
    "attrs": [
     {
      "f": 2,
      "n": "name",
      "v": "pt_tx_3"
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
           "v": 44736000.0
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
    420,
    250
   ],
   "type": 4
  }
 ],
 "name": "router",
 "next_connection_id": 12,
 "next_module_id": 9,
 "processes": [],
 "version": 5
}
