{
	"annotations": [],
	"client_states": [],
	"comments": [],
	"current_subnet": 0,
	"ext_files": [],
	"ext_fs_state": 0,
	"format": "nme-network-model",
	"keywords": [],
	"link_refs": [],
	"links": [
		{
			"ends": {
				"a": 1,
				"b": 2
			},
			"id": 9,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 2,
						"n": "name",
						"v": "backbone"
					},
					{
						"f": 2,
						"n": "transmitter a",
						"v": "west.gw.pt_tx_3"
					},
					{
						"f": 2,
						"n": "receiver a",
						"v": "west.gw.pt_rx_3"
					},
					{
						"f": 2,
						"n": "transmitter b",
						"v": "east.gw.pt_tx_3"
					},
					{
						"f": 2,
						"n": "receiver b",
						"v": "east.gw.pt_rx_3"
					},
					{
						"f": 2,
						"n": "data rate",
						"v": 44736000.0
					}
				]
			},
			"parent": 0,
			"path": [
				[
					-100.0,
					40.0,
					0.0
				],
				[
					-60.0,
					40.0,
					0.0
				]
			],
			"selected": 0,
			"type": 1,
			"unit": 0
		},
		{
			"ends": {
				"a": 3,
				"b": 4
			},
			"id": 10,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 2,
						"n": "name",
						"v": "w_h1"
					},
					{
						"f": 2,
						"n": "transmitter a",
						"v": "gw.pt_tx_0"
					},
					{
						"f": 2,
						"n": "receiver a",
						"v": "gw.pt_rx_0"
					},
					{
						"f": 2,
						"n": "transmitter b",
						"v": "h1.pt_tx_0"
					},
					{
						"f": 2,
						"n": "receiver b",
						"v": "h1.pt_rx_0"
					},
					{
						"f": 2,
						"n": "data rate",
						"v": 1544000.0
					}
				]
			},
			"parent": 1,
			"path": [
				[
					-100.0,
					44.0,
					0.0
				],
				[
					-106.0,
					36.0,
					0.0
				]
			],
			"selected": 0,
			"type": 1,
			"unit": 0
		},
		{
			"ends": {
				"dest": 3,
				"src": 5
			},
			"id": 11,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 2,
						"n": "name",
						"v": "w_h2"
					},
					{
						"f": 2,
						"n": "transmitter",
						"v": "h2.pt_tx_0"
					},
					{
						"f": 2,
						"n": "receiver",
						"v": "gw.pt_rx_1"
					},
					{
						"f": 2,
						"n": "data rate",
						"v": 1544000.0
					}
				]
			},
			"parent": 1,
			"path": [
				[
					-94.0,
					36.0,
					0.0
				],
				[
					-100.0,
					44.0,
					0.0
				]
			],
			"selected": 0,
			"type": 0,
			"unit": 0
		},
		{
			"ends": {
				"a": 6,
				"b": 7
			},
			"id": 12,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 2,
						"n": "name",
						"v": "e_h3"
					},
					{
						"f": 2,
						"n": "transmitter a",
						"v": "gw.pt_tx_0"
					},
					{
						"f": 2,
						"n": "receiver a",
						"v": "gw.pt_rx_0"
					},
					{
						"f": 2,
						"n": "transmitter b",
						"v": "h3.pt_tx_0"
					},
					{
						"f": 2,
						"n": "receiver b",
						"v": "h3.pt_rx_0"
					},
					{
						"f": 2,
						"n": "data rate",
						"v": 1544000.0
					}
				]
			},
			"parent": 2,
			"path": [
				[
					-60.0,
					44.0,
					0.0
				],
				[
					-66.0,
					36.0,
					0.0
				]
			],
			"selected": 0,
			"type": 1,
			"unit": 0
		},
		{
			"ends": {
				"a": 6,
				"b": 8
			},
			"id": 13,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 2,
						"n": "name",
						"v": "e_h4"
					},
					{
						"f": 2,
						"n": "transmitter a",
						"v": "gw.pt_tx_2"
					},
					{
						"f": 2,
						"n": "receiver a",
						"v": "gw.pt_rx_2"
					},
					{
						"f": 2,
						"n": "transmitter b",
						"v": "h4.pt_tx_0"
					},
					{
						"f": 2,
						"n": "receiver b",
						"v": "h4.pt_rx_0"
					},
					{
						"f": 2,
						"n": "data rate",
						"v": 1544000.0
					}
				]
			},
			"parent": 2,
			"path": [
				[
					-60.0,
					44.0,
					0.0
				],
				[
					-54.0,
					36.0,
					0.0
				]
			],
			"selected": 0,
			"type": 1,
			"unit": 0
		}
	],
	"map_refs": [],
	"name": "branch-south",
	"next_id": 15,
	"node_refs": [
		"router",
		"host"
	],
	"orbit_refs": [],
	"pixel_bbox": [
		0,
		0,
		0,
		0
	],
	"pixel_origin": [
		0,
		0
	],
	"process_refs": [],
	"sites": [
		{
			"id": 0,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 2,
						"n": "name",
						"v": "top"
					},
					{
						"f": 2,
						"n": "x span",
						"v": 360.0
					},
					{
						"f": 2,
						"n": "y span",
						"v": 180.0
					}
				]
			},
			"parent": -1,
			"selected": 0,
			"subnet": {
				"bkg_draw": 0,
				"bkg_loaded": 0,
				"max_x": 180.0,
				"max_y": -90.0,
				"min_x": -180.0,
				"min_y": 90.0,
				"unit": 0,
				"views": [
					{
						"grid_color": 0,
						"grid_step": 10.0,
						"grid_style": 0,
						"minx_x": -2680.0,
						"minx_y": 2590.0,
						"resolution": 2.0,
						"sbar_x": 0.5,
						"sbar_y": 0.5
					}
				],
				"x_dir": 1,
				"y_dir": -1
			},
			"type": 3,
			"unit": 0
		},
		{
			"id": 1,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "west"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -100.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 40.0
					},
					{
						"f": 2,
						"n": "x span",
						"v": 24.0
					},
					{
						"f": 2,
						"n": "y span",
						"v": 18.0
					}
				]
			},
			"parent": 0,
			"selected": 0,
			"subnet": {
				"bkg_draw": 0,
				"bkg_loaded": 0,
				"max_x": -88.0,
				"max_y": 31.0,
				"min_x": -112.0,
				"min_y": 49.0,
				"unit": 0,
				"views": [
					{
						"grid_color": 0,
						"grid_step": 1.0,
						"grid_style": 0,
						"minx_x": -262.50267894768524,
						"minx_y": 199.50267894768527,
						"resolution": 33.222,
						"sbar_x": 0.5,
						"sbar_y": 0.5
					}
				],
				"x_dir": 1,
				"y_dir": -1
			},
			"type": 3,
			"unit": 0
		},
		{
			"id": 2,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "east"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -60.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 40.0
					},
					{
						"f": 2,
						"n": "x span",
						"v": 24.0
					},
					{
						"f": 2,
						"n": "y span",
						"v": 18.0
					}
				]
			},
			"parent": 0,
			"selected": 0,
			"subnet": {
				"bkg_draw": 0,
				"bkg_loaded": 0,
				"max_x": -48.0,
				"max_y": 31.0,
				"min_x": -72.0,
				"min_y": 49.0,
				"unit": 0,
				"views": [
					{
						"grid_color": 0,
						"grid_step": 1.0,
						"grid_style": 0,
						"minx_x": -222.50267894768527,
						"minx_y": 199.50267894768527,
						"resolution": 33.222,
						"sbar_x": 0.5,
						"sbar_y": 0.5
					}
				],
				"x_dir": 1,
				"y_dir": -1
			},
			"type": 3,
			"unit": 0
		},
		{
			"id": 3,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "gw"
					},
					{
						"f": 2,
						"n": "model",
						"v": "router"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -100.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 44.0
					},
					{
						"f": 6,
						"n": "icon name",
						"v": "fixed_comm"
					}
				]
			},
			"parent": 1,
			"selected": 0,
			"type": 0,
			"unit": 0
		},
		{
			"id": 4,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "h1"
					},
					{
						"f": 2,
						"n": "model",
						"v": "host"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -106.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 36.0
					},
					{
						"f": 6,
						"n": "icon name",
						"v": "fixed_comm"
					}
				]
			},
			"parent": 1,
			"selected": 0,
			"type": 0,
			"unit": 0
		},
		{
			"id": 5,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "h2"
					},
					{
						"f": 2,
						"n": "model",
						"v": "host"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -94.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 36.0
					},
					{
						"f": 6,
						"n": "icon name",
						"v": "fixed_comm"
					}
				]
			},
			"parent": 1,
			"selected": 0,
			"type": 0,
			"unit": 0
		},
		{
			"id": 6,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "gw"
					},
					{
						"f": 2,
						"n": "model",
						"v": "router"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -60.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 44.0
					},
					{
						"f": 6,
						"n": "icon name",
						"v": "fixed_comm"
					}
				]
			},
			"parent": 2,
			"selected": 0,
			"type": 0,
			"unit": 0
		},
		{
			"id": 7,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "h3"
					},
					{
						"f": 2,
						"n": "model",
						"v": "host"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -66.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 36.0
					},
					{
						"f": 6,
						"n": "icon name",
						"v": "fixed_comm"
					}
				]
			},
			"parent": 2,
			"selected": 0,
			"type": 0,
			"unit": 0
		},
		{
			"id": 8,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "h4"
					},
					{
						"f": 2,
						"n": "model",
						"v": "host"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -54.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 36.0
					},
					{
						"f": 6,
						"n": "icon name",
						"v": "fixed_comm"
					}
				]
			},
			"parent": 2,
			"selected": 0,
			"type": 0,
			"unit": 0
		},
		{
			"id": 14,
			"mark": 0,
			"object": {
				"attrs": [
					{
						"f": 10,
						"n": "name",
						"v": "h5"
					},
					{
						"f": 2,
						"n": "model",
						"v": "host"
					},
					{
						"f": 2,
						"n": "x position",
						"v": -60.0
					},
					{
						"f": 2,
						"n": "y position",
						"v": 32.0
					},
					{
						"f": 6,
						"n": "icon name",
						"v": "fixed_comm"
					}
				]
			},
			"parent": 2,
			"selected": 0,
			"type": 0,
			"unit": 0
		}
	],
	"traj_refs": [],
	"version": 2
}
