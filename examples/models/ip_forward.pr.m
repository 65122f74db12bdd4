{
 "attr_assigns": [{"name":"forwarding rate","status":1,"value":{"compound":null,"dval":10000.0,"flags":2,"ival":0,"lines":null,"text":null,"type":1}}],
 "attr_intf_descs": [],
 "blocks": {
  "db": {
   "bounds": [
    0,
    0,
    0,
    0
   ],
   "line_num": 0,
   "text": []
  },
  "fb": {
   "bounds": [
    0,
    0,
    0,
    0
   ],
   "line_num": 0,
   "text": []
  },
  "hb": {
   "bounds": [
    0,
    0,
    0,
    0
   ],
   "line_num": 0,
   "text": []
  },
  "sv": {
   "bounds": [
    0,
    0,
    0,
    0
   ],
   "line_num": 0,
   "text": []
  },
  "tb": {
   "bounds": [
    0,
    0,
    0,
    0
   ],
   "line_num": 0,
   "text": []
  },
  "tv": {
   "bounds": [
    0,
    0,
    0,
    0
   ],
   "line_num": 0,
   "text": []
  }
 },
 "comments": [],
 "ext_file_set": [],
 "format": "nme-process-model",
 "global_stats": [],
 "init_state_id": -1,
 "local_stats": [
  {
   "count": 0,
   "desc": [],
   "group": "IP",
   "high_bound": 0.0,
   "low_bound": 0.0,
   "name": "Packets Forwarded"
  },
  {
   "count": 0,
   "desc": [],
   "group": "IP",
   "high_bound": 0.0,
   "low_bound": 0.0,
   "name": "Queue Delay (sec)"
  }
 ],
 "model_attrs": [{"default":{"compound":null,"dval":0.0,"flags":2,"ival":0,"lines":null,"text":"RIP","type":4},"file_type":0,"name":"routing protocol","type":4},{"default":{"compound":null,"dval":5000.0,"flags":2,"ival":0,"lines":null,"text":null,"type":1},"file_type":0,"name":"forwarding rate","type":1},{"default":{"compound":null,"dval":0.0,"flags":2,"ival":1024,"lines":null,"text":null,"type":0},"file_type":0,"name":"routing table size","type":0}],
 "name": "ip_forward",
 "next_state_id": 0,
 "next_transition_id": 0,
 "pkf_decls": [],
 "process_refs": [],
 "sim_attrs": [],
 "states": [],
 "transitions": [],
 "version": 4
}
