{
 "format": "nme-probe-model",
 "net_origin": [0, 0],
 "network": "campus",
 "node_origin": [0, 0],
 "probe_origin": [0, 0],
 "probes": [
  {"id": 1, "object": {"attrs": [{"f": 2, "n": "name", "v": "gw delay"}, {"f": 2, "n": "subnet", "v": "top.west"}, {"f": 2, "n": "node", "v": "gw"}, {"f": 2, "n": "statistic", "v": "ETE Delay"}]}, "pos": [60, 60], "type": 0},
  {"id": 2, "object": {"attrs": [{"f": 2, "n": "name", "v": "backbone util"}, {"f": 2, "n": "subnet", "v": "top"}, {"f": 2, "n": "link", "v": "backbone"}, {"f": 2, "n": "group", "v": "point-to-point"}, {"f": 2, "n": "statistic", "v": "utilization"}]}, "pos": [160, 60], "type": 7},
  {"id": 3, "object": {"attrs": [{"f": 2, "n": "name", "v": "load"}, {"f": 2, "n": "statistic", "v": "Traffic Sent"}]}, "pos": [260, 60], "type": 5},
  {"id": 4, "object": {"attrs": [{"f": 2, "n": "name", "v": "top flows"}, {"f": 2, "n": "subnet", "v": "top"}]}, "pos": [360, 60], "type": 2}
 ],
 "type": 0,
 "version": 1
}
