{
 "attr_assigns": [],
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
   "name": "Packets Dropped"
  }
 ],
 "model_attrs": [{"default":{"compound":null,"dval":0.0,"flags":2,"ival":0,"lines":null,"text":"allow all","type":4},"file_type":0,"name":"filter rules","type":4}],
 "name": "ip_filter",
 "next_state_id": 0,
 "next_transition_id": 0,
 "pkf_decls": [],
 "process_refs": [],
 "sim_attrs": [],
 "states": [],
 "transitions": [],
 "version": 4
}
